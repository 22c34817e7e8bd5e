// The layer kind "Information": a layer of contours that carry values. It
// owns one drawn contour family, created when first needed, keeps the view
// switches the drawing of its contours reads, and passes every interaction
// request on to the family.
#pragma once

#include <cstdint>

#include "ALayer.h"
#include "APointList.h"
#include "RES.h"

class AGraphicContour;
class AGraphicContourFamily;

class AContourLayer : public ALayer {
public:
    // The view flags in their stored order.
    enum ViewFlag : int32_t {
        kContoursFilled,
        kContourNamesShown,
        kContourIconsShown,
        kContourSpareViewFlag,
        kContourValuesShown,
        kViewFlagCount
    };

    AContourLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
                  ALayerManager* manager);
    // For reading.
    AContourLayer();
    ~AContourLayer() override;

    virtual int32_t IsContourLayer() { return 1; }
    // A new contour of the family's class, not yet in the family.
    virtual AGraphicContour* CreateContour(const APointList& points);
    virtual void AddContour(AGraphicContour* contour);
    // Invalidates the contour first; the contour is not deleted.
    virtual void RemoveContour(AGraphicContour* contour);
    virtual int32_t CanAddPolygon(const APointList& points, bool closed, bool onePoint);
    virtual AGraphicContourFamily* GetFamily();
    virtual void CreateFamily();
    virtual void EnsureFamily();
    // The contour table holds exactly the keys of the layer's parameters.
    virtual void SyncFamilyKeys(const YBlock<AExpression*>* removedKeys);
    // The image of an icon number; none until the document keeps icons.
    virtual RES_Obj GetIcon(int32_t number);

    void DrawContents(const AScreenRect& clip) override;
    int32_t FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                     AGraphicItem** part, int32_t* kind) override;
    AInteractionHandler* GetTopOwner() override;

    // The family when there is one, without creating it.
    AGraphicContourFamily* FamilyIfAny() const { return family_; }
    bool ContoursFilled() const { return Flag(kContoursFilled); }
    bool ContourNamesShown() const { return Flag(kContourNamesShown); }
    bool ContourIconsShown() const { return Flag(kContourIconsShown); }
    bool ContourSpareViewFlag() const { return Flag(kContourSpareViewFlag); }
    bool ContourValuesShown() const { return Flag(kContourValuesShown); }
    void SetViewFlag(ViewFlag flag, bool on) { flags_[flag] = on ? 1 : 0; }

protected:
    bool Flag(ViewFlag flag) const { return flags_[flag] != 0; }
    // The family a new layer of the kind gets.
    virtual AGraphicContourFamily* NewFamily();

    AGraphicContourFamily* family_ = nullptr;
    int32_t flags_[kViewFlagCount] = {0, 1, 1, 0, 1};
};
