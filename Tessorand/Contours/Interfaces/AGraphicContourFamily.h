// The contour family of an information layer: drawable and storable, with
// the per-contour override values and icons of its contours, and the value of
// a contour parameter for a contour or at any point. Stored under "gcfm".
#pragma once

#include <cstdint>

#include "ACntrOverrideValues.h"
#include "AContourFamily.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AStreamable.h"
#include "GeneralValue.h"

class AGraphicContour;
class AExpression;
class ALayer;
class ParametersInfoBlock;

class AGraphicContourFamily : public AContourFamily,
                              public AInteractionHandler,
                              public AStreamable,
                              public AGraphicItem {
public:
    static constexpr AOverrideValues::Key kIconKey = -3;
    static constexpr int32_t kContourParameter = 16;

    // Without the icon key: the stream registry's form.
    AGraphicContourFamily();
    explicit AGraphicContourFamily(ALayer* owner);
    ~AGraphicContourFamily() override;

    // The contour must be a drawn contour.
    void AddContour(AContour* contour) override;
    void RemoveContour(AContour* contour) override;
    double SampleValue(uint64_t tag, AEvalContext& context) override;

    virtual bool HasClosedContour() const;
    virtual AGraphicContour* CreateContour(ALayer* layer, const APointList& points);
    virtual bool IsNestingValid() const;
    virtual GeneralValue GetContourValue(ALayer* layer, AEvalContext& context);
    virtual GeneralValue EvaluateValue(ALayer* layer, AEvalContext& context, AExpression* parameter);
    virtual void UseOverrides(AEvalContext& context);
    virtual void SetContourIcon(AGraphicContour* contour, int32_t icon);
    virtual int32_t GetContourIcon(AGraphicContour* contour);
    virtual bool ContourHasIcon(AGraphicContour* contour);
    virtual void AddParameterKey(AExpression* key);
    virtual void RemoveParameterKey(AExpression* key);
    virtual void AddParameterKeys(const ParametersInfoBlock& parameters);
    virtual bool IsNotOverridden(AExpression* key, AGraphicContour* contour);
    virtual GeneralValue GetOverrideValue(AExpression* key, AGraphicContour* contour, bool tolerant);
    virtual void SetOverrideValue(AExpression* key, AGraphicContour* contour, const GeneralValue& value);
    virtual void ValuesChanged() {}
    // While a contour is being drawn: besides no crossing, an open line of an
    // information layer must lie apart from every contour.
    virtual bool NoContourCrossesPolygon(const APointList& points, bool closed, bool onePoint);
    using AContourFamily::NoContourCrossesPolygon;

    void Write(AStreamBase& stream) override;
    // Negative counts, members of the wrong class, a contour named twice and
    // values of contours that are not members fail the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    ACntrOverrideValues& GetContourValues() { return contourValues_; }
    AGraphicContour* GraphicContourAt(int32_t i) const;
    bool IsNestingAllowed() const { return nestingAllowed_ != 0; }

protected:
    void SetNestingAllowed(bool allowed) { nestingAllowed_ = allowed ? 1 : 0; }
    // Members read from a file must be exactly of the family's contour class.
    virtual bool IsOwnContourClass(const AGraphicContour& contour) const;
    bool IsMember(intptr_t item) const;

private:
    void ReadMembers(AStreamBase& stream);
    AGraphicContour* ReadMember(AStreamBase& stream);
    void DropForeignValues();
    void CheckValuesAreMembers();
    void ConvertIntegerIcons();
    AContour* ChooseContour(AEvalContext& context, int32_t mode);

    int32_t nestingAllowed_ = 0;
    ACntrOverrideValues contourValues_;
};
