// The layer's drawing primitives on its port, the root's drawing around the
// document's drawing-complete mark, and the pointer: presses and double clicks for
// the tools, the drag decision and the cursor during tracking.
#include "ALayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AColorHandle.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "ALayerDocument.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "ASOverView.h"
#include "ATool.h"
#include "ATracker.h"
#include "DRAW.h"
#include "EVENT.h"
#include "ICON.h"
#include "PRINT.h"
#include "SOVER.h"

namespace {

// The pointer stays within the click distance while it moves less than this.
constexpr int32_t kClickDistance = 5;

RES_Box Box(const AScreenRect16& rect)
{
    return RES_Box{rect.x, rect.y, rect.width, rect.height};
}

void DrawIconIn(RES_Obj port, const AIconHandle& icon, const AScreenRect16& rect, int32_t frame)
{
    // A nonzero frame adds a rectangle two units outside the icon on every side: a 32 by 32 box at
    // 10, 10 gets a 36 by 36 frame at 8, 8.
    if (frame) {
        RES_Box around{int16_t(rect.x - 2), int16_t(rect.y - 2), int16_t(rect.width + 4), int16_t(rect.height + 4)};
        DRAW_Rect(port, &around);
    }
    RES_Box box = Box(rect);
    DRAW_Icon(port, &box, icon.GetIcon());
}

} // namespace

// The point is converted first and PlaceAt then works out the icon's box in port coordinates,
// whereas DrawIconAt converts a box given in logical ones.
void ALayer::DrawIcon(const AIconHandle& icon, const AScreenPoint& point, int16_t alignment, int32_t frame)
{
    AScreenPoint16 at;
    LogicalToToolkit(point, &at);
    AScreenRect16 rect;
    icon.PlaceAt(&rect, at, alignment);
    DrawIconIn(GetToolkitWidget(), icon, rect, frame);
}

void ALayer::DrawIconAt(const AIconHandle& icon, const AScreenRect& rect, int32_t frame)
{
    AScreenRect16 box;
    LogicalToToolkitRect(rect, &box);
    DrawIconIn(GetToolkitWidget(), icon, box, frame);
}

void ALayer::DrawIconPair(const AIconHandle& first, const AIconHandle& second, const AScreenRect& rect, int32_t frame)
{
    const bool hasImage = first.GetIcon() != nullptr && ICON_GetImage(first.GetIcon()) != nullptr;
    DrawIconAt(hasImage ? second : first, rect, frame);
}

void ALayer::DrawArc(const AScreenPoint& point, int16_t size, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    AScreenPoint16 at;
    LogicalToToolkit(point, &at);
    // Only the centre is converted; size is already in port units. The halving drops the
    // remainder, so a size of 15 around x 100 starts the box at 93.
    RES_Box box{int16_t(at.x - size / 2), int16_t(at.y - size / 2), size, size};
    DRAW_Arc(GetToolkitWidget(), &box, x1, y1, x2, y2);
}

void ALayer::DrawLine(const AScreenPoint& from, const AScreenPoint& to)
{
    AScreenPoint16 a;
    AScreenPoint16 b;
    LogicalToToolkit(from, &a);
    LogicalToToolkit(to, &b);
    DRAW_Line(GetToolkitWidget(), a.x, a.y, b.x, b.y);
}

void ALayer::DrawRect(const AScreenRect& rect)
{
    AScreenPoint16 a;
    AScreenPoint16 b;
    LogicalToToolkit(AScreenPoint{rect.x, rect.y}, &a);
    LogicalToToolkit(AScreenPoint{rect.x + rect.width, rect.y + rect.height}, &b);
    // Either corner may come out smaller after conversion, or when the rectangle has a negative
    // width or height, so the box starts at the lesser one. The added one counts both end
    // positions: corners at 10 and 30 give a width of 21, and equal corners still give 1.
    RES_Box box{std::min(a.x, b.x), std::min(a.y, b.y), int16_t(std::abs(b.x - a.x) + 1),
                int16_t(std::abs(b.y - a.y) + 1)};
    DRAW_Rect(GetToolkitWidget(), &box);
}

void ALayer::DrawPolygon(const YBlock<AScreenPoint>& points)
{
    // A single point has no edge to draw, so it is dropped here, while DrawFeedbackPoints shows it
    // as a small box.
    if (points.Count() < 2)
        return;
    std::vector<DrawPoint> port(size_t(points.Count()));
    for (int32_t i = 0; i < points.Count(); ++i) {
        AScreenPoint16 at;
        LogicalToToolkit(points.At(i), &at);
        port[size_t(i)] = DrawPoint{at.x, at.y};
    }
    DRAW_Polygon(GetToolkitWidget(), port.data(), points.Count(), DRAW_POLY_FRAME);
}

