#pragma once
// Drawing of picture objects on their layer's toolkit widget, in the layer's
// logical pixels: each call converts its coordinates with the layer and
// draws with the widget's current context. Nothing is drawn without a widget.

#include <cstdint>
#include <vector>

#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "IMAGE.h"
#include "RES.h"
#include "String.h"

class ALayer;

namespace pictdraw {

void Line(ALayer* layer, const AScreenPoint& from, const AScreenPoint& to);
// Outline and inside with the current pen and pattern.
void Rect(ALayer* layer, const AScreenRect& rect);
// An open polyline through the points; fewer than two draw nothing.
void Polygon(ALayer* layer, const std::vector<AScreenPoint>& points);
// A point for size 1, else the ellipse inscribed in the square of that side
// centred on the point.
void Marker(ALayer* layer, const AScreenPoint& centre, int32_t size);
// Several lines of text in the box, with the toolkit's alignment code.
void Text(ALayer* layer, const String& text, const AScreenRect& box, int16_t align);
// Width and height of the text in the widget's current font; 0 without a widget.
AScreenPoint TextExtent(ALayer* layer, const String& text);
// The colours of both ends set to the standard foreground, the fill to the
// stock cross hatch: the look of selection handles.
void SetHandleStyle(ALayer* layer);
// The part of the image (pixels) stretched into the box, mirrored by the
// IMAGE_MIRROR_ bits, on the standard colours.
void Image(ALayer* layer, IMAGE_Obj image, const RES_Box& part, const AScreenRect& box, int32_t mirror);

} // namespace pictdraw
