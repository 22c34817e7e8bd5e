/*
 * Pins the mesh generator's geometric predicates to values worked out by hand. Some tests pass
 * plain coordinates straight to the functions; the fixture tests first fill the global state gAMG,
 * from which the functions they call read points, front slots, chain and twins. Many comparisons
 * are exact, so a change in rounding alone is enough to fail them.
 */
#include "AMG_Geometry.h"

#include "AMG_FastQueries.h"
#include "AMG_Input.h"
#include "AMG_RunState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct AngleCase {
    double x2, y2;
    double expected;
};

TEST(AMG_Geometry, SegmentAnglesTakeTheCoresPi)
{
    // The expected values use the shortened pi 3.141592653 and are compared exactly, so computing
    // with a full-precision pi would fail here. A segment of no length gets the same angle as one
    // pointing straight down.
    const AngleCase cases[] = {
        {1, 0, 0.0},
        {-1, 0, 3.141592653},
        {0, -1, 3 * 3.141592653 / 2},
        {0, 1, 3.141592653 / 2},
        {0, 0, 3 * 3.141592653 / 2}, // zero length
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(AMG_SegmentAngle(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    double belowAxis = AMG_SegmentAngle(0, 0, 1, -1);
    EXPECT_LT(belowAxis, 3.141592653 * 2);
    EXPECT_GT(belowAxis, 3.141592653 * 1.5);
}

TEST(AMG_Geometry, DirectionJustBelowTheAxisIsZeroNotFullTurn)
{
    // The sum of step 3 rounds up to 2 pi here; such a direction is 0.
    EXPECT_EQ(AMG_SegmentAngle(0, 1, 1000, 1 - 1e-13), 0.0);
    // A drop of 1e-9 over 1e6 is 1e-15 radians, about one step of a double near 2 pi, so the angle
    // may stay under a full turn while its degrees still round to 360.
    double slightly = AMG_SegmentAngle(0, 1, 1e6, 1 - 1e-9);
    EXPECT_LT(AMG_Degrees(slightly), 360.0);
    // An angle of 360 instead of 0 would fall outside this sweep, although the direction is the
    // sweep's own start.
    EXPECT_TRUE(AMG_SweepContains(0, 90, AMG_Degrees(AMG_SegmentAngle(0, 1, 1000, 1 - 1e-13))));
    // A direction whose degrees would round up to 360 is 0 as well.
    double justBelow = std::nextafter(3.141592653 * 2, 0.0);
    EXPECT_EQ(AMG_Degrees(justBelow), 0.0);
}

TEST(AMG_Geometry, SweepTestWrapsAndIncludesItsEnds)
{
    // A start greater than the end means the sweep passes through 0: from 350 to 10 it covers 355
    // and 5 but not 180.
    EXPECT_TRUE(AMG_SweepContains(350, 10, 355));
    EXPECT_TRUE(AMG_SweepContains(350, 10, 5));
    EXPECT_FALSE(AMG_SweepContains(350, 10, 180));
    EXPECT_TRUE(AMG_SweepContains(350, 10, 350));
    EXPECT_TRUE(AMG_SweepContains(350, 10, 10));
    EXPECT_TRUE(AMG_SweepContains(10, 90, 10));
    EXPECT_TRUE(AMG_SweepContains(10, 90, 90));
    EXPECT_FALSE(AMG_SweepContains(10, 90, 91));
}

struct CrossCase {
    // Two segments in a row, each as x1, y1, x2, y2: the first in s[0] to s[3], the second in s[4]
    // to s[7].
    double s[8];
    bool expected;
    const char* what;
};

TEST(AMG_Geometry, SegmentsIntersectTouchingButNeverCollinear)
{
    const CrossCase cases[] = {
        {{0, 0, 2, 2, 0, 2, 2, 0}, true, "proper crossing"},
        {{0, 0, 1, 1, 1, 1, 2, 0}, true, "touching at an end"},
        {{0, 0, 2, 0, 1, 0, 3, 0}, false, "collinear overlap"},
        {{0, 0, 0, 2, 0, 1, 0, 3}, false, "vertical overlap"},
        {{0, 0, 2, 0, 0, 1, 2, 1}, false, "parallel"},
        {{0, 0, 2, 0, 1, -1, 1, 1}, true, "vertical second"},
        {{1, -1, 1, 1, 0, 0, 2, 0}, true, "vertical first"},
        {{0, 0, 1, 0, 2, -1, 2, 1}, false, "apart in x"},
        {{0, 0, 2, 2, 3, 0, 5, 1}, false, "apart"},
        {{0, 0, 2, 0, 1, 0, 1, 5}, true, "T on the segment"},
    };
    for (const CrossCase& c : cases) {
        const double* s = c.s;
        EXPECT_EQ(AMG_SegmentsIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.expected) << c.what;
        // The same answer whichever way either segment is given.
        EXPECT_EQ(AMG_SegmentsIntersect(s[2], s[3], s[0], s[1], s[4], s[5], s[6], s[7]), c.expected) << c.what;
        EXPECT_EQ(AMG_SegmentsIntersect(s[0], s[1], s[2], s[3], s[6], s[7], s[4], s[5]), c.expected) << c.what;
        // Here the two segments change places and both are reversed.
        EXPECT_EQ(AMG_SegmentsIntersect(s[6], s[7], s[4], s[5], s[2], s[3], s[0], s[1]), c.expected) << c.what;
    }
}

// The first segment ends at y = 10, while the second has y = 10.5 + 0.25 = 10.75 at x = 1000. They
// miss each other by 0.75, yet true is the answer to keep.
TEST(AMG_Geometry, NearVerticalSegmentReportsAFarCrossingAsWritten)
{
    // The predicate's own rounding: the reason an index may not prune by y without a margin.
    EXPECT_TRUE(AMG_SegmentsIntersect(1000, 0, 1000 + 1e-12, 10, 999, 10.5, 1001, 11));
}

// Gives each test a reset global state with fresh arrays, and frees both groups of arrays
// afterwards so that nothing carries over.
class AMG_FrontPredicates : public ::testing::Test {
protected:
    void SetUp() override
    {
        AMG_ResetState();
        ASSERT_EQ(AMG_InitArrays(), 0);
    }
    void TearDown() override
    {
        AMG_FreeWorkArrays();
        AMG_FreeResultArrays();
    }
    // Slot i is made to refer to point i, so the slot numbers passed in the tests are also
    // positions in the given list.
    void SetPoints(std::initializer_list<AMG_Point> points)
    {
        ASSERT_EQ(AMG_SetArrayCount(&gAMG.points, static_cast<int32_t>(points.size())), 0);
        ASSERT_EQ(AMG_SetArrayCount(&gAMG.frontSlots, static_cast<int32_t>(points.size())), 0);
        int32_t i = 0;
        for (const AMG_Point& p : points) {
            AMG_Elements<AMG_Point>(gAMG.points)[i] = p;
            AMG_Elements<int32_t>(gAMG.frontSlots)[i] = i;
            ++i;
        }
    }
};

TEST_F(AMG_FrontPredicates, CornerLiesInsideForBothTriangleTests)
{
    gAMG.rayLength = 100;
    SetPoints({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}, {2, 2, 0}, {20, 20, 0}});
    EXPECT_TRUE(AMG_PointInTriangle(0, 0, 0, 0, 10, 0, 0, 10));
    EXPECT_TRUE(AMG_PointInTriangle(10, 0, 0, 0, 10, 0, 0, 10));
    EXPECT_TRUE(AMG_PointInTriangle(2, 2, 0, 0, 10, 0, 0, 10));
    EXPECT_TRUE(AMG_PointInTriangle(0, 5, 0, 0, 10, 0, 0, 10)); // on the vertical edge
    EXPECT_FALSE(AMG_PointInTriangle(8, 8, 0, 0, 10, 0, 0, 10));
    // The two tests differ at a corner: a point with the coordinates of slot 0 counts as inside
    // for AMG_PointInTriangle but as outside here.
    EXPECT_TRUE(AMG_IsOutsideTriangle(0, 1, 2, 3)); // slot 3 is the corner of slot 0
    EXPECT_FALSE(AMG_IsOutsideTriangle(0, 1, 2, 4));
    EXPECT_TRUE(AMG_IsOutsideTriangle(0, 1, 2, 5));
}

TEST_F(AMG_FrontPredicates, FrontEdgeDegreesAreWholeAndBelow360)
{
    SetPoints({{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1000, 1 - 1e-13, 0}, {-1, -1e-9, 0}});
    EXPECT_EQ(AMG_FrontEdgeDegrees(0, 1), 45);
    EXPECT_EQ(AMG_FrontEdgeDegrees(1, 0), 225);
    EXPECT_EQ(AMG_FrontEdgeDegrees(2, 3), 0);
    // The direction is about 6e-8 degrees past 180, and the fraction is dropped.
    EXPECT_EQ(AMG_FrontEdgeDegrees(0, 4), 180);
}

TEST_F(AMG_FrontPredicates, DistanceToBoundarySkipsBridgeSides)
{
    ASSERT_EQ(*AMG_NewArray(&gAMG.twins, sizeof(AMG_TwinPair)) != nullptr, true);
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.chain, 3), 0);
    // The chain runs from (0, 0) to (10, 0) and back, so both of its edges lie on the same line.
    AMG_Chain()[0] = {0, 0, 0};
    AMG_Chain()[1] = {10, 0, 0};
    AMG_Chain()[2] = {0, 0, 0};
    gAMG.chainCount = 3;
    for (AMG_Mode mode : {AMG_Mode::kReference, AMG_Mode::kFast}) {
        AMG_SetMode(mode);
        gAMG.twinCount = 0;
        // The indexes are dropped whenever the twins change, so that the fast mode cannot answer
        // from ones made for the previous state.
        AMG_ReleaseFastIndexes();
        EXPECT_DOUBLE_EQ(AMG_DistanceToBoundary(5, 3), 3.0);
        // The foot of the perpendicular lies beyond x = 10, so the end (10, 0) counts: sides 3 and
        // 4 give 5.
        EXPECT_DOUBLE_EQ(AMG_DistanceToBoundary(13, 4), 5.0);
        ASSERT_EQ(AMG_SetArrayCount(&gAMG.twins, 1), 0);
        AMG_Twins()[0] = {1, 0, 0, 0, kAMG_BridgePair};
        gAMG.twinCount = 1;
        AMG_ReleaseFastIndexes();
        // The one bridge pair covers both chain edges; with no edge left to measure, the result is
        // -1.
        EXPECT_EQ(AMG_DistanceToBoundary(5, 3), -1.0);
    }
    AMG_SetMode(AMG_Mode::kFast);
    AMG_ReleaseFastIndexes();
}

