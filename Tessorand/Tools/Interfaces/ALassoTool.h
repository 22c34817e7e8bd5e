#pragma once
// Selects what a drawn lasso encloses (Shift extends); its clicks and double
// clicks go to the arrow tool through its shortcuts.

#include "AArrowTool.h"

class ALassoTool : public AArrowTool {
public:
    static constexpr int32_t kLassoMode = 4;

    ALassoTool(AToolManager* manager, AToolRecord* record);

    // While the layer's interaction part has a part.
    int32_t IsEnabled() override;
    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;
    int32_t OnDoubleClick(const AScreenPoint& point) override;

    static ATool* Create(AToolManager* manager, AToolRecord* record);
    static void LoadCursor();
};
