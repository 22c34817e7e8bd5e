/*
 * Draws lines, shapes, text and icons on a toolkit widget after turning screen coordinates into
 * the toolkit's 16-bit ones. Methods that take AScreenPoint or AScreenRect convert through
 * ToToolkit or ToolkitBox, while those that take DrawPoint pass it on as it is, so their callers
 * must have converted it already. FirstToToolkit looks up the layer's offset once and keeps it in
 * shift_ for later points. Colours, pattern, pen and font are set on the widget itself and stay in
 * force for the drawing calls that follow.
 */
#include "AMeshCanvas.h"

#include <algorithm>

#include "ADrawState.h"
#include "ALayer.h"
#include "COLOR.h"
#include "AScreenPoint16.h"
#include "DRAW.h"

namespace {

// Limits a size instead of letting it wrap: 40000 becomes 32767 and -5 becomes 0.
int16_t Size16(int32_t v)
{
    return int16_t(std::clamp<int32_t>(v, 0, INT16_MAX));
}

} // namespace

AMeshCanvas::AMeshCanvas(ALayerView* view, RES_Obj widget) : layer_(dynamic_cast<ALayer*>(view)), widget_(widget)
{
    // The caller's widget wins over the view's own. A view that is not an ALayer leaves layer_
    // null, and its points are then cut to 16 bits but not shifted.
    if (widget_ == nullptr && view != nullptr)
        widget_ = view->GetToolkitWidget();
}

void AMeshCanvas::SetColors(RES_Obj first, RES_Obj second)
{
    DRAW_SetColors(widget_, first, second);
}

void AMeshCanvas::SetPattern(RES_Obj pattern)
{
    DRAW_SetPattern(widget_, pattern);
}

void AMeshCanvas::SetPen(RES_Obj pen)
{
    DRAW_SetPen(widget_, pen);
}

void AMeshCanvas::SetFont(RES_Obj font)
{
    DRAW_SetFont(widget_, font);
}

DrawPoint AMeshCanvas::FirstToToolkit(const AScreenPoint& point) const
{
    AScreenPoint cut{Cut16(point.x), Cut16(point.y)};
    if (layer_ == nullptr)
        return DrawPoint{int16_t(cut.x), int16_t(cut.y)};
    // Each level of the view's tree adds its offset to a 16-bit point, which wraps: the sum is
    // the point plus the origin's conversion, wrapped once.
    if (!shiftKnown_) {
        AScreenPoint16 origin;
        layer_->LogicalToToolkit(AScreenPoint{0, 0}, &origin);
        shift_ = DrawPoint{origin.x, origin.y};
        shiftKnown_ = true;
    }
    // The sum is made in int and then narrowed: 32000 plus a shift of 1000 gives 33000, which
    // wraps to -32536.
    return DrawPoint{int16_t(cut.x + shift_.x), int16_t(cut.y + shift_.y)};
}

RES_Box AMeshCanvas::ToolkitBox(const AScreenRect& rect) const
{
    DrawPoint corner = ToToolkit(AScreenPoint{rect.x, rect.y});
    return RES_Box{corner.x, corner.y, Size16(rect.width), Size16(rect.height)};
}

void AMeshCanvas::Line(const AScreenPoint& from, const AScreenPoint& to)
{
    DrawPoint a = ToToolkit(from);
    DrawPoint b = ToToolkit(to);
    DRAW_Line(widget_, a.x, a.y, b.x, b.y);
}

void AMeshCanvas::Line(DrawPoint from, DrawPoint to)
{
    DRAW_Line(widget_, from.x, from.y, to.x, to.y);
}

void AMeshCanvas::Lines(const std::vector<DrawPoint>& ends)
{
    // Two points make one segment, so an odd last point is dropped: 5 points draw 2 segments.
    if (ends.size() >= 2)
        DRAW_Lines(widget_, ends.data(), int32_t(ends.size() / 2));
}

bool AMeshCanvas::RedrawKeepsPixels() const
{
    // An inverting colour drawn twice over the same pixels would undo itself.
    return !COLOR_IsInverting(DRAW_GetOnColor(widget_));
}

void AMeshCanvas::Polygon(const std::vector<DrawPoint>& points)
{
    if (points.size() >= 2)
        DRAW_Polygon(widget_, points.data(), int32_t(points.size()), DRAW_POLY_FILL);
}

void AMeshCanvas::Triangle(const AScreenPoint& a, const AScreenPoint& b, const AScreenPoint& c)
{
    const DrawPoint points[] = {ToToolkit(a), ToToolkit(b), ToToolkit(c)};
    DRAW_Polygon(widget_, points, 3, DRAW_POLY_FILL_FRAME);
}

void AMeshCanvas::Rect(const AScreenRect& rect)
{
    RES_Box box = ToolkitBox(rect);
    DRAW_Rect(widget_, &box);
}

void AMeshCanvas::Text(const std::string& text, const AScreenRect& box, int16_t flags)
{
    RES_Box toolkit = ToolkitBox(box);
    DRAW_MultiLineText(widget_, text, &toolkit, flags);
}

void AMeshCanvas::Icon(RES_Obj icon, const AScreenRect& box, bool frame)
{
    // The frame stands 2 units outside the box on each side: 10,10 sized 16 by 16 becomes 8,8
    // sized 20 by 20.
    if (frame)
        Rect(AScreenRect{box.x - 2, box.y - 2, box.width + 4, box.height + 4});
    RES_Box corner = ToolkitBox(AScreenRect{box.x, box.y, 0, 0});
    DRAW_Icon(widget_, &corner, icon);
}

void AMeshCanvas::Marker(const AScreenPoint& point, int32_t size)
{
    // Halving drops the remainder, so size 5 starts 2 before the point and keeps it in the middle.
    RES_Box box = ToolkitBox(AScreenRect{point.x - size / 2, point.y - size / 2, size, size});
    DRAW_Ellipse(widget_, &box);
}

void AMeshCanvas::TextExtent(ALayerView* view, RES_Obj font, const std::string& text, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    RES_Obj widget = view != nullptr ? view->GetToolkitWidget() : nullptr;
    if (widget == nullptr)
        return;
    // Measuring needs the font set on the widget, so the draw state is saved first and put back
    // afterwards.
    ADrawState saved(view);
    DRAW_SetFont(widget, font);
    int16_t w = 0;
    int16_t h = 0;
    DRAW_QueryMultiLineTextExt(widget, text, &w, &h);
    saved.Restore(view);
    *width = w;
    *height = h;
}
