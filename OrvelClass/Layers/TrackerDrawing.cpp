/*
 * Converts a tracker's logical coordinates to the toolkit's 16-bit ones and draws on the layer's
 * widget. The line, rectangle and polyline calls set no style, so SetTraceStyle or other drawing
 * state must come first. RedrawTraceIn wraps a tracker's own DrawTrace in a clip.
 */
#include "TrackerDrawing.h"

#include <vector>

#include "AColorHandle.h"
#include "ALayer.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "ATracker.h"
#include "COLOR.h"
#include "DRAW.h"

void SetTraceStyle(ALayer* layer)
{
    RES_Obj widget = layer->GetToolkitWidget();
    DRAW_SetColors(widget, StandardForeColor().GetObject(), COLOR_Transparent());
    DRAW_SetPen(widget, APenHandle::Solid().GetObject());
    DRAW_SetPattern(widget, APatternHandle::Empty().GetObject());
}

void DrawLayerLine(ALayer* layer, const AScreenPoint& from, const AScreenPoint& to)
{
    AScreenPoint16 a;
    AScreenPoint16 b;
    layer->LogicalToToolkit(from, &a);
    layer->LogicalToToolkit(to, &b);
    DRAW_Line(layer->GetToolkitWidget(), a.x, a.y, b.x, b.y);
}

void DrawLayerRect(ALayer* layer, const AScreenRect& rect)
{
    AScreenRect16 box;
    layer->LogicalToToolkitRect(rect, &box);
    RES_Box toolkit{box.x, box.y, box.width, box.height};
    DRAW_Rect(layer->GetToolkitWidget(), &toolkit);
}

void DrawLayerPolyline(ALayer* layer, const AScreenPoint* points, int32_t count)
{
    if (count < 2)
        return;
    // The toolkit takes its own point type, so the points are converted into a temporary array.
    std::vector<DrawPoint> toolkit(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        AScreenPoint16 point;
        layer->LogicalToToolkit(points[i], &point);
        toolkit[size_t(i)] = DrawPoint{point.x, point.y};
    }
    DRAW_Polygon(layer->GetToolkitWidget(), toolkit.data(), count, DRAW_POLY_OPEN);
}

void RedrawTraceIn(ATracker* tracker, ALayer* layer, const AScreenRect& rect)
{
    AScreenRect16 box;
    layer->LogicalToToolkitRect(rect, &box);
    RES_Box toolkit{box.x, box.y, box.width, box.height};
    RES_Obj widget = layer->GetToolkitWidget();
    // With no clip set there is nothing to draw and no DRAW_ClipEnd to pair with it.
    if (!DRAW_ClipRect(widget, &toolkit))
        return;
    tracker->DrawTrace(layer);
    DRAW_ClipEnd(widget);
}

bool RectsOverlap(const AScreenRect& a, const AScreenRect& b)
{
    // Edges that only touch do not overlap: x 0 with width 10 against x 10 fails at 10 < 10. The
    // sums are 64-bit so that far coordinates cannot overflow.
    return int64_t(a.x) < int64_t(b.x) + b.width && int64_t(b.x) < int64_t(a.x) + a.width &&
           int64_t(a.y) < int64_t(b.y) + b.height && int64_t(b.y) < int64_t(a.y) + a.height;
}
