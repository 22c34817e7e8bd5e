// Shapes on a layer of one pixel per world unit: hit tests on and beside
// their edges, arc bounds and segments, and what they draw.
#include <cmath>

#include "AChart.h"
#include "APictArc.h"
#include "APictChart.h"
#include "APictCircle.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "PictureFixture.h"

namespace {

// A base object with a fixed screen rectangle.
class FixedObject : public APictObject {
public:
    // The rectangle is a position and a size, so it covers the pixels 10 to 29 across and 10 to 19
    // down. Everything else about the object is the base class's own behaviour, which is what the
    // tests want to see.
    void GetHitBounds(ALayerView*, AScreenRect* out) override { *out = AScreenRect{10, 10, 20, 10}; }
};

// With one pixel per world unit the rounded world point serves as the screen point. Rounding can
// merge neighbours: y 56 and y 56.01 give the same pixel, so only the exact world point passed
// beside it tells them apart.
AScreenPoint Screen(const APoint& p)
{
    return AScreenPoint{int32_t(std::lround(p.x)), int32_t(std::lround(p.y))};
}

RES_Box Box(int16_t x, int16_t y, int16_t w, int16_t h)
{
    RES_Box b;
    b.x = x;
    b.y = y;
    b.w = w;
    b.h = h;
    return b;
}

// Only the four fields that Box fills in are compared.
bool SameBox(const RES_Box& a, const RES_Box& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

TEST_F(PictureTest, HitTestsOnAndBesideTheEdges)
{
    FixedObject base;
    APictPolygon line(Points({APoint(10, 50), APoint(110, 50)}));
    APictPolygon empty;
    APictCircle circle(APoint(200, 150), 20);
    APictChart chart(ARect(50, 50, 100, 80), A_NEW AChart);
    // An end below the start means the arc runs on through 0, so 350 to 10 covers 20 degrees and
    // not 340. The next arc describes the same stretch as 350 to 370 and must give the same
    // answers.
    APictArc through0(APoint(200, 150), 50, 350, 10);
    APictArc past360(APoint(200, 150), 50, 350, 370);
    // Equal angles stand for the whole circle, not for an arc of no length.
    APictArc fullTurn(APoint(200, 150), 50, 30, 30);
    APictArc negative(APoint(200, 150), 50, -90, 90);
    const double tol = Tolerance();
    // Gives the point at that angle on the circle of radius 50 around 200, 150, which all four
    // arcs share.
    auto at = [](double degrees) {
        const double t = degrees * 3.14159265358979323846 / 180;
        return APoint(200 + 50 * std::cos(t), 150 + 50 * std::sin(t));
    };
    // The edge rows work out for a tolerance of 6. The line at y 50 is hit at 56 but not at 56.01,
    // the circle's right edge at 220 reaches to 226, and the chart's left edge at 50 reaches to
    // 44. A circle answers only near its edge, so its centre misses. The fixed object is not grown
    // at all, and its right and bottom edges are already outside.
    const struct {
        APictObject* object;
        APoint point;
        bool hit;
        const char* what;
    } cases[] = {
        {&base, APoint(10, 10), true, "left top corner"},
        {&base, APoint(29, 19), true, "last pixel inside"},
        {&base, APoint(30, 15), false, "right edge"},
        {&base, APoint(15, 20), false, "bottom edge"},
        {&line, APoint(60, 56), true, "tolerance away"},
        {&line, APoint(60, 56.01), false, "beyond the tolerance"},
        {&line, APoint(116, 50), true, "beyond the end point"},
        {&empty, APoint(0, 0), false, "no points"},
        {&circle, APoint(226, 150), true, "outside by the tolerance"},
        {&circle, APoint(226.5, 150), false, "outside beyond it"},
        {&circle, APoint(200, 150), false, "centre"},
        {&chart, APoint(44, 50), true, "left edge grown"},
        {&chart, APoint(43.9, 50), false, "beyond the grown edge"},
        {&chart, APoint(106, 86), true, "far corner grown"},
        {&through0, at(0), true, "350 to 10 at 0"},
        {&through0, at(355), true, "350 to 10 at 355"},
        {&through0, at(180), false, "350 to 10 at 180"},
        {&through0, at(20), false, "350 to 10 at 20"},
        {&past360, at(5), true, "350 to 370 at 5"},
        {&past360, at(355), true, "350 to 370 at 355"},
        {&past360, at(90), false, "350 to 370 at 90"},
        {&fullTurn, at(200), true, "a full turn"},
        {&negative, at(0), true, "-90 to 90 at 0"},
        {&negative, at(180), false, "-90 to 90 at 180"},
    };
    // Each row passes the same place twice, as a pixel and as a world point, just as a real click
    // would.
    for (const auto& c : cases)
        EXPECT_EQ(c.object->HitTest(layer, Screen(c.point), c.point, tol), c.hit) << c.what;
}

// The bounds come from the two end points, widened to the full radius wherever the arc crosses an
// axis direction.
TEST_F(PictureTest, ArcBoundsPassTheAxesTheArcPasses)
{
    // The ends at 350 and 10 degrees lie about 9.848 to the right of the centre and 1.736 below
    // and above it.
    const double r = 10, s10 = r * std::sin(10 * 3.14159265358979323846 / 180);
    const double c10 = r * std::cos(10 * 3.14159265358979323846 / 180);
    // From 350 to 10 only the direction of 0 is crossed, so x runs from 109.848 to 110 and y from
    // 98.264 to 101.736. From 90 to 270 the arc crosses 180, which pulls the left side out to 90
    // while the right side stays at the centre's 100.
    const struct {
        double start, end;
        double x1, y1, x2, y2;
    } cases[] = {
        {0, 90, 100, 100, 110, 110},
        {350, 10, 100 + c10, 100 - s10, 110, 100 + s10},
        {350, 370, 100 + c10, 100 - s10, 110, 100 + s10},
        {30, 30, 90, 90, 110, 110},
        {-90, 90, 100, 90, 110, 110},
        {90, 270, 90, 90, 100, 110},
    };
    for (const auto& c : cases) {
        APictArc arc(APoint(100, 100), r, c.start, c.end);
        ARect b;
        ASSERT_TRUE(arc.GetWorldBounds(&b));
        // The expected values come from sines and cosines, so a tiny difference is allowed.
        EXPECT_NEAR(b.GetX(), c.x1, 1e-9) << c.start << " to " << c.end;
        EXPECT_NEAR(b.GetY(), c.y1, 1e-9) << c.start << " to " << c.end;
        EXPECT_NEAR(b.GetMaxX(), c.x2, 1e-9) << c.start << " to " << c.end;
        EXPECT_NEAR(b.GetMaxY(), c.y2, 1e-9) << c.start << " to " << c.end;
    }
}

TEST_F(PictureTest, ArcsDrawSegmentsOfAboutFourDegrees)
{
    // 90 degrees at four each would be 22.5 and gives 22 segments. 2 degrees would be half a
    // segment and still gets one, 350 to 10 is 20 degrees and gets 5, and equal angles are a full
    // turn with 90.
    const struct {
        double start, end;
        size_t segments;
    } cases[] = {{0, 90, 22}, {10, 12, 1}, {350, 10, 5}, {30, 30, 90}};
    for (const auto& c : cases) {
        ClearDrawing();
        APictArc arc(APoint(200, 150), 50, c.start, c.end);
        arc.Draw(layer, 0);
        EXPECT_EQ(Calls("DRAW_Line").size(), c.segments) << c.start << " to " << c.end;
    }
    // A radius of 0 must leave no mark, neither a line nor an ellipse.
    ClearDrawing();
    APictArc none(APoint(200, 150), 0, 0, 90);
    APictCircle dot(APoint(200, 150), 0);
    none.Draw(layer, 0);
    dot.Draw(layer, 0);
    EXPECT_TRUE(Calls("DRAW_Line").empty());
    EXPECT_TRUE(Calls("DRAW_Ellipse").empty());
}

// Whatever the axis orientation, the arc is drawn where its world points
// are shown; its ends come at the mirrored angles on the screen.
TEST_F(PictureTest, ArcsFollowTheAxisOrientation)
{
    const double kPi = 3.14159265358979323846;
    // The offsets are in pixels from the centre, with y growing downwards. World 0 degrees is
    // drawn first in the first and last rows. Mirroring just one axis swaps the ends: with -2 and
    // 1 the drawing starts at the top, which is world 90, and finishes at the left, which is world
    // 0.
    const struct {
        int32_t x, y;
        int32_t firstDx, firstDy, lastDx, lastDy;
    } cases[] = {
        {2, 1, 50, 0, 0, -50},
        {-2, 1, 0, -50, -50, 0},
        {2, -1, 0, 50, 50, 0},
        {-2, -1, -50, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SetOrientation(c.x, c.y);
        ClearDrawing();
        APictArc arc(APoint(200, 150), 50, 0, 90);
        arc.Draw(layer, 0);
        auto lines = Calls("DRAW_Line");
        // The count is the same in all orientations, as mirroring does not change the angle
        // covered. It must hold before front and back are used.
        ASSERT_EQ(lines.size(), 22u);
        AScreenPoint centre = layer->WorldToScreen(APoint(200, 150));
        EXPECT_EQ(lines.front().points[0], (DrawPoint{int16_t(centre.x + c.firstDx), int16_t(centre.y + c.firstDy)}))
            << c.x << " " << c.y;
        EXPECT_EQ(lines.back().points[1], (DrawPoint{int16_t(centre.x + c.lastDx), int16_t(centre.y + c.lastDy)}))
            << c.x << " " << c.y;
        // The start of each segment is taken back to world coordinates, where it must lie on the
        // quarter from 0 to 90 degrees. At radius 50 one pixel is a little over one degree, hence
        // the slack of 2 degrees and 1.5 units.
        for (const DrawCall& line : lines) {
            APoint w = layer->ScreenToWorld(AScreenPoint{line.points[0].x, line.points[0].y});
            const double degrees = std::atan2(w.y - 150, w.x - 200) * 180 / kPi;
            EXPECT_NEAR(std::hypot(w.x - 200, w.y - 150), 50, 1.5);
            EXPECT_GE(degrees, -2.0) << c.x << " " << c.y;
            EXPECT_LE(degrees, 92.0) << c.x << " " << c.y;
        }
    }
}

TEST_F(PictureTest, PolygonsAndTheirHandles)
{
    // One point is drawn as a cross of two lines, two or more as a polygon. Up to two points have
    // a 4 by 4 handle centred on each, so 50, 60 gives a box at 48, 58. With three points the
    // handles move to the corners of the bounding box, whose far side lies one pixel beyond the
    // last point: 89 and 79 instead of 88 and 78.
    const struct {
        APointList points;
        size_t lines, polygons;
        std::vector<RES_Box> handles;
    } cases[] = {
        {Points({APoint(50, 60)}), 2, 0, {Box(48, 58, 4, 4)}},
        {Points({APoint(50, 60), APoint(70, 80)}), 0, 1, {Box(48, 58, 4, 4), Box(68, 78, 4, 4)}},
        {Points({APoint(50, 60), APoint(70, 80), APoint(90, 60)}),
         0,
         1,
         {Box(48, 58, 4, 4), Box(48, 79, 4, 4), Box(89, 58, 4, 4), Box(89, 79, 4, 4)}},
        {APointList(), 0, 0, {}},
    };
    for (const auto& c : cases) {
        APictPolygon polygon(c.points);
        polygon.Select(layer);
        // Handles appear only while the layer is active; the shape itself is drawn either way.
        for (int32_t active : {1, 0}) {
            layer->SetActive(active);
            ClearDrawing();
            polygon.Draw(layer, 0);
            EXPECT_EQ(Calls("DRAW_Line").size(), c.lines);
            EXPECT_EQ(Calls("DRAW_Polygon").size(), c.polygons);
            auto rects = Calls("DRAW_Rect");
            ASSERT_EQ(rects.size(), active ? c.handles.size() : 0u) << c.points.Count();
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_TRUE(SameBox(rects[i].box, c.handles[i])) << c.points.Count() << " handle " << i;
        }
    }
    // This polygon is not selected, so the drawing holds the cross alone: two strokes reaching 2
    // pixels to each side of the point.
    ClearDrawing();
    APictPolygon cross(Points({APoint(50, 60)}));
    cross.Draw(layer, 0);
    auto lines = Calls("DRAW_Line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<DrawPoint>{{48, 60}, {52, 60}}));
    EXPECT_EQ(lines[1].points, (std::vector<DrawPoint>{{50, 58}, {50, 62}}));
}

TEST_F(PictureTest, CirclesChartsAndTexts)
{
    // A circle too small for an ellipse becomes a line from a point to itself, so it still shows.
    // With radius 10 the ellipse box starts at 90, 90 and is 20 wide and high.
    APictCircle point(APoint(100, 100), 0.5);
    APictCircle round(APoint(100, 100), 10);
    point.Draw(layer, 0);
    round.Draw(layer, 0);
    auto lines = Calls("DRAW_Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<DrawPoint>{{100, 100}, {100, 100}}));
    auto ellipses = Calls("DRAW_Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_TRUE(SameBox(ellipses[0].box, Box(90, 90, 20, 20)));

    // A selected chart shows its handles and nothing of its own.
    ClearDrawing();
    APictChart chart(ARect(50, 50, 100, 80), A_NEW AChart);
    chart.Select(layer);
    chart.Draw(layer, 0);
    EXPECT_EQ(Calls("DRAW_Rect").size(), 4u);
    EXPECT_TRUE(Calls("DRAW_Line").empty());
    EXPECT_TRUE(Calls("DRAW_MultiLineText").empty());

    APictText one(String("Well"));
    APictText two(String("Well\nWell"));
    AScreenRect a, b;
    one.GetHitBounds(layer, &a);
    two.GetHitBounds(layer, &b);
    EXPECT_GT(a.height, 0);
    // Two lines need about twice the height of one; the 1 taken off leaves room for rounding.
    EXPECT_GE(b.height, 2 * a.height - 1);
    // The text has not been placed before, so the offset alone decides the top-left corner of its
    // bounds.
    two.MoveBy(AScreenPoint{}, APoint(30, 40));
    two.GetHitBounds(layer, &b);
    EXPECT_EQ(b.x, 30);
    EXPECT_EQ(b.y, 40);
    ClearDrawing();
    two.Draw(layer, 0);
    auto texts = Calls("DRAW_MultiLineText");
    // One recorded text per line, the first at the top-left corner.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Well");
    EXPECT_EQ(texts[0].points[0], (DrawPoint{30, 40}));
}

TEST_F(PictureTest, BoundsAndFeedback)
{
    FixedObject base;
    AScreenRect bounds;
    base.GetBounds(layer, &bounds);
    // The bounds are the hit rectangle grown by 5 pixels on each side: 10, 10, 20, 10 becomes 5,
    // 5, 30, 20.
    EXPECT_EQ(bounds, (AScreenRect{5, 5, 30, 20}));
    EXPECT_TRUE(base.IsSelectable());
    EXPECT_TRUE(base.IsMovable());
    EXPECT_FALSE(base.IsResizable());
    EXPECT_FALSE(base.IsSelected());
    EXPECT_TRUE(base.IsDrawable());
    // Feedback is the outline shifted by a screen offset while the object stays where it is, so
    // 10, 10 moved by 3, 4 is drawn at 13, 14.
    base.DrawFeedback(layer, AScreenPoint{3, 4});
    auto rects = Calls("DRAW_Rect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(SameBox(rects[0].box, Box(13, 14, 20, 10)));

    ClearDrawing();
    APictPolygon line(Points({APoint(10, 10), APoint(20, 30)}));
    // Both points shift by the same offset: 10, 10 goes to 15, 5 and 20, 30 goes to 25, 25.
    line.DrawFeedback(layer, AScreenPoint{5, -5});
    auto polygons = Calls("DRAW_Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, (std::vector<DrawPoint>{{15, 5}, {25, 25}}));
}
