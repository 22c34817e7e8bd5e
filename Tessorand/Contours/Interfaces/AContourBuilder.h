// The record of one contour import into a layer: the contours it made, the
// name and values read for the contour being built, and whether the contours
// are in the layer (the layer owns them) or out of it (the record does).
#pragma once

#include <cstdint>

#include "AObject.h"
#include "GeneralValue.h"
#include "String.h"
#include "YBlock.h"

class AContourLayer;
class AGraphicContour;

class AContourBuilder : public AObject {
public:
    explicit AContourBuilder(AContourLayer* layer);
    // Deletes the contours while they are out of the layer.
    ~AContourBuilder() override;
    AContourBuilder(const AContourBuilder&) = delete;
    AContourBuilder& operator=(const AContourBuilder&) = delete;

    virtual void AddContour(AGraphicContour* contour);
    virtual void TakeOut();
    // The contours go back selected.
    virtual void PutBack();
    virtual void Reset();
    virtual void SetName(const String& name);
    virtual void AddValue(const GeneralValue& value);
    // The name, and value k as the override of the layer's layer-wide
    // parameter k while both exist.
    virtual void ApplyTo(AGraphicContour* contour);
    virtual void ShowAndSelect();

    const YBlock<AGraphicContour*>& Contours() const { return contours_; }
    const String& GetName() const { return name_; }
    const YBlock<GeneralValue>& GetValues() const { return values_; }
    bool IsInLayer() const { return inLayer_ != 0; }

private:
    AContourLayer* layer_;
    YBlock<AGraphicContour*> contours_;
    String name_;
    YBlock<GeneralValue> values_;
    int32_t inLayer_ = 1;
};
