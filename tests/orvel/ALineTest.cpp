// Segments: the lazily cached line equation and the contact tests built on it.
#include <gtest/gtest.h>

#include "ALine.h"

#include <cmath>

// Checks that a segment works out its line equation a*x + b*y + c = 0 and its integer x range
// piece by piece, on request, with mask recording which pieces are valid. Distances, projections
// and contact tests are then checked against figures small enough to work out by hand. Callers
// must mind the cache: ShiftPoints keeps it although the points change, Advance and Invalidate
// empty it, and IsParallel works on whichever form of the coefficients is cached, so its answer
// depends on earlier calls.
TEST(ALineTest, CoefficientsAreComputedOnDemand)
{
    ALine line(APoint(1, 2), APoint(4, 6));
    EXPECT_EQ(line.mask, 0u);
    line.Compute(ALine::kA);
    EXPECT_EQ(line.mask, ALine::kA);
    // The coefficient a is the rise, 6 - 2 = 4; b is the negated run, -(4 - 1) = -3; and c makes
    // the start point fit, since 4*1 - 3*2 + 2 = 0.
    EXPECT_EQ(line.a, 4);
    EXPECT_EQ(line.b, 0); // not asked for yet
    line.Compute(ALine::kCoefficients);
    EXPECT_EQ(line.b, -3);
    EXPECT_EQ(line.c, 2);
    line.Compute(ALine::kNormalisedLine);
    EXPECT_EQ(line.mask, ALine::kNormalisedLine);
    // Normalising divides all three coefficients by the segment's length, here 5, so that a*x +
    // b*y + c gives a signed distance directly.
    EXPECT_DOUBLE_EQ(line.a, 0.8);
    EXPECT_DOUBLE_EQ(line.b, -0.6);
    EXPECT_DOUBLE_EQ(line.c, 0.4);
    line.Compute(ALine::kNormalisedLine); // already valid: not divided twice
    EXPECT_DOUBLE_EQ(line.a, 0.8);
}

TEST(ALineTest, WalkingKeepsOrDropsTheCache)
{
    ALine line(APoint(0, 0), APoint(1, 0));
    line.Compute(ALine::kCoefficients);
    // The old end becomes the start and the argument the new end, but the coefficients still
    // describe (0, 0) to (1, 0). They must be invalidated before they are used for the new
    // segment.
    line.ShiftPoints(APoint(1, 5));
    EXPECT_EQ(line.GetStart(), APoint(1, 0));
    EXPECT_EQ(line.GetEnd(), APoint(1, 5));
    EXPECT_EQ(line.mask, ALine::kCoefficients);
    EXPECT_EQ(line.a, 0); // the horizontal line's, still
    line.Invalidate();
    EXPECT_EQ(line.mask, 0u);
    line.Compute(ALine::kA);
    // Only now does a follow the moved points: 5 - 0 = 5.
    EXPECT_EQ(line.a, 5);

    line.Advance(APoint(-3, 5));
    EXPECT_EQ(line.GetStart(), APoint(1, 5));
    EXPECT_EQ(line.GetEnd(), APoint(-3, 5));
    EXPECT_EQ(line.mask, 0u);
    // From (1, 5) to (-3, 5) the equation is 0*x + 4*y - 20 = 0, so (0, 7) gives 8, and 8 divided
    // by the length 4 is 2.
    EXPECT_DOUBLE_EQ(line.SignedDistance(APoint(0, 7)), 2);
}

