#pragma once

#include "ATool.h"

class ACommandMessage;
class APictLayer;

// A tool of the "Maps" palette: the thin cross over the layer, and a click
// or a drag that posts the tool's creation tracker to the layer.
class APictCreateTool : public ATool {
public:
    using ATool::ATool;

    void OnAdjustCursor(const AScreenPoint& point) override;
    int32_t OnClick(const AScreenPoint& point) override;
    int32_t OnDrag(const AScreenPoint& point) override;

protected:
    // The tracker for a press at the point, none when the tool ignores it.
    virtual ACommandMessage* MakeTracker(APictLayer* layer, const AScreenPoint& point, bool drag) = 0;

private:
    int32_t Post(const AScreenPoint& point, bool drag);
};
