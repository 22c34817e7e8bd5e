#pragma once
// Detaches the selected elements from the rest of the mesh; a drag then
// moves them from the press point.

#include "ATool.h"

class ADetachTool : public ATool {
public:
    ADetachTool(AToolManager* manager, AToolRecord* record);

    // While the mesh has selected elements.
    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursor();

private:
    int32_t PostDetach(bool drag, const AScreenPoint& point);
};
