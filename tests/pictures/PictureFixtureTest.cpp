/*
 * Checks that the fixture's scale maps a world point to the equal pixel and that a drawn polygon
 * reaches the recorder.
 */
#include "PictureFixture.h"

#include "APictPolygon.h"

TEST_F(PictureTest, OneWorldUnitIsOnePixel)
{
    EXPECT_EQ(layer->WorldToScreen(APoint(10, 20)), (AScreenPoint{10, 20}));
    EXPECT_DOUBLE_EQ(Tolerance(), 6.0);
    APictPolygon polygon(Points({APoint(10, 10), APoint(20, 10)}));
    polygon.Draw(layer, 0);
    auto polys = Calls("DRAW_Polygon");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points.size(), 2u);
}