TEST(ALineTest, IntegerXRange)
{
    // The low bound is the smaller x truncated, and the high bound is the larger x plus one, then
    // truncated: 3.2 gives 4, while -0.3 gives 0.7 and so 0. An end too near or beyond the int32_t
    // limits gives the full range instead: -2147483646 already does, 2147483645.5 does not yet.
    struct Case {
        double x1, x2;
        int32_t lo, hi;
    } cases[] = {
        {-2.5, 3.2, -2, 4}, // truncation toward zero
        {3.2, -2.5, -2, 4}, // either order
        {-0.5, -0.3, 0, 0},
        {7, 7, 7, 8},
        {0, 3e9, -2147483647, 2147483647},
        {-2147483646, 0, -2147483647, 2147483647},
        {2147483645.5, 0, 0, 2147483646},
    };
    for (const Case& c : cases) {
        ALine line(APoint(c.x1, 0), APoint(c.x2, 1));
        line.Compute(ALine::kXRange);
        EXPECT_EQ(line.xmin, c.lo) << c.x1 << " .. " << c.x2;
        EXPECT_EQ(line.xmax, c.hi) << c.x1 << " .. " << c.x2;
    }
    // The full range never rejects: a segment from far away still crosses.
    ALine far(APoint(-1, 0), APoint(3e9, 3e9));
    // The lines meet near (2, 3), inside both segments, although the far end at 3e9 does not fit
    // an int32_t.
    EXPECT_EQ(far.IntersectSegments(ALine(APoint(2, -5), APoint(2, 5)), 1e-6), ALine::kCross);
}

TEST(ALineTest, DistancesAndProjection)
{
    ALine line(APoint(1, 2), APoint(4, 6)); // 4x - 3y + 2 = 0
    // 4*5 - 3*(-1) + 2 = 25, divided by the length 5. The sign tells the side of the line, so the
    // next point, with -25, gives -5.
    EXPECT_DOUBLE_EQ(line.SignedDistance(APoint(5, -1)), 5);
    EXPECT_DOUBLE_EQ(line.SignedDistance(APoint(-3, 5)), -5);
    EXPECT_DOUBLE_EQ(line.Distance(APoint(-3, 5)), 5);
    // The foot is the point moved back along the unit normal by its signed distance: (5, -1) - 5 *
    // (0.8, -0.6) = (1, 2).
    APoint foot = line.Project(APoint(5, -1));
    EXPECT_NEAR(foot.x, 1, 1e-12);
    EXPECT_NEAR(foot.y, 2, 1e-12);
    foot = line.Project(APoint(0, 0));
    EXPECT_NEAR(foot.x, -0.32, 1e-12);
    EXPECT_NEAR(foot.y, 0.24, 1e-12);

    EXPECT_NEAR(line.SquaredDistanceToSegment(APoint(5, -1)), 25, 1e-9);  // foot inside
    // Past an end the nearest point is that end itself: from (4, 6) to (7, 10) is 3 across and 4
    // up, so 9 + 16 = 25.
    EXPECT_NEAR(line.SquaredDistanceToSegment(APoint(7, 10)), 25, 1e-9);  // beyond the end
    EXPECT_NEAR(line.SquaredDistanceToSegment(APoint(-2, -2)), 25, 1e-9); // before the start

    // The squared distance is compared with the tolerance itself.
    ALine axis(APoint(0, 0), APoint(10, 0));
    // 0.5 squared is 0.25, below 0.3, so the point is near although its plain distance exceeds
    // 0.3; 0.6 squared is 0.36 and is not.
    EXPECT_TRUE(axis.IsNearSegment(APoint(5, 0.5), 0.3));
    EXPECT_FALSE(axis.IsNearSegment(APoint(5, 0.6), 0.3));
    // Here the squared distance is exactly 0.25, and equality does not count as near.
    EXPECT_FALSE(axis.IsNearSegment(APoint(10.5, 0), 0.25));
}

TEST(ALineTest, DegenerateSegmentMeasuresToItsPoint)
{
    ALine dot(APoint(2, 3), APoint(2, 3));
    // A segment of length zero has no direction to project on, so the result is the plain squared
    // distance, 3*3 + 4*4 = 25.
    EXPECT_DOUBLE_EQ(dot.SquaredDistanceToSegment(APoint(5, 7)), 25);
}

TEST(ALineTest, ParallelUsesTheCoefficientsAsCached)
{
    ALine flat(APoint(0, 0), APoint(1000, 0));
    ALine tilted(APoint(0, 0), APoint(1000, 0.0005));
    // Raw coefficients: the cross product scales with both lengths.
    EXPECT_FALSE(flat.IsParallel(tilted, 1e-6));
    flat.Compute(ALine::kNormalisedLine);
    tilted.Compute(ALine::kNormalisedLine);
    // With unit normals the same tilt gives about 5e-7, which is below 1e-6.
    EXPECT_TRUE(flat.IsParallel(tilted, 1e-6));
}

