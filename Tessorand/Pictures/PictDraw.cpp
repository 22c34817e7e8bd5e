/*
 * Turns logical layer coordinates into toolkit draw calls. Each public function first asks the
 * layer for its widget and gives up without one; those that draw then convert their points or box
 * through the layer and pass them to the matching DRAW_ call. Nothing is kept between calls, so
 * pen, pattern, font and colours are whatever the widget holds at that moment. The handle style
 * and the image call change the widget's colours and do not put the earlier ones back.
 */
#include "PictDraw.h"

#include <string>

#include "AColorHandle.h"
#include "ALayer.h"
#include "APatternHandle.h"
#include "DRAW.h"

namespace pictdraw {

namespace {

RES_Box ToolkitBox(ALayer* layer, const AScreenRect& rect)
{
    AScreenRect16 r;
    layer->LogicalToToolkitRect(rect, &r);
    RES_Box box;
    box.x = r.x;
    box.y = r.y;
    box.w = r.width;
    box.h = r.height;
    return box;
}

AScreenPoint16 ToolkitPoint(ALayer* layer, const AScreenPoint& point)
{
    AScreenPoint16 p;
    layer->LogicalToToolkit(point, &p);
    return p;
}

// Copies by length, not up to a terminator, so a zero character inside the text does not cut it
// short here.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

} // namespace

void Line(ALayer* layer, const AScreenPoint& from, const AScreenPoint& to)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget)
        return;
    AScreenPoint16 a = ToolkitPoint(layer, from);
    AScreenPoint16 b = ToolkitPoint(layer, to);
    DRAW_Line(widget, a.x, a.y, b.x, b.y);
}

void Rect(ALayer* layer, const AScreenRect& rect)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget)
        return;
    RES_Box box = ToolkitBox(layer, rect);
    DRAW_Rect(widget, &box);
}

void Polygon(ALayer* layer, const std::vector<AScreenPoint>& points)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget || points.size() < 2)
        return;
    std::vector<DrawPoint> toolkit;
    toolkit.reserve(points.size());
    for (const AScreenPoint& p : points) {
        AScreenPoint16 q = ToolkitPoint(layer, p);
        toolkit.push_back(DrawPoint{q.x, q.y});
    }
    // The open form does not join the last point to the first, so a closed outline must repeat its
    // first point.
    DRAW_Polygon(widget, toolkit.data(), int32_t(toolkit.size()), DRAW_POLY_OPEN);
}

void Marker(ALayer* layer, const AScreenPoint& centre, int32_t size)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget || size <= 0)
        return;
    if (size == 1) {
        // A line from the point to itself makes the mark for size 1.
        Line(layer, centre, centre);
        return;
    }
    // Integer halving: around x = 10, size 4 gives a box from 8 with width 4, and size 5 also
    // starts at 8 but has width 5.
    const int32_t half = size / 2;
    RES_Box box = ToolkitBox(layer, AScreenRect{centre.x - half, centre.y - half, size, size});
    DRAW_Ellipse(widget, &box);
}

void Text(ALayer* layer, const String& text, const AScreenRect& box, int16_t align)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget)
        return;
    RES_Box toolkit = ToolkitBox(layer, box);
    DRAW_MultiLineText(widget, Std(text), &toolkit, align);
}

AScreenPoint TextExtent(ALayer* layer, const String& text)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget)
        return AScreenPoint{};
    int16_t width = 0;
    int16_t height = 0;
    DRAW_QueryMultiLineTextExt(widget, Std(text), &width, &height);
    return AScreenPoint{width, height};
}

void SetHandleStyle(ALayer* layer)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget)
        return;
    AColorHandle fore = StandardForeColor();
    DRAW_SetColors(widget, fore.GetColor(), fore.GetColor());
    DRAW_SetPattern(widget, APatternHandle::Stock4().GetPattern());
}

} // namespace pictdraw

namespace pictdraw {

void Image(ALayer* layer, IMAGE_Obj image, const RES_Box& part, const AScreenRect& box, int32_t mirror)
{
    RES_Obj widget = layer->GetToolkitWidget();
    if (!widget || !image)
        return;
    // Set on every call, because SetHandleStyle may have left both colours the same on this
    // widget.
    DRAW_SetColors(widget, StandardForeColor().GetObject(), StandardBackColor().GetObject());
    RES_Box target = ToolkitBox(layer, box);
    DRAW_Image(widget, image, &part, &target, mirror);
}

} // namespace pictdraw
