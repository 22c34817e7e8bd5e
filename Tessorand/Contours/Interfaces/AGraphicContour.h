// The contour of an information layer as the user sees and edits it: a
// selectable, movable graphic item with a name, stored under "gctr". Its
// values live in the family's contour table, not in the contour.
#pragma once

#include <cstdint>

#include "AContour.h"
#include "AGraphicItem.h"
#include "AInteractionHandler.h"
#include "AStreamable.h"
#include "GeneralValue.h"
#include "String.h"

class AEvalContext;
class AGraphicContourFamily;
class ALayer;

class AGraphicContour : public AContour, public AGraphicItem, public AInteractionHandler, public AStreamable {
public:
    static constexpr int32_t kDeletedAspect = 2000;

    AGraphicContour();
    explicit AGraphicContour(const APointList& points);
    explicit AGraphicContour(const APoint& point);
    // Tells the dependents (the contour table) first, so that its values go.
    ~AGraphicContour() override;

    // The layer's first contour parameter (kind 16, index 0) for this contour;
    // a valid 0 when the layer has none.
    virtual GeneralValue EvaluateFirstParameter(ALayer* layer);
    // The context's key for this contour: override first, else the key's
    // expression. A valid 0 while a caught failure is being cleaned up.
    virtual GeneralValue EvaluateParameter(AEvalContext& context);
    virtual bool IsHighlighted();
    virtual void SetMark();
    virtual void ClearMark();
    virtual bool IsMarked();
    virtual void SetName(const String& name);
    virtual String GetName() const;

    void Write(AStreamBase& stream) override;
    // A vertex count below 1 or a coordinate that is not finite fails the read.
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    // The family that holds the contour, set while it is a member.
    AGraphicContourFamily* GetFamily() const { return family_; }
    void SetFamily(AGraphicContourFamily* family) { family_ = family; }

private:
    String name_;
    AGraphicContourFamily* family_ = nullptr;
};