TEST(ALineTest, IntersectionAndRelation)
{
    ALine up(APoint(0, 0), APoint(4, 4));
    ALine down(APoint(0, 4), APoint(4, 0));
    APoint q = up.Intersection(down);
    EXPECT_NEAR(q.x, 2, 1e-12);
    EXPECT_NEAR(q.y, 2, 1e-12);
    // One line has a = 0 and the other b = 0, so the solution cannot rest on dividing by a single
    // coefficient or on a slope.
    q = ALine(APoint(0, 1), APoint(10, 1)).Intersection(ALine(APoint(3, -7), APoint(3, 9)));
    EXPECT_NEAR(q.x, 3, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);

    // Relation answers 1 for lines that cross, 2 for one and the same line and 0 for parallels
    // apart. Reversing a segment flips the signs of its coefficients, so only the size of the
    // normalised c separates parallels: y = 1 and y = -1 both have 1 and count as the same, y = 3
    // has 3.
    struct Case {
        ALine l1, l2;
        int relation;
        const char* what;
    } cases[] = {
        {up, down, 1, "crossing"},
        {ALine(APoint(0, 1), APoint(5, 1)), ALine(APoint(9, 1), APoint(7, 1)), 2, "same line, reversed"},
        {ALine(APoint(0, 1), APoint(5, 1)), ALine(APoint(0, -1), APoint(5, -1)), 2, "mirrored about the origin"},
        {ALine(APoint(0, 1), APoint(5, 1)), ALine(APoint(0, 3), APoint(5, 3)), 0, "parallel and apart"},
        {ALine(APoint(1, 0), APoint(1, 5)), ALine(APoint(-1, 7), APoint(-1, 2)), 2, "vertical mirrored"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.l1.Relation(c.l2, 1e-6), c.relation) << c.what;
}

TEST(ALineTest, IntersectSegments)
{
    // The results are 0 for no contact, 1 when this end meets the other's start, 2 for other
    // touches, 3 for crossing interiors and 4 for a collinear overlap. The order of the two
    // segments and their directions matter: end to start gives 1, but start to end gives 2.
    struct Case {
        APoint s1, e1, s2, e2;
        int result;
        const char* what;
    } cases[] = {
        {{0, 0}, {5, 0}, {5, 0}, {9, 0}, 1, "collinear, end to start"},
        {{0, 0}, {5, 0}, {5, 0}, {5, 5}, 1, "corner, end to start"},
        {{0, 0}, {5, 0}, {3, 0}, {9, 0}, 4, "collinear overlap"},
        {{0, 0}, {5, 0}, {5, 0}, {0, 0}, 4, "same segment reversed"},
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, 3, "interiors cross"},
        {{0, 0}, {4, 0}, {2, 0}, {2, 5}, 2, "other's start inside this"},
        {{2, 0}, {2, 5}, {0, 0}, {4, 0}, 2, "this start inside other"},
        {{5, 0}, {5, 5}, {0, 0}, {5, 0}, 2, "start meets other's end"},
        {{0, 0}, {5, 0}, {0, 0}, {0, 5}, 2, "start meets other's start"},
        {{0, 0}, {5, 0}, {9, 0}, {5, 0}, 2, "collinear, end to end"},
        {{0, 0}, {5, 0}, {6, 0}, {9, 0}, 0, "collinear apart"},
        {{0, 0}, {5, 0}, {0, 1}, {5, 1}, 0, "parallel apart"},
        {{0, 0}, {1, 1}, {3, 0}, {2, 1}, 0, "lines cross beyond both"},
        {{0, 0}, {4, 0}, {2, 1}, {2, 5}, 0, "lines cross beyond one"},
        {{0, 0}, {0, 5}, {0, 3}, {0, 9}, 4, "vertical overlap"},
        {{0, 0}, {0, 5}, {0, 5}, {0, 9}, 1, "vertical, end to start"},
        {{0, 0}, {0, 5}, {0, 6}, {0, 9}, 0, "vertical apart"},
        // Collinear ranges must meet exactly; the tolerance only decides whether they touch.
        {{0, 0}, {5, 0}, {5 + 0.5e-6, 0}, {9, 0}, 0, "collinear, gap within the tolerance"},
        {{0, 0}, {5, 0}, {5 - 0.5e-6, 0}, {9, 0}, 1, "collinear, overlap within the tolerance"},
        {{0, 0}, {5, 0}, {5 - 2e-6, 0}, {9, 0}, 4, "collinear, overlap beyond the tolerance"},
        {{0, 0}, {5, 0}, {5 + 0.5e-6, 1}, {5 + 0.5e-6, -1}, 2, "crossing just beyond the end"},
        {{0, 0}, {5, 0}, {5 + 2e-6, 1}, {5 + 2e-6, -1}, 0, "crossing beyond the end and the tolerance"},
        {{0, 0}, {4, 0}, {2, 0.5e-6}, {2, 5}, 2, "end within the tolerance of the other"},
        // Parallel lines at the same distance from the origin count as one line.
        {{0, 1}, {5, 1}, {2, -1}, {8, -1}, 4, "mirrored, x ranges overlap"},
        {{0, 1}, {5, 1}, {5, -1}, {8, -1}, 2, "mirrored, x ranges touch"},
        {{0, 1}, {5, 1}, {6, -1}, {8, -1}, 0, "mirrored, x ranges apart"},
    };
    // Both segments are built afresh for each row, so no cached value passes from one row to the
    // next.
    for (const Case& c : cases)
        EXPECT_EQ(ALine(c.s1, c.e1).IntersectSegments(ALine(c.s2, c.e2), 1e-6), c.result) << c.what;
}