TEST(AMG_Geometry, EdgeDistanceUsesFootOrEnds)
{
    EXPECT_DOUBLE_EQ(AMG_EdgeDistance(0, 1, -1, 0, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(AMG_EdgeDistance(3, 0, 0, -1, 0, 1), 3.0);
    // The foot on the line y = x is (1, 1), at a distance of sqrt(2) from (0, 2).
    EXPECT_NEAR(AMG_EdgeDistance(0, 2, -2, -2, 2, 2), std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(AMG_EdgeDistance(5, 5, 0, 0, 1, 1), std::sqrt(32.0));
}

TEST(AMG_Geometry, RingSizeGrowsByTheFactorPerOwnLength)
{
    // A size below the length grows linearly, 1 + 0.1 * 3 = 1.3; a larger one grows by the power
    // length / size, here 3 / 6 = 0.5. Both formulas give size * factor where the two are equal.
    EXPECT_DOUBLE_EQ(AMG_NextRingSize(1, 1.1, 3), 1 + 0.1 * 3);
    EXPECT_DOUBLE_EQ(AMG_NextRingSize(6, 1.1, 3), 6 * std::pow(1.1, 0.5));
}

// Finds inputs for which a multiply-add fused into one rounding gives another result.
TEST(AMG_Geometry, ArithmeticIsNotContracted)
{
    volatile double g = 1.1;
    int found = 0;
    for (int i = 1; i < 2000 && found < 5; ++i) {
        double v = 0.001 * i;
        volatile double h = 3.0 + 0.0007 * i;
        // Storing the product in a volatile forces it to be rounded before the addition, which
        // gives the two-rounding result to compare with.
        volatile double product = (g - 1) * h;
        double separate = v + product;
        double fused = std::fma(g - 1, h, v);
        // Inputs where both ways agree prove nothing, and v must stay below h to reach the linear
        // formula.
        if (separate == fused || !(v < h))
            continue;
        ++found;
        EXPECT_EQ(AMG_NextRingSize(v, g, h), separate) << "v " << v << " h " << h;
    }
    // Without one telling input the loop would pass having compared nothing.
    EXPECT_GT(found, 0);
}
} // namespace
