/*
 * Turns a click or drag on a picture layer into a tracker command from MakeTracker, and posts it
 * to that layer.
 */
#include "APictCreateTool.h"

#include "ACommandMessage.h"
#include "ACursorHandle.h"
#include "APictLayer.h"

void APictCreateTool::OnAdjustCursor(const AScreenPoint&)
{
    if (ALayer* layer = dynamic_cast<ALayer*>(GetLayer()))
        layer->SetCursor(ACursorHandle(String("Curs"), String("ThinCross")));
}

int32_t APictCreateTool::OnClick(const AScreenPoint& point)
{
    return Post(point, false);
}

int32_t APictCreateTool::OnDrag(const AScreenPoint& point)
{
    return Post(point, true);
}

int32_t APictCreateTool::Post(const AScreenPoint& point, bool drag)
{
    auto* layer = dynamic_cast<APictLayer*>(GetLayer());
    ACommandMessage* tracker = layer ? MakeTracker(layer, point, drag) : nullptr;
    // Another kind of layer and a gesture MakeTracker declines end alike: nothing is posted and 0
    // is returned.
    if (!tracker)
        return 0;
    layer->PostCommand(tracker);
    return 1;
}
