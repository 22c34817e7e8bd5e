/*
 * Shows a mouse drag as a line from the anchor to the current point, which snaps to fixed angles
 * about the anchor while shift is down. InitRubberLine has to run before any drawing, because it
 * sets the layer that DrawRubberLine dereferences.
 */
#include "ARubberLineTracker.h"

#include <cmath>
#include <numbers>

#include "ALayer.h"
#include "AScroller.h"
#include "DRAW.h"
#include "TrackerDrawing.h"

namespace {
constexpr double kDefaultAngleStep = 15.0;
} // namespace

void ARubberLineTracker::InitRubberLine(ALayer* view, const AScreenPoint& start, bool undoable, bool changesTarget)
{
    layer = view;
    ACommandHandler* document = view->GetOwner();
    InitTracker(0, document, undoable, changesTarget, document, view, dynamic_cast<AScroller*>(view->GetScroller(0)),
                start);
}

APenHandle ARubberLineTracker::GetFeedbackPen()
{
    return APenHandle::Solid();
}

double ARubberLineTracker::AngleStep()
{
    return kDefaultAngleStep;
}

void ARubberLineTracker::ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                                        AScreenPoint* current, int32_t changed)
{
    // The base constraint comes first, so that the snap works on its result and has the last word.
    ATracker::ConstrainPoint(phase, anchor, previous, current, changed);
    if (IsShiftDown())
        SnapToAngle(anchor, current);
}

// Keeps the distance from the centre and rounds the direction to the nearest step, which must not
// be 0. With 15 degrees, centre (0, 0) and point (100, 20), the angle 11.3 becomes 15 and the
// radius 101.98 gives (98, 26). A point on the centre stays there, as its radius is 0.
void ARubberLineTracker::SnapToAngle(const AScreenPoint& centre, AScreenPoint* point)
{
    const double step = AngleStep() * std::numbers::pi / 180.0;
    const double angle = std::atan2(double(point->y) - centre.y, double(point->x) - centre.x);
    const double snapped = std::floor(angle / step + 0.5) * step;
    const int64_t dx = int64_t(centre.x) - point->x;
    const int64_t dy = int64_t(centre.y) - point->y;
    const double radius = std::sqrt(double(dy * dy + dx * dx));
    // Truncation towards zero after adding the centre.
    point->x = int32_t(std::cos(snapped) * radius + centre.x);
    point->y = int32_t(std::sin(snapped) * radius + centre.y);
}

void ARubberLineTracker::DrawRubberLine(const AScreenPoint& from, const AScreenPoint& to)
{
    DRAW_SetPen(layer->GetToolkitWidget(), GetFeedbackPen().GetObject());
    DrawLayerLine(layer, from, to);
}

void ARubberLineTracker::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&,
                                      const AScreenPoint& current, int32_t, int32_t)
{
    DrawRubberLine(anchor, current);
}

ACommand* ARubberLineTracker::TrackMouse(int32_t, AScreenPoint*, AScreenPoint*, AScreenPoint*, int32_t)
{
    return this;
}
