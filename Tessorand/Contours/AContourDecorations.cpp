/*
 * Computes the screen rectangles of a contour's label and icon, and converts between icon numbers
 * and combo box indexes. Both rectangles are placed around the midpoint of two points, or below
 * and above a single point. When both are shown, each shifts to leave room for the other.
 */
#include "AContourDecorations.h"

#include <algorithm>

namespace AContourDecorations {

namespace {

constexpr int32_t kNoIconIndex = 11;
constexpr int32_t kLastIcon = 11;

} // namespace

AScreenRect LabelRect(const AScreenPoint& first, const AScreenPoint& second, bool onePoint, int32_t w, int32_t h,
                      bool hasIcon)
{
    AScreenRect rect;
    if (onePoint) {
        // With first.x 100 and w 20 this gives 89, and the width of 22 leaves one pixel on each
        // side of the text.
        rect.x = first.x - w / 2 - 1;
        rect.y = first.y + 6;
    } else {
        rect.x = (first.x + second.x - w) / 2 - 1;
        rect.y = hasIcon ? (first.y + second.y) / 2 + 3 : (first.y + second.y - h) / 2 - 1;
    }
    rect.width = w + 2;
    rect.height = h + 2;
    return rect;
}

AScreenRect IconRect(const AScreenPoint& first, const AScreenPoint& second, bool onePoint, int32_t w, int32_t h,
                     bool labelShown)
{
    if (w < 1 || h < 1)
        return AScreenRect();
    const int32_t width = w + 2;
    const int32_t height = h;
    AScreenRect rect;
    if (onePoint) {
        rect.x = first.x - width / 2 - 1;
        rect.y = first.y - height - 8;
    } else {
        rect.x = (first.x + second.x - width) / 2 - 2;
        // With the midpoint at 50 and h 16 the icon runs from 30 to 48, and the label below starts
        // at 53, so they do not overlap.
        rect.y = labelShown ? (first.y + second.y) / 2 - height - 4 : (first.y + second.y - height) / 2 - 1;
    }
    rect.width = width + 4;
    rect.height = height + 2;
    return rect;
}

AScreenRect Join(const AScreenRect& into, const AScreenRect& other)
{
    if (other.width < 1 || other.height < 1)
        return into;
    // An empty start takes the other rectangle whole; otherwise its position would stretch the
    // union.
    if (into.width == 0 || into.height == 0)
        return other;
    const int32_t x = std::min(into.x, other.x);
    const int32_t y = std::min(into.y, other.y);
    const int32_t right = std::max(into.x + into.width, other.x + other.width);
    const int32_t bottom = std::max(into.y + into.height, other.y + other.height);
    return AScreenRect{x, y, right - x, bottom - y};
}

int16_t ComboIndexOfIcon(int32_t icon)
{
    // Icons 1 to 11 take indexes 0 to 10, and any other number takes 11, which IconOfComboIndex
    // turns back into 0.
    return int16_t(icon >= 1 && icon <= kLastIcon ? icon - 1 : kNoIconIndex);
}

int32_t IconOfComboIndex(int32_t index)
{
    return index == kNoIconIndex ? 0 : index + 1;
}

} // namespace AContourDecorations
