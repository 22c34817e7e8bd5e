/*
 * Records a freehand path while the mouse is dragged and draws its trace in the layer. TrackMouse
 * adds points and draws each new segment, while DrawFeedback draws the loose line from the last
 * recorded point to the pointer. The finished path is read through GetPath, and the trace is
 * repainted through DrawTrace when the view needs it.
 */
#include "ALassoTracker.h"

#include <algorithm>
#include <cstdlib>

#include "ADrawState.h"
#include "ALayer.h"
#include "AScroller.h"
#include "EVENT.h"
#include "TrackerDrawing.h"

namespace {
// A point is recorded once it lies further than this from the last one, in x or y.
constexpr int64_t kRecordStep = 4;
constexpr int32_t kFineMotion = 1;
constexpr int32_t kFinishPhase = 2;
} // namespace

ALassoTracker::ALassoTracker(ALayer* view, const AScreenPoint& press, bool undoable, bool changesTarget)
    : layer(view), lastRecorded(press)
{
    ACommandHandler* document = view->GetOwner();
    InitTracker(0, document, undoable, changesTarget, document, view, dynamic_cast<AScroller*>(view->GetScroller(0)),
                press);
    RegisterWithLayer(view);
    // The press is the first point, so the path is not empty once the tracker exists.
    path.InsertAt(press, -1);
}

const YBlock<AScreenPoint>& ALassoTracker::GetPath()
{
    return path;
}

AScreenRect ALassoTracker::PathBounds(const YBlock<AScreenPoint>& points)
{
    if (points.Count() == 0)
        return AScreenRect{};
    int32_t left = points.At(0).x;
    int32_t top = points.At(0).y;
    int32_t right = left;
    int32_t bottom = top;
    for (int32_t i = 1; i < points.Count(); ++i) {
        left = std::min(left, points.At(i).x);
        top = std::min(top, points.At(i).y);
        right = std::max(right, points.At(i).x);
        bottom = std::max(bottom, points.At(i).y);
    }
    // Both end pixels count: points at x 10 and 14 give a width of 5.
    return AScreenRect{left, top, right - left + 1, bottom - top + 1};
}

ACommand* ALassoTracker::TrackMouse(int32_t phase, AScreenPoint*, AScreenPoint*, AScreenPoint* current, int32_t)
{
    EVENT_SetFineMotion(kFineMotion);
    // The larger of the two distances decides. From a last point of 100,100 the pointer at 104,104
    // records nothing, while 105,100 does.
    const int64_t dx = std::llabs(int64_t(current->x) - lastRecorded.x);
    const int64_t dy = std::llabs(int64_t(current->y) - lastRecorded.y);
    if (std::max(dx, dy) > kRecordStep) {
        path.InsertAt(*current, -1);
        lastRecorded = *current;
        // The point is already in the path, so a failed clip costs only this drawing and not the
        // data.
        if (BeginClip()) {
            DrawAddedPoint(path.Count() - 1);
            EndClip();
        }
    }
    // Repaints the area under the trace once the lasso is finished.
    if (phase == kFinishPhase)
        layer->InvalidateRect(PathBounds(path));
    return this;
}

void ALassoTracker::DrawFeedback(int32_t, const AScreenPoint&, const AScreenPoint&, const AScreenPoint& current,
                                 int32_t, int32_t draw)
{
    // The start is pinned when the line is drawn. TrackMouse may record a new point before the
    // call with draw at zero, which must still start where the visible line does.
    if (draw) {
        drawnLastRecorded = lastRecorded;
        drawnCount = path.Count();
    }
    DrawLayerLine(layer, drawnLastRecorded, current);
}

void ALassoTracker::DrawTrace(AInterfaceObject*)
{
    ADrawState saved(layer);
    SetTraceStyle(layer);
    DrawLayerPolyline(layer, path.Data(), path.Count());
    saved.Restore(layer);
}

void ALassoTracker::DrawAddedPoint(int32_t index)
{
    // The first point has no predecessor to draw a line from.
    if (index < 1)
        return;
    ADrawState saved(layer);
    SetTraceStyle(layer);
    DrawLayerPolyline(layer, path.Data() + index - 1, 2);
    saved.Restore(layer);
}

void ALassoTracker::RedrawFeedback(ALayerView* view, const AScreenRect& rect)
{
    if (view == GetView())
        RedrawTraceIn(this, layer, rect);
}
