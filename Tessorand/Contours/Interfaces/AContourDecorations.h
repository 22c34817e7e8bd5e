// Where a drawn contour's label and icon go, from the screen positions of its
// first two vertices (the first alone for a one-point contour), and how the
// values dialog's "Icons" combo maps to icon numbers. Halvings truncate
// toward zero, as the integer arithmetic of the screen demands.
#pragma once

#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenRect.h"

namespace AContourDecorations {

// The label of text extent (w, h); it moves below the middle when an icon
// sits above it.
AScreenRect LabelRect(const AScreenPoint& first, const AScreenPoint& second, bool onePoint, int32_t w, int32_t h,
                      bool hasIcon);
// The icon of image size (w, h); empty without an image (w or h below 1).
AScreenRect IconRect(const AScreenPoint& first, const AScreenPoint& second, bool onePoint, int32_t w, int32_t h,
                     bool labelShown);

// The union of two screen rectangles: one of width or height 0 gives way
// to the other, and one below 1 in width or height is left out.
AScreenRect Join(const AScreenRect& into, const AScreenRect& other);

// Icons 1 to 11 at indexes 0 to 10; no icon at index 11, which removes it.
int16_t ComboIndexOfIcon(int32_t icon);
int32_t IconOfComboIndex(int32_t index);

} // namespace AContourDecorations
