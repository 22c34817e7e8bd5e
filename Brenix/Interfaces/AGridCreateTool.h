#pragma once

#include "ATool.h"

// "GridCreateTool": a drag on a grid layer without a grid makes one; plain
// clicks do nothing.
class AGridCreateTool : public ATool {
public:
    using ATool::ATool;

    static ATool* Make(AToolManager* manager, AToolRecord* record);

    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;
};
