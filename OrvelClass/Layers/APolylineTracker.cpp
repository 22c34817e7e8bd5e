#include "APolylineTracker.h"

#include <algorithm>
#include <vector>

#include "AColorHandle.h"
#include "ADrawState.h"
#include "ALayer.h"
#include "ARectTracker.h"
#include "DRAW.h"
#include "DSPLY.h"
#include "EVENT.h"
#include "TrackerDrawing.h"

namespace {
// Clicks this close (squared pixels) to a vertex hit it.
constexpr int64_t kHitDistanceSquared = 9;
constexpr int32_t kFeedbackPen = 0;
constexpr int32_t kMarkerSize = 7;
constexpr int32_t kMarkerHalf = 3;
// Removal marks the markers of both vertices for redrawing.
constexpr int32_t kRemovalMargin = 4;
constexpr int32_t kRemovalGrowth = 9;
constexpr int32_t kRemoveButton = 3;
constexpr char kRemoveCharacter = 'd';
constexpr int32_t kStartPhase = 0;
// How far a feedback line's pixels may reach beyond the box of its end points (wide pens).
constexpr int32_t kFeedbackMargin = 3;

// The event time of the last removal key handled: one key event removes one
// vertex however many steps see it.
uint32_t gLastRemovalKeyTime = 0;

AScreenRect Grown(const AScreenRect& rect, int32_t by)
{
    return AScreenRect{rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

int64_t DistanceSquared(const AScreenPoint& a, const AScreenPoint& b)
{
    const int64_t dx = int64_t(a.x) - b.x;
    const int64_t dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The button a release reports: the modifier state no longer holds a button
// once it is up, so the release event's own button counts.
int32_t ReleasedButton(int32_t held)
{
    if (EVENT_GetUserEventType() == EVENT_TYPE_BUTTON_UP)
        return EVENT_GetButton();
    return held;
}
} // namespace

APolylineTracker::APolylineTracker(ALayer* view, const AScreenPoint& start, bool isClosing, bool isChecking,
                                   bool undoable, bool changesTarget)
    : closing(isClosing), checking(isChecking)
{
    InitRubberLine(view, start, undoable, changesTarget);
    SetConstrain(true);
    SetOnePhase(true);
    RegisterWithLayer(view);
    screenPoints.InsertAt(start, -1);
    points.Append(view->ScreenToWorld(start));
    lastVertex = start;
}

bool APolylineTracker::AcceptVertex(const APoint&)
{
    return true;
}

bool APolylineTracker::ShowsVertexMarkers()
{
    return true;
}

bool APolylineTracker::IsTrackingDone()
{
    return finished || cancelled;
}

bool APolylineTracker::ButtonStateChanged()
{
    return IsButtonUp() != buttonWasUp;
}

APenHandle APolylineTracker::GetFeedbackPen()
{
    return APenHandle(kFeedbackPen);
}

APenHandle APolylineTracker::GetClosingLinePen()
{
    return GetFeedbackPen();
}

void APolylineTracker::ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                                      AScreenPoint* current, int32_t changed)
{
    ATracker::ConstrainPoint(phase, anchor, previous, current, changed);
    if (IsShiftDown())
        SnapToAngle(lastVertex, current);
}

bool APolylineTracker::AddVertex(const AScreenPoint& point)
{
    const APoint world = GetLayer()->ScreenToWorld(point);
    const bool accepted = AcceptVertex(world);
    if (!checking) {
        points.Append(world);
    } else if (!accepted || !points.AppendIfNoCrossing(world)) {
        return false;
    }
    lastVertex = point;
    screenPoints.InsertAt(point, -1);
    if (BeginClip()) {
        DrawAddedVertex(screenPoints.Count() - 1);
        EndClip();
    }
    return true;
}

ACommand* APolylineTracker::TrackMouse(int32_t phase, AScreenPoint*, AScreenPoint*, AScreenPoint* current, int32_t)
{
    if (finished || cancelled)
        return this;
    // The loop sets its button flag only after the start: there the press
    // event's own buttons tell.
    const bool up = phase == kStartPhase ? GetMouseButton() == 0 : IsButtonUp();
    if (!buttonWasUp && up && !noPressYet)
        Click(*current);
    if (!finished && !cancelled)
        HandleRemovalKey();
    if (buttonWasUp && !up)
        noPressYet = false;
    buttonWasUp = up;
    return this;
}

void APolylineTracker::Click(const AScreenPoint& point)
{
    if (ReleasedButton(GetMouseButton()) == kRemoveButton) {
        RemoveLastVertex();
        return;
    }
    if (DistanceSquared(point, lastVertex) <= kHitDistanceSquared) {
        EndLine();
        return;
    }
    const AScreenPoint first = screenPoints.At(0);
    const AScreenPoint vertex = DistanceSquared(point, first) <= kHitDistanceSquared ? first : point;
    if (!AddVertex(vertex))
        DSPLY_Beep();
    else if (vertex == first)
        finished = true;
}

void APolylineTracker::EndLine()
{
    if (closing && !AddVertex(screenPoints.At(0))) {
        DSPLY_Beep();
        return;
    }
    finished = true;
}

void APolylineTracker::HandleRemovalKey()
{
    int32_t key = 0;
    char character = 0;
    int32_t modifiers = 0;
    if (!GetKeyEvent(&key, &character, &modifiers))
        return;
    if (key != EVENT_KEY_DELETE && key != EVENT_KEY_BACKSPACE && character != kRemoveCharacter)
        return;
    const uint32_t time = EVENT_GetEventTime();
    if (time == gLastRemovalKeyTime)
        return;
    gLastRemovalKeyTime = time;
    RemoveLastVertex();
}

void APolylineTracker::RemoveLastVertex()
{
    if (screenPoints.Count() == 0) {
        cancelled = true;
        return;
    }
    const AScreenPoint removed = screenPoints.Last();
    points.RemoveLast();
    screenPoints.RemoveAt(-1);
    if (points.Count() == 0) {
        cancelled = true;
        return;
    }
    lastVertex = GetLayer()->WorldToScreen(points.GetPoint(points.Count() - 1));
    // The layer draws the trace again where it redraws (RedrawFeedback).
    AScreenRect area = ARectTracker::Spanning(removed, lastVertex);
    area.x -= kRemovalMargin;
    area.y -= kRemovalMargin;
    area.width += kRemovalGrowth - 1;
    area.height += kRemovalGrowth - 1;
    GetLayer()->InvalidateRect(area);
    EVENT_Update();
}

AScreenRect APolylineTracker::MarkerRect(const AScreenPoint& vertex)
{
    return AScreenRect{vertex.x - kMarkerHalf, vertex.y - kMarkerHalf, kMarkerSize, kMarkerSize};
}

void APolylineTracker::DrawMarker(int32_t index)
{
    DrawLayerRect(GetLayer(), MarkerRect(screenPoints.At(index)));
}

void APolylineTracker::DrawTrace(AInterfaceObject*)
{
    ALayer* layer = GetLayer();
    ADrawState saved(layer);
    SetTraceStyle(layer);
    DrawLayerPolyline(layer, screenPoints.Data(), screenPoints.Count());
    if (ShowsVertexMarkers()) {
        DRAW_SetColors(layer->GetToolkitWidget(), StandardBackColor().GetObject(), StandardForeColor().GetObject());
        for (int32_t i = 0; i < screenPoints.Count(); ++i)
            DrawMarker(i);
    }
    saved.Restore(layer);
}

void APolylineTracker::DrawAddedVertex(int32_t index)
{
    ALayer* layer = GetLayer();
    ADrawState saved(layer);
    SetTraceStyle(layer);
    AScreenRect segment = MarkerRect(screenPoints.At(index));
    if (index > 0) {
        DrawLayerPolyline(layer, screenPoints.Data() + index - 1, 2);
        segment = ARectTracker::Spanning(screenPoints.At(index - 1), screenPoints.At(index));
    }
    if (ShowsVertexMarkers()) {
        // Markers lie on top of every segment; all have one colour, so their
        // order among themselves does not show.
        DRAW_SetColors(layer->GetToolkitWidget(), StandardBackColor().GetObject(), StandardForeColor().GetObject());
        for (int32_t i = 0; i < screenPoints.Count(); ++i) {
            if (RectsOverlap(MarkerRect(screenPoints.At(i)), segment))
                DrawMarker(i);
        }
    }
    saved.Restore(layer);
}

void APolylineTracker::RedrawFeedback(ALayerView* layer, const AScreenRect& rect)
{
    if (layer == GetView())
        RedrawTraceIn(this, GetLayer(), rect);
}

void APolylineTracker::DrawFeedback(int32_t, const AScreenPoint&, const AScreenPoint&, const AScreenPoint& current,
                                    int32_t, int32_t draw)
{
    if (draw) {
        drawnLastVertex = lastVertex;
        drawnCount = screenPoints.Count();
    }
    DrawRubberLine(drawnLastVertex, current);
    AScreenRect areas[2] = {Grown(ARectTracker::Spanning(drawnLastVertex, current), kFeedbackMargin)};
    int32_t count = 1;
    if (closing && drawnCount > 1) {
        ALayer* layer = GetLayer();
        DRAW_SetPen(layer->GetToolkitWidget(), GetClosingLinePen().GetObject());
        DrawLayerLine(layer, current, screenPoints.At(0));
        areas[count++] = Grown(ARectTracker::Spanning(current, screenPoints.At(0)), kFeedbackMargin);
    }
    // The lines invert what lies under them, the fixed segments too (the closing line runs
    // over the first segment while the pointer rests on the second vertex): the trace they
    // meet is drawn again on top, and again after the inverting erase, so it always shows.
    DrawTraceMeeting(areas, count);
}

void APolylineTracker::DrawTraceMeeting(const AScreenRect* areas, int32_t count)
{
    ALayer* layer = GetLayer();
    std::vector<AScreenRect> drawn(areas, areas + count);
    auto meets = [&drawn](const AScreenRect& rect) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const AScreenRect& r) { return RectsOverlap(r, rect); });
    };
    ADrawState saved(layer);
    SetTraceStyle(layer);
    const AScreenPoint* vertices = screenPoints.Data();
    for (int32_t i = 1; i < screenPoints.Count(); ++i) {
        const AScreenRect segment = ARectTracker::Spanning(vertices[i - 1], vertices[i]);
        if (!std::any_of(areas, areas + count, [&](const AScreenRect& r) { return RectsOverlap(r, segment); }))
            continue;
        DrawLayerPolyline(layer, vertices + i - 1, 2);
        drawn.push_back(segment);
    }
    if (ShowsVertexMarkers()) {
        // Markers lie on top of the segments drawn again too.
        DRAW_SetColors(layer->GetToolkitWidget(), StandardBackColor().GetObject(), StandardForeColor().GetObject());
        for (int32_t i = 0; i < screenPoints.Count(); ++i)
            if (meets(MarkerRect(vertices[i])))
                DrawMarker(i);
    }
    saved.Restore(layer);
}
