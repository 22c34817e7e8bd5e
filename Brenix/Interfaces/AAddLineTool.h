#pragma once

#include "ATool.h"

class AGridLayer;

// "AddLineTool": adds row lines with the button value 2, column lines
// otherwise, at a click or over a dragged range of an unlocked grid.
class AAddLineTool : public ATool {
public:
    using ATool::ATool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

private:
    bool AddsColumnLines();
    int32_t Post(const AScreenPoint& point, bool click);
};
