/*
 * Shows a mouse drag as a rectangle stretched between the anchor and the current point:
 * DrawFeedback sets the pen, gets the rectangle from Spanning and draws it in the layer.
 */
#include "ARectTracker.h"

#include <algorithm>
#include <cstdlib>

#include "ALayer.h"
#include "AScroller.h"
#include "DRAW.h"
#include "PEN.h"
#include "TrackerDrawing.h"

namespace {
// The dotted pen of rubber rectangles.
constexpr int32_t kRubberRectPen = 2;
} // namespace

ARectTracker::ARectTracker(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, ALayer* view,
                           const AScreenPoint& start)
    : layer(view)
{
    // The view is dereferenced here, so it must not be null; a scroller that is no AScroller is
    // passed on as null.
    InitTracker(number, handler, undoable, changesTarget, handler, view, dynamic_cast<AScroller*>(view->GetScroller(0)),
                start);
}

// Both corner pixels belong to the result, hence the + 1: (10, 20) and (4, 25) give x 4, y 20,
// width 7, height 6, and two equal points give 1 by 1.
AScreenRect ARectTracker::Spanning(const AScreenPoint& a, const AScreenPoint& b)
{
    return AScreenRect{std::min(a.x, b.x), std::min(a.y, b.y), int32_t(std::llabs(int64_t(b.x) - a.x) + 1),
                       int32_t(std::llabs(int64_t(b.y) - a.y) + 1)};
}

void ARectTracker::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&, const AScreenPoint& current,
                                int32_t, int32_t)
{
    DRAW_SetPen(layer->GetToolkitWidget(), PEN_LoadById(kRubberRectPen));
    DrawLayerRect(layer, Spanning(anchor, current));
}

ACommand* ARectTracker::TrackMouse(int32_t, AScreenPoint*, AScreenPoint*, AScreenPoint*, int32_t)
{
    return this;
}
