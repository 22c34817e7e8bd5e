#pragma once

#include "ATool.h"

// "DeleteLineTool": removes the interior lines in a dragged rectangle or near
// a click of an unlocked grid.
class ADeleteLineTool : public ATool {
public:
    using ATool::ATool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

private:
    int32_t Post(const AScreenPoint& point, bool click);
};
