// Label and icon rectangles of drawn contours, and the icon combo's indexes.
#include <gtest/gtest.h>

#include "AContourDecorations.h"

using namespace AContourDecorations;

namespace {

struct Rect {
    int32_t x, y, w, h;
};

// Each side is checked on its own, so a failure reports every side that is wrong.
void ExpectRect(const AScreenRect& r, const Rect& expected)
{
    EXPECT_EQ(r.x, expected.x);
    EXPECT_EQ(r.y, expected.y);
    EXPECT_EQ(r.width, expected.w);
    EXPECT_EQ(r.height, expected.h);
}

} // namespace

// Odd sums and negative positions show the truncation toward zero.
TEST(ContourDecorationsTest, LabelAndIconRectangles)
{
    struct Case {
        const char* name;
        AScreenPoint first, second;
        bool onePoint;
        int32_t w, h;
        bool other; // an icon for the label, a shown label for the icon
        Rect label, icon;
    };
    // A label is 2 wider and 2 higher than its text, an icon 6 wider and 2 higher. On a line both
    // are centred on the middle; when the other is shown as well, the label moves down by 8 and
    // the icon up by 8, as 20 becomes 28 and 12. One-point contours do not shift. For the negative
    // line the x sum is -41, halved to -20, and half of the width 12 less gives -26.
    const Case cases[] = {
        {"one point", {100, 50}, {0, 0}, true, 31, 12, false, {84, 56, 33, 14}, {83, 30, 37, 14}},
        {"one point with the other", {100, 50}, {0, 0}, true, 31, 12, true, {84, 56, 33, 14}, {83, 30, 37, 14}},
        {"line", {10, 20}, {41, 31}, false, 15, 9, false, {17, 20, 17, 11}, {15, 20, 21, 11}},
        {"line with the other", {10, 20}, {41, 31}, false, 15, 9, true, {17, 28, 17, 11}, {15, 12, 21, 11}},
        {"negative positions", {-31, -20}, {-10, -7}, false, 10, 8, false, {-26, -18, 12, 10}, {-28, -18, 16, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(LabelRect(c.first, c.second, c.onePoint, c.w, c.h, c.other), c.label);
        ExpectRect(IconRect(c.first, c.second, c.onePoint, c.w, c.h, c.other), c.icon);
    }
    // A width of 0 gives an empty rectangle at the origin, whatever the height and the position.
    ExpectRect(IconRect({5, 5}, {9, 9}, false, 0, 12, true), {0, 0, 0, 0});
}

TEST(ContourDecorationsTest, IconComboIndexes)
{
    // Icons 1 to 11 take the indexes 0 to 10, and icon 0, no icon, comes last at index 11. The two
    // functions must stay each other's inverse.
    EXPECT_EQ(ComboIndexOfIcon(1), 0);
    EXPECT_EQ(ComboIndexOfIcon(11), 10);
    EXPECT_EQ(ComboIndexOfIcon(0), 11);
    EXPECT_EQ(IconOfComboIndex(10), 11);
    EXPECT_EQ(IconOfComboIndex(0), 1);
    EXPECT_EQ(IconOfComboIndex(11), 0);
}
