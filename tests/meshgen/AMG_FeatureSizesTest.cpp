/*
 * Checks how wells, short edges and close contours shrink the raster of element sizes over a 100
 * by 50 rectangle. WellsInput builds the domain, RunAndTake runs it in the mode given by the test
 * parameter, and Cell and SizeAt find the raster entry under a point of the domain. The tests
 * switch on only the preferences they are about, so a changed entry can be traced to one rule.
 * Expected sizes are mostly compared exactly, which holds the same arithmetic for both modes.
 */
#include "AMG_FeatureSizes.h"
#include "AMG_Geometry.h"

#include "MeshGenFixture.h"

#include <algorithm>

namespace {
AMG_Input WellsInput(double density, std::vector<AMG_InputPoint> wells, std::vector<double> sizes)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), density);
    input.interiorPoints = std::move(wells);
    input.interiorSizes = std::move(sizes);
    return input;
}

// The cast drops the fraction, which is rounding down only for v at or above the origin. With a
// cell of 3, x = 30 from -1 gives 31 / 3, column 10, and x = 34 gives column 11.
int32_t Cell(double v, double origin, double h)
{
    return static_cast<int32_t>((v - origin) / h);
}

using AMG_FeatureSizes = ModeTest;

TEST_P(AMG_FeatureSizes, TwoWellsFourApartGradeFromAQuarterOfTheirDistance)
{
    AMG_Preferences prefs;
    prefs.w2w = 1;
    Snapshot s = RunAndTake(WellsInput(10, {{30, 25}, {34, 25}}, {10, 10}), prefs, GetParam());
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.smallestSize, 1.0);
    // The cells looked up below rest on this size, so the test stops here if it differs.
    ASSERT_EQ(s.cellSize, 3.0);
    int32_t column = Cell(30, -1, 3), row = Cell(25, -0.5, 3);
    EXPECT_EQ(SizeAt(s, column, row), 1.0);
    // Each ring takes its size from the one before it. Rings count steps along rows and columns:
    // the diagonal neighbour is two steps away and holds the second size, not the first.
    double first = AMG_NextRingSize(1.3, 1.1, 3);
    double second = AMG_NextRingSize(first, 1.1, 3);
    EXPECT_EQ(SizeAt(s, column - 1, row), first);
    EXPECT_EQ(SizeAt(s, column, row + 1), first);
    EXPECT_EQ(SizeAt(s, column + 1, row), first); // the second well's cell
    EXPECT_EQ(SizeAt(s, column - 2, row), second);
    EXPECT_EQ(SizeAt(s, column - 1, row - 1), second);
    EXPECT_GT(SizeAt(s, 0, 0), second);
    EXPECT_LT(SizeAt(s, 0, 0), 10.0);
}

TEST_P(AMG_FeatureSizes, WellLargerThanTheRasterChangesNothing)
{
    AMG_Preferences prefs;
    prefs.w2w = 1;
    Snapshot with = RunAndTake(WellsInput(1, {{50, 25}}, {5}), prefs, GetParam());
    Snapshot without = RunAndTake(WellsInput(1, {}, {}), prefs, GetParam());
    ASSERT_EQ(with.result, 0);
    EXPECT_EQ(with.sizes, without.sizes);
}

TEST_P(AMG_FeatureSizes, AllSwitchesOffLeaveTheDensityRaster)
{
    Snapshot s = RunAndTake(WellsInput(1, {{30, 25}, {30.5, 25}}, {0.2, 0.2}), {}, GetParam());
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.smallestSize, 0.2); // the wells' own sizes still set the cell size
    EXPECT_TRUE(std::all_of(s.sizes.begin(), s.sizes.end(), [](double v) { return v == 1.0; }));
}

TEST_P(AMG_FeatureSizes, ShortEdgeOfAnOpenLineAsksForItsScaledLength)
{
    AMG_Input input = WellsInput(10, {}, {});
    input.boundaryContours.push_back({{30, 20}, {30.5, 20}, {40, 30}});
    AMG_Preferences prefs;
    prefs.smallSegment = 1;
    Snapshot s = RunAndTake(input, prefs, GetParam());
    ASSERT_EQ(s.result, 0);
    double asked = 0.5 * 1.3 / 2.5 * 1.3;
    // The edge of 0.5 gives 0.26 as the smallest size, while the raster holds that times 1.3, or
    // 0.338. The line's other edge is almost 14 long.
    EXPECT_EQ(s.smallestSize, 0.5 * 1.3 / 2.5);
    EXPECT_EQ(*std::min_element(s.sizes.begin(), s.sizes.end()), asked);
    double h = s.cellSize;
    int32_t row = Cell(20, -0.5, h);
    double atStart = SizeAt(s, Cell(30, -1, h), row);
    double atEnd = SizeAt(s, Cell(30.5, -1, h), row);
    // Either end may hold the value, so the test does not fix which one.
    EXPECT_TRUE(atStart == asked || atEnd == asked);
}

TEST_P(AMG_FeatureSizes, WellNearTheBoundaryAndCloseContours)
{
    AMG_Input input = WellsInput(10, {{2, 25}}, {0});
    input.boundaryContours.push_back(Rectangle(40, 20, 60, 22));
    input.boundaryContours.push_back(Rectangle(40, 24, 60, 30));
    AMG_Preferences prefs;
    prefs.c2w = 1;
    prefs.c2c = 1;
    Snapshot s = RunAndTake(input, prefs, GetParam());
    ASSERT_EQ(s.result, 0);
    // The well lies 2 from the outline; the two islands lie 2 apart.
    EXPECT_EQ(s.smallestSize, 2 * 0.25);
    EXPECT_EQ(SizeAt(s, Cell(2, -1, s.cellSize), Cell(25, -0.5, s.cellSize)), 0.5);
    // The gap between the islands asks for 1.2, more than the 0.5 of the well, so it shows in its
    // own cell but not in the smallest size.
    EXPECT_EQ(SizeAt(s, Cell(40, -1, s.cellSize), Cell(22, -0.5, s.cellSize)), 2 * 0.6);
}

INSTANTIATE_TEST_SUITE_P(Modes, AMG_FeatureSizes, ::testing::Values(AMG_Mode::kReference, AMG_Mode::kFast), ModeName);
} // namespace
