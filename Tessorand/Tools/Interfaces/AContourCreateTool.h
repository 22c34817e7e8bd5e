#pragma once
// Draws a contour with the polyline tracker from a click or a drag: closed
// for tool-button value 1, a single point for 3, open otherwise.

#include "ATool.h"

class AContourCreateTool : public ATool {
public:
    static constexpr int16_t kClosedValue = 1;
    static constexpr int16_t kOnePointValue = 3;

    AContourCreateTool(AToolManager* manager, AToolRecord* record);

    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursor();

private:
    int32_t PostCreation(const AScreenPoint& point);
};
