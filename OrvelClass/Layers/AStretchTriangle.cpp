/*
 * Lets the user draw a triangle: the press sets the first corner, the release of the button the
 * second, and the next press the third. TrackMouse passes each call to TakeStep, which moves state
 * from 1 to 3 and has ValidateStep check the corner just set. A refused corner sets failed, has
 * the touched area redrawn and ends the command. The drawing methods depend on the same corners
 * and flags.
 */
#include "AStretchTriangle.h"

#include <algorithm>
#include <cstdlib>

#include "ADrawState.h"
#include "ALayer.h"
#include "APendingError.h"
#include "ERR.h"
#include "EVENT.h"
#include "TrackerDrawing.h"

namespace {
constexpr int32_t kStartPhase = 0;
// The corner markers reach 3 pixels beyond the corners.
constexpr int32_t kMargin = 3;
constexpr int32_t kFirstCornerSize = 6;
constexpr int32_t kSideGrowth = 7;
constexpr int32_t kTriangleGrowth = 10;

AScreenRect GrownSpan(const AScreenPoint* points, int32_t count, int32_t growth)
{
    int32_t left = points[0].x;
    int32_t top = points[0].y;
    int32_t right = left;
    int32_t bottom = top;
    for (int32_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        top = std::min(top, points[i].y);
        right = std::max(right, points[i].x);
        bottom = std::max(bottom, points[i].y);
    }
    // The margin is taken off at the left and top, and growth covers both sides: x from 10 to 20
    // with growth 7 gives left 7 and width 17, which reaches 3 pixels past the right corner. At
    // least one point is required.
    return AScreenRect{left - kMargin, top - kMargin, right - left + growth, bottom - top + growth};
}
} // namespace

void AStretchTriangle::InitTriangle(ALayer* view, const AScreenPoint& press, bool undoable, bool changesTarget)
{
    InitRubberLine(view, press, undoable, changesTarget);
    secondPlaced = false;
    RegisterWithLayer(view);
}

void AStretchTriangle::ValidateStep(int32_t step)
{
    const AScreenPoint& p1 = corners[0];
    const AScreenPoint& p2 = corners[1];
    const AScreenPoint& p3 = corners[2];
    if (step == 2 && p1 == p2)
        ERR_FailSilent();
    if (step == 3) {
        // This cross product of two sides is 0 when the corners lie on one line: (0,0), (4,0),
        // (0,3) give -12, while (0,0), (4,0), (8,0) give 0. The 64-bit factors keep the products
        // from overflowing.
        const int64_t turn =
            (int64_t(p3.y) - p2.y) * (int64_t(p1.x) - p3.x) - (int64_t(p1.y) - p3.y) * (int64_t(p3.x) - p2.x);
        if (turn == 0)
            ERR_FailSilent();
    }
}

bool AStretchTriangle::IsTrackingDone()
{
    return finished;
}

void AStretchTriangle::TakeStep(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& current)
{
    if (phase == kStartPhase) {
        corners[0] = anchor;
        state = 1;
        ValidateStep(1);
    } else if (!secondPlaced) {
        // The button is still down from the first press, so its release marks the second corner.
        if (IsButtonUp()) {
            corners[1] = current;
            secondPlaced = true;
            state = 2;
            ValidateStep(2);
            // The first side is drawn at once, after secondPlaced is set, because DrawTrace draws
            // nothing without it.
            if (BeginClip()) {
                DrawTrace(GetLayer());
                EndClip();
            }
        }
    } else if (!IsButtonUp() && state == 2) {
        corners[2] = current;
        // Set before the check, so that after a refusal FailedArea covers all three corners;
        // finished follows the check and stays false then.
        state = 3;
        ValidateStep(3);
        finished = true;
    }
}

AScreenRect AStretchTriangle::FailedArea() const
{
    // Before the second corner is placed only the marker at the first needs redrawing: a corner at
    // (50,40) gives a 6 by 6 area from (47,37).
    if (state <= 1)
        return AScreenRect{corners[0].x - kMargin, corners[0].y - kMargin, kFirstCornerSize, kFirstCornerSize};
    if (state == 2)
        return GrownSpan(corners, 2, kSideGrowth);
    return GrownSpan(corners, 3, kTriangleGrowth);
}

ACommand* AStretchTriangle::TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint*, AScreenPoint* current,
                                       int32_t)
{
    ERR_FRAME(frame, "AStretchTriangle") {
        TakeStep(phase, *anchor, *current);
    }
    ERR_ON_FAILURE(frame) {
        // Set before the redraw is asked for, since DrawTrace must no longer draw the refused
        // shape.
        failed = true;
        GetLayer()->InvalidateRect(FailedArea());
        EVENT_Update();
        // A refusal without a message ends here; one with a message goes on
        // to be reported, and the tracking loop then ends tracking.
        if (APendingError::Kind() == APendingError::kSilent) {
            APendingError::Clear();
            ERR_Recover(&frame);
        }
    }
    return failed ? nullptr : this;
}

void AStretchTriangle::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&,
                                    const AScreenPoint& current, int32_t, int32_t draw)
{
    // A call with draw at zero goes by the flag kept from the last drawing, so it repeats the
    // lines drawn then even if secondPlaced has changed since.
    if (draw)
        drawnSecondPlaced = secondPlaced;
    if (!drawnSecondPlaced) {
        DrawRubberLine(anchor, current);
        return;
    }
    DrawRubberLine(corners[0], current);
    DrawRubberLine(corners[1], current);
}

void AStretchTriangle::DrawTrace(AInterfaceObject*)
{
    if (!secondPlaced || failed)
        return;
    ALayer* layer = GetLayer();
    ADrawState saved(layer);
    SetTraceStyle(layer);
    DrawLayerLine(layer, corners[0], corners[1]);
    saved.Restore(layer);
}

void AStretchTriangle::RedrawFeedback(ALayerView* layer, const AScreenRect& rect)
{
    if (layer == GetView())
        RedrawTraceIn(this, GetLayer(), rect);
}
