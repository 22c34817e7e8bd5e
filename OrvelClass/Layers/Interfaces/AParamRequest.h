#pragma once

#include <cstdint>

#include "AObject.h"
#include "AStreamable.h"
#include "String.h"

// One parameter criterion of a search: whether it is on, the parameter tested, is or
// is not, the range type (0 to 5) and its bounds. Stored under "pRqs".
class AParamRequest : public AObject, public AStreamable {
public:
    AParamRequest();
    AParamRequest(const AParamRequest& other);
    AParamRequest& operator=(const AParamRequest& other);
    ~AParamRequest() override;

    bool operator==(const AParamRequest& other) const;

    int32_t IsOn() const { return fOn; }
    void SetOn(int32_t on) { fOn = on; }
    const String& GetParameterName() const { return fParameterName; }
    void SetParameterName(const String& name) { fParameterName = name; }
    int32_t GetIs() const { return fIs; }
    void SetIs(int32_t is) { fIs = is; }
    int32_t GetRangeType() const { return fRangeType; }
    void SetRangeType(int32_t type) { fRangeType = type; }
    double GetFrom() const { return fFrom; }
    void SetFrom(double from) { fFrom = from; }
    double GetTo() const { return fTo; }
    void SetTo(double to) { fTo = to; }

    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

private:
    int32_t fOn = 0;
    String fParameterName;
    int32_t fIs = 1;
    int32_t fRangeType = 0;
    double fFrom = 0.0;
    double fTo = 0.0;
};
