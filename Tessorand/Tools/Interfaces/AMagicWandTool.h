#pragma once
// A click inside an outline of the linked domain layer meshes the outline
// (mesh layers) or grids it (grid layers); a click in an island takes the
// outline that holds it, a click elsewhere beeps.

#include "ATool.h"

class AContour;
class AGraphicContourFamily;
class ALayer;

class AMagicWandTool : public ATool {
public:
    AMagicWandTool(AToolManager* manager, AToolRecord* record);

    // With a linked domain layer whose family has a closed contour, except
    // on a grid layer whose grid is locked.
    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    // The outline under the point, or null.
    virtual AContour* FindContour(const AScreenPoint& point);

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursors();
    // The family of a domain layer: through the installed lookup, else the
    // layer's top interaction owner.
    static AGraphicContourFamily* FamilyOf(ALayer* domainLayer);

private:
    ALayer* AttachedLayer();
    ALayer* DomainLayer();
    bool IsLockedGrid(ALayer* layer);
};
