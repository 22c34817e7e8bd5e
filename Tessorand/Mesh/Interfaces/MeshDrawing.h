#pragma once
// Small rules the drawn mesh, its nodes and its elements share while drawing.
#include <cstdint>

#include "AScreenRect.h"

class ALayerView;

// Uniting boxes: an empty current box is replaced, an empty other box ignored.
void UniteMeshBox(AScreenRect& into, const AScreenRect& other);
// The box grown by n pixels on every side.
AScreenRect GrowMeshBox(const AScreenRect& box, int32_t n);
// Items of an inactive layer look unselected.
bool IsMeshViewDimmed(ALayerView* view);
// A pending Ctrl-C is taken and only clears the document's drawing-complete
// flag: the drawing goes on. Answers whether there was one.
bool TakeMeshDrawingBreak(ALayerView* view);