void ALayer::DrawFeedbackPoints(const YBlock<AScreenPoint>& points)
{
    // These points go to the scroller's overview, not to the layer's own port, so they are
    // converted by the overview's mapping instead of LogicalToToolkit. Without an overview nothing
    // is drawn.
    ASOverView* overview = GetScrollerOverview();
    if (overview == nullptr || points.Count() == 0)
        return;
    RES_Obj sover = overview->GetToolkitSOver();
    std::vector<DrawPoint> shown(size_t(points.Count()));
    for (int32_t i = 0; i < points.Count(); ++i)
        SOVER_Point32ToPoint(sover, points.At(i).x, points.At(i).y, &shown[size_t(i)].x, &shown[size_t(i)].y);
    // One point makes no polygon, so it is marked with a 2 by 2 box.
    if (points.Count() == 1) {
        RES_Box box{shown[0].x, shown[0].y, 2, 2};
        DRAW_Rect(sover, &box);
        return;
    }
    DRAW_Polygon(sover, shown.data(), points.Count(), DRAW_POLY_FRAME);
}

void ALayer::DrawSegments(const YBlock<AScreenPoint>& from, const YBlock<AScreenPoint>& to)
{
    // A second list shorter than the first ends the segments.
    const int32_t count = std::min(from.Count(), to.Count());
    for (int32_t i = 0; i < count; ++i)
        DrawLine(from.At(i), to.At(i));
}

void ALayer::DrawTriangle(const AScreenPoint& a, const AScreenPoint& b, const AScreenPoint& c)
{
    DrawPoint corners[3];
    const AScreenPoint* points[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        AScreenPoint16 at;
        LogicalToToolkit(*points[i], &at);
        corners[i] = DrawPoint{at.x, at.y};
    }
    // Filled as well as framed, unlike the outline that DrawPolygon leaves.
    DRAW_Polygon(GetToolkitWidget(), corners, 3, DRAW_POLY_FILL_FRAME);
}

// This and the three setters below change the state of the layer's port, so they must be called
// before the drawing they are meant for.
void ALayer::SetColors(const AColorHandle& foreground, const AColorHandle& background)
{
    DRAW_SetColors(GetToolkitWidget(), foreground.GetColor(), background.GetColor());
}

void ALayer::SetPattern(const APatternHandle& pattern)
{
    DRAW_SetPattern(GetToolkitWidget(), pattern.GetPattern());
}

void ALayer::SetPen(const APenHandle& pen)
{
    DRAW_SetPen(GetToolkitWidget(), pen.GetPen());
}

void ALayer::SetFont(const AFontHandle& font)
{
    DRAW_SetFont(GetToolkitWidget(), font.GetFont());
}

void ALayer::Wait(int32_t ticks)
{
    EVENT_Wait(GetToolkitWidget(), ticks);
}

void ALayer::DrawText(const String& text, const AScreenRect& rect, int16_t alignment)
{
    AScreenRect16 box16;
    LogicalToToolkitRect(rect, &box16);
    RES_Box box = Box(box16);
    // The string is built from pointer and length, so it does not depend on a terminating null.
    DRAW_MultiLineText(GetToolkitWidget(), std::string(text.Data(), size_t(text.Length())), &box, alignment);
}

// Measures text by the port's font, or by another one set only for the measurement. The result
// stays in port units and is not converted to logical ones.
AScreenPoint ALayer::GetTextExtent(const String& text, const AFontHandle* font)
{
    RES_Obj port = GetToolkitWidget();
    const std::string line(text.Data(), size_t(text.Length()));
    int16_t width = 0;
    int16_t height = 0;
    if (font == nullptr) {
        DRAW_QueryMultiLineTextExt(port, line, &width, &height);
        return AScreenPoint{width, height};
    }
    // The port's font keeps a share of its own while the other one is set.
    RES_Obj saved = DRAW_GetFont(port);
    if (saved != nullptr)
        RES_Use(saved);
    DRAW_SetFont(port, font->GetFont());
    DRAW_QueryMultiLineTextExt(port, line, &width, &height);
    // The former font is set back before the share taken above is released, so it is still held
    // when the port receives it.
    DRAW_SetFont(port, saved);
    if (saved != nullptr)
        RES_Release(saved);
    return AScreenPoint{width, height};
}

void ALayer::FlushEvents()
{
    EVENT_Update();
}

void ALayer::DrawOutline() {}

