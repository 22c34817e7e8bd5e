// The drawing rectangle that an import or paste of objects outside it asks for.
#include <gtest/gtest.h>

#include "ALayer.h"

namespace {

TEST(ImportExtent, SetDrawingSizeKeepsALargerSizeCentredAndTakesTheWidenedExtentOtherwise)
{
    struct Case {
        ARect drawing, objects;
        bool setSize;
        double x, y, width, height;
    } cases[] = {
        // Objects 10 wide in a drawing 30 wide: the width stays, centred on the widened 11.
        {ARect(0, 0, 30, 20.5), ARect(100, 50, 110, 60), true, 105 - 15, 55 - 10.25, 30, 20.5},
        // Objects 40 wide: the drawing becomes 44 wide, starting 2 before them.
        {ARect(0, 0, 30, 20.5), ARect(100, 50, 140, 90), true, 98, 48, 44, 44},
        // Extending: the union with the widened extent.
        {ARect(0, 0, 30, 20.5), ARect(100, 50, 110, 60), false, 0, 0, 110.5, 60.5},
    };
    for (const Case& c : cases) {
        ARect r = ALayer::ExtendedDrawingRect(c.drawing, c.objects, c.setSize);
        EXPECT_DOUBLE_EQ(r.GetX(), c.x);
        EXPECT_DOUBLE_EQ(r.GetY(), c.y);
        EXPECT_DOUBLE_EQ(r.GetWidth(), c.width);
        EXPECT_DOUBLE_EQ(r.GetHeight(), c.height);
    }
}

} // namespace
