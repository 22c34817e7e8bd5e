#pragma once
// A click doubles the zoom about the point (Shift halves it); a drag zooms
// into the rectangle (Shift: out of it).

#include "ATool.h"

class AZoomRectTool : public ATool {
public:
    AZoomRectTool(AToolManager* manager, AToolRecord* record);

    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursors();
};
