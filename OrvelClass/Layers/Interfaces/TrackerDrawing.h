#pragma once
// Drawing of the mouse trackers on a layer, in the layer's logical
// coordinates: the fixed trace in the standard foreground colour, and the
// lines and rectangles of the feedback in the drawing state already set.

#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenRect.h"

class ALayer;
class ATracker;

// Standard foreground on transparent, solid pen, empty pattern.
void SetTraceStyle(ALayer* layer);
void DrawLayerLine(ALayer* layer, const AScreenPoint& from, const AScreenPoint& to);
void DrawLayerRect(ALayer* layer, const AScreenRect& rect);
// An open polyline through the points; nothing for fewer than two.
void DrawLayerPolyline(ALayer* layer, const AScreenPoint* points, int32_t count);
// The tracker's whole trace, clipped to a rectangle the layer redrew.
void RedrawTraceIn(ATracker* tracker, ALayer* layer, const AScreenRect& rect);
// Whether two rectangles share a pixel.
bool RectsOverlap(const AScreenRect& a, const AScreenRect& b);