TEST(ALineTest, CrossingTest)
{
    ALine slanted(APoint(2, 0), APoint(4, 4));
    ALine reversed(APoint(4, 4), APoint(2, 0));
    ALine flat(APoint(0, 3), APoint(5, 3));
    // Results follow a ray from the point towards larger x: 0 when it crosses the segment, 1 when
    // the point is on it, 2 otherwise. The lower y is left out and the upper one included, so
    // where one edge ends and another continues upward, a ray through the joint counts one
    // crossing, not two. At y = 2 the slanted line is at x = 3, so 2.5 is left of it and 3.5
    // right.
    struct Case {
        // Held by reference, so the rows naming one segment share that object along with anything
        // it has cached.
        const ALine& line;
        APoint p;
        int result;
        const char* what;
    } cases[] = {
        {slanted, {0, 5}, 2, "above"},
        {slanted, {0, -1}, 2, "below"},
        {slanted, {5, 2}, 2, "right of the segment"},
        {slanted, {1, 2}, 0, "left, within the y range"},
        {slanted, {1, 4}, 0, "left, at the upper y"},
        {slanted, {1, 0}, 2, "left, at the lower y"},
        {slanted, {2.5, 2}, 0, "within the x range, left of the line"},
        {slanted, {3, 2}, 1, "on the segment"},
        {slanted, {3.5, 2}, 2, "within the x range, right of the line"},
        {slanted, {4, 4}, 1, "upper end point"},
        {slanted, {2, 0}, 2, "lower end point is not reported"},
        {reversed, {3, 2}, 1, "on the reversed segment"},
        {reversed, {2.5, 2}, 0, "left of the reversed segment"},
        {flat, {2, 3}, 1, "on a horizontal segment"},
        {flat, {-1, 3}, 2, "left of a horizontal segment"},
        {flat, {6, 3}, 2, "right of a horizontal segment"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line.CrossingTest(c.p), c.result) << c.what;
}

TEST(ALineTest, BoxContainsWithTolerance)
{
    ALine line(APoint(4, 4), APoint(0, 1));
    // The box spans x 0 to 4 and y 1 to 4 whichever end comes first. Its edges belong to it, so
    // this corner counts even with no tolerance and though it lies off the segment.
    EXPECT_TRUE(line.BoxContains(APoint(0, 4), 0));
    // The tolerance widens the box on each side, to x 4.5 and y 0.5 here, and the widened edges
    // still count.
    EXPECT_TRUE(line.BoxContains(APoint(4.5, 0.5), 0.5));
    EXPECT_FALSE(line.BoxContains(APoint(4.6, 2), 0.5));
    EXPECT_FALSE(line.BoxContains(APoint(2, 0.4), 0.5));
}