void ALayer::Draw()
{
    // A layer that is not the root goes straight to the base drawing and touches neither the
    // document's mark nor the logical origin.
    if (!fIsRoot) {
        ALayerView::Draw();
        return;
    }
    ALayerDocument* document = GetLayerDocument();
    if (document != nullptr)
        document->SetDrawingComplete(1);
    if (PRINT_IsPrinting()) {
        // A printed page starts at the drawing's corner; the origin comes back however
        // the drawing ends.
        const AScreenPoint saved = GetLogicalOrigin();
        SetLogicalOrigin(AScreenPoint{0, 0});
        try {
            ALayerView::Draw();
        } catch (...) {
            SetLogicalOrigin(saved);
            throw;
        }
        SetLogicalOrigin(saved);
    } else {
        ALayerView::Draw();
    }
    if (document != nullptr)
        document->SetDrawingComplete(1);
}

void ALayer::DrawOverlay()
{
    if (IsActive())
        DrawOutline();
}

int32_t ALayer::MouseDown(const AScreenPoint& point)
{
    // The tools get the press only when the layer is active, a handler exists for 255 and the
    // first button is reported down; otherwise the base class handles it.
    if (!IsActive() || GetHandler(255) == nullptr || !(EVENT_GetKbMods() & EVENT_BUTTON1))
        return ALayerView::MouseDown(point);
    AScreenPoint logical;
    ToolkitToLogical(AScreenPoint16{int16_t(point.x), int16_t(point.y)}, &logical);
    // IsDrag holds on here until the gesture is decided, so exactly one of Drag and Click can
    // follow. Both receive the point of the press, not where the pointer ended. A missing tool for
    // the decided gesture gives 0 without falling back to the base class.
    if (IsDrag(logical)) {
        ATool* tool = GetHandler(2);
        return tool != nullptr ? tool->Drag(logical) : 0;
    }
    ATool* tool = GetHandler(1);
    return tool != nullptr ? tool->Click(logical) : 0;
}

int32_t ALayer::MouseDoubleClick(const AScreenPoint& point)
{
    // With no tool for double clicks the event falls through to the base class, unlike a press
    // whose gesture has no tool.
    ATool* tool = IsActive() ? GetHandler(4) : nullptr;
    if (tool == nullptr || !(EVENT_GetKbMods() & EVENT_BUTTON1))
        return ALayerView::MouseDoubleClick(point);
    AScreenPoint logical;
    ToolkitToLogical(AScreenPoint16{int16_t(point.x), int16_t(point.y)}, &logical);
    return tool->DoubleClick(logical);
}

// Follows the pointer in its own loop until it has moved far enough or EVENT_TrackDown returns
// zero, which makes the press a click. The point must be in logical coordinates, as the pointer is
// converted to them before comparing.
int32_t ALayer::IsDrag(const AScreenPoint& point)
{
    RES_Obj port = GetToolkitWidget();
    EVENT_SetDefTrackDelay();
    EVENT_TrackDownBegin(port);
    int32_t drag = 0;
    // The loop ends only through its condition, so EVENT_TrackDownEnd below closes what
    // EVENT_TrackDownBegin opened.
    while (!drag && EVENT_TrackDown(port)) {
        int16_t x = 0;
        int16_t y = 0;
        EVENT_QueryWgtLoc(port, &x, &y);
        AScreenPoint now;
        ToolkitToLogical(AScreenPoint16{x, y}, &now);
        // Widened to 64 bits so that the difference of two distant coordinates cannot overflow.
        const int64_t dx = std::llabs(int64_t(now.x) - point.x);
        const int64_t dy = std::llabs(int64_t(now.y) - point.y);
        // The larger of the two offsets decides, not the diagonal: from 100, 100 a pointer at 104,
        // 104 gives 4 and tracking goes on, while 105, 100 gives 5 and is a drag.
        drag = std::max(dx, dy) >= kClickDistance ? 1 : 0;
    }
    EVENT_TrackDownEnd(port);
    return drag;
}

void ALayer::TrackPointMoved(int32_t, const AScreenPoint&, const AScreenPoint&, AScreenPoint* current, int32_t)
{
    // The tracking loop takes the pointer's movements: the position fields follow it here.
    if (current != nullptr && IsActive())
        ShowPosition(*current);
    // The position has been shown by now, so it follows the pointer even when no tool is ready to
    // set the cursor.
    ATool* tool = GetHandler(8);
    if (tool == nullptr || !tool->IsReady() || current == nullptr)
        return;
    // Without a tracker the tool may set the cursor freely; an existing tracker can hold it back.
    if (fTracker == nullptr || fTracker->AllowsCursorUpdate())
        tool->AdjustCursor(*current);
}
