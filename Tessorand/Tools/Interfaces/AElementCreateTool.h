#pragma once
// Draws a mesh triangle: a drag posts the element creation tracker; a click
// does nothing (plain and Shift clicks go to the arrow tool).

#include "ATool.h"

class AElementCreateTool : public ATool {
public:
    AElementCreateTool(AToolManager* manager, AToolRecord* record);

    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursors();
};
