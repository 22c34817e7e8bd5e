/*
 * Checks the size raster, the grid of target edge lengths laid over the domain: its geometry, its
 * limit on cell count, and how sizes spread from density contours. Most tests run an input through
 * RunAndTake and look up cells in the Snapshot; the first reads gAMG directly and so must do so
 * before AMG_EndRun. Expected cells are worked out by hand from the raster's origin and cell size,
 * which is why several tests assert the cell size before they look anything up.
 */
#include "AMG_Geometry.h"

#include "BenchDomains.h"
#include "MeshGenFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
// The cast drops the fraction, which gives the right cell only for x at or right of originX. The
// callers pass -1, the origin for a domain that starts at 0 and is 100 wide.
int32_t CellOfX(const Snapshot& s, double x, double originX)
{
    return static_cast<int32_t>((x - originX) / s.cellSize);
}

TEST(AMG_SizeRaster, OutlineOfDensityOneGivesTheRastersGeometry)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 1);
    AMG_SetInput(&input);
    ASSERT_EQ(AMG_Run({}), 0);
    // The cell is three times the smallest size, 3 * 1, as the floor of 100 * 1.02 / 200 = 0.51 is
    // lower. The margin is one percent of each side, hence the origin (-1, -0.5). Then 102 / 3 =
    // 34 gives 35 columns and 51 / 3 = 17 gives 18 rows.
    EXPECT_EQ(gAMG.cellSize, 3.0);
    EXPECT_EQ(gAMG.columns, 35);
    EXPECT_EQ(gAMG.rows, 18);
    EXPECT_EQ(gAMG.stride, 36);
    EXPECT_EQ(gAMG.originX, -1.0);
    EXPECT_EQ(gAMG.originY, -0.5);
    EXPECT_EQ(gAMG.rayLength, 100.0);
    // Storage has one row and one column more than the counts, so 19 rows of 36 values are
    // checked.
    const double* sizes = AMG_Elements<double>(gAMG.sizeRaster);
    EXPECT_TRUE(std::all_of(sizes, sizes + 19 * 36, [](double v) { return v == 1.0; }));
    // The chain is in raster coordinates after the run.
    EXPECT_EQ(AMG_Chain()[0].x, 1.0);
    AMG_EndRun();
    AMG_SetInput(nullptr);
}

TEST(AMG_SizeRaster, CellCountIsCappedNear200)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 1000, 10), 1);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    // Three times the size would be 3, but 1000 * 1.02 / 200 = 5.1 is larger and wins. The
    // division back may round to either side of 200, so two column counts are accepted.
    EXPECT_EQ(s.cellSize, 1020.0 / 200);
    EXPECT_GE(s.columns, 200);
    EXPECT_LE(s.columns, 201);
}

// The raster's memory must not follow the finest feature: however small a feature size makes the
// smallest size, the cells stay about 200 across the domain.
TEST(AMG_SizeRaster, FeatureSizesNeverMakeTheRasterFiner)
{
    AMG_Preferences all;
    all.maxEdgeGrowth = 5;
    all.c2c = all.c2w = all.w2w = all.smallSegment = 1;
    struct Case {
        const char* what;
        AMG_Input input;
        double longer; // the longer side of the bounding box
    };
    std::vector<Case> cases;
    // Every case starts from the same 100 by 50 domain, so the longer side is 100 unless a case is
    // pushed by hand, as the archipelago is.
    auto add = [&](const char* what, auto change) {
        Case c{what, DomainInput(Rectangle(0, 0, 100, 50), 1), 100};
        change(c.input);
        cases.push_back(c);
    };
    add("two wells a millimetre apart", [](AMG_Input& in) {
        in.interiorPoints = {{30, 20}, {30.001, 20}};
        in.interiorSizes = {0.5, 0.5};
    });
    add("a well a millimetre from the outline", [](AMG_Input& in) {
        in.interiorPoints = {{30, 0.001}};
        in.interiorSizes = {0.5};
    });
    add("an island a millimetre from the outline",
        [](AMG_Input& in) { in.boundaryContours.push_back(Rectangle(40, 0.001, 60, 20)); });
    add("a corner cut off a millimetre long", [](AMG_Input& in) {
        AMG_InputContour outline = {{0, 0}, {100, 0}, {100, 50}, {0.001, 50}, {0, 49.999}, {0, 0}};
        // The outline stands in both lists, so both must be replaced or the density contour would
        // keep the uncut corner.
        in.boundaryContours = {outline};
        in.densityContours = {outline};
    });
    cases.push_back({"an archipelago", meshgen_fixtures::F3(60, 10, 500), 20000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Snapshot s = RunAndTake(c.input, all);
        ASSERT_EQ(s.result, 0);
        // Guards the test itself: without a tiny smallest size the limits below would hold for any
        // raster. For a side of 100 the cell is about 0.51, so the size must be under 0.0051.
        EXPECT_LT(s.smallestSize, s.cellSize / 100) << "the feature is far below a cell";
        EXPECT_LE(s.columns, 202);
        EXPECT_LE(s.rows, 202);
        EXPECT_LE(s.sizes.size(), 203u * 203u);
        EXPECT_NEAR(s.cellSize, c.longer * 1.02 / 200, 0.02 * s.cellSize);
    }
}

TEST(AMG_SizeRaster, ContourSmallerThanACellMarksTheCellOfItsFirstVertex)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 1);
    input.densityContours.push_back(Rectangle(10.1, 10.1, 10.2, 10.2));
    input.densities.push_back(0.5);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    ASSERT_EQ(s.cellSize, 1.5);
    // The first vertex (10.1, 10.1) is (11.1, 10.6) in the raster; divided by 1.5 that is 7.4 and
    // 7.07, so column 7, row 7.
    int32_t column = static_cast<int32_t>(11.1 / 1.5), row = static_cast<int32_t>(10.6 / 1.5);
    EXPECT_EQ(SizeAt(s, column, row), 0.5);
    EXPECT_EQ(std::count(s.sizes.begin(), s.sizes.end(), 0.5), 1);
    double ring = AMG_NextRingSize(0.5, 1.1, 1.5);
    EXPECT_EQ(SizeAt(s, column + 1, row), ring);
    EXPECT_EQ(SizeAt(s, column, row - 1), ring);
}

TEST(AMG_SizeRaster, HalfTheSizeGradesOutwardByTheGrowthFactor)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 2);
    input.densityContours.push_back(Rectangle(40, 20, 60, 30));
    input.densities.push_back(1);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    ASSERT_EQ(s.cellSize, 3.0);
    // The expected sizes start at the contour's 1 and take ring after ring while below the
    // outline's 2, which is then added as the last rung. Using AMG_NextRingSize itself keeps the
    // exact comparisons free of rounding differences.
    std::vector<double> ladder = {1};
    while (AMG_NextRingSize(ladder.back(), 1.1, 3) < 2)
        ladder.push_back(AMG_NextRingSize(ladder.back(), 1.1, 3));
    ladder.push_back(2);
    std::set<double> values(s.sizes.begin(), s.sizes.end());
    EXPECT_EQ(values, std::set<double>(ladder.begin(), ladder.end()));
    int32_t row = static_cast<int32_t>(25.5 / 3);
    int32_t centre = CellOfX(s, 50, -1);
    EXPECT_EQ(SizeAt(s, centre, row), 1.0);
    // Walking out of the region the size climbs the ladder one rung per cell.
    size_t rung = 0;
    for (int32_t column = centre; column <= s.columns; ++column) {
        double v = SizeAt(s, column, row);
        // A change of size must land on the very next rung, so a skipped rung or a step back
        // fails. The bound is asserted first to keep the index inside the ladder.
        if (v != ladder[rung]) {
            ASSERT_LT(rung + 1, ladder.size());
            EXPECT_EQ(v, ladder[++rung]) << column;
        }
    }
    EXPECT_EQ(rung, ladder.size() - 1);
}

TEST(AMG_SizeRaster, TwiceTheSizeGrowsInwardAndKeepsSmallerSizes)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 1);
    input.densityContours.push_back(Rectangle(45, 22, 55, 28));
    input.densities.push_back(0.5);
    // The larger contour comes after the small one it encloses, so its 2 must not overwrite the
    // 0.5 already set at the centre.
    input.densityContours.push_back(Rectangle(10, 5, 90, 45));
    input.densities.push_back(2);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    double h = s.cellSize;
    auto at = [&](double x, double y) { return SizeAt(s, CellOfX(s, x, -1), static_cast<int32_t>((y + 0.5) / h)); };
    EXPECT_EQ(*std::max_element(s.sizes.begin(), s.sizes.end()), 2.0);
    EXPECT_EQ(at(25, 25), 2.0);
    EXPECT_EQ(at(50, 25), 0.5);
    EXPECT_EQ(at(3, 2), 1.0);
    // Inward from the big contour's edge the sizes rise from the outline's size toward its own.
    EXPECT_GT(at(25, 25), at(12, 25));
    // With cells of 1.5 the contour's edge x = 10 falls in column 7 and x = 12 in column 8, just
    // inside, where the size is still on its way up to 2.
    EXPECT_GE(at(12, 25), 1.0);
}

TEST(AMG_SizeRaster, CellsOutsideTheOutlineAreNeverGraded)
{
    AMG_InputContour triangle = {{0, 0}, {100, 0}, {0, 100}, {0, 0}};
    AMG_Input input = DomainInput(triangle, 4);
    // The corner (48, 48) is about 2.8 from the slanted side, less than two cells of 1.5, so the
    // grading would spill over that side if outside cells took part.
    input.densityContours.push_back(Rectangle(40, 40, 48, 48));
    input.densities.push_back(0.5);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    int32_t outside = 0, graded = 0;
    for (size_t i = 0; i < s.sizes.size(); ++i) {
        if (s.cellFlags[i] & kAMG_CellOutside) {
            ++outside;
            EXPECT_EQ(s.sizes[i], 4.0) << i;
        } else if (s.sizes[i] < 4.0) {
            ++graded;
        }
    }
    // Both counts must be well above zero, otherwise the check in the loop could pass without
    // having tested anything.
    EXPECT_GT(outside, 100);
    EXPECT_GT(graded, 10);
}

TEST(AMG_SizeRaster, RingsLongerThanAThousandCellsGrow)
{
    // An open line zigzagging across a 200-cell raster has a border of thousands of cells.
    AMG_Input input = DomainInput(Rectangle(0, 0, 1000, 1000), 100);
    AMG_InputContour zigzag;
    // Twenty strokes of 960 height, each about 188 cells of 5.1, give the line several thousand
    // cells.
    for (int i = 0; i <= 20; ++i)
        zigzag.push_back({20.0 + i * 48.0, i % 2 == 0 ? 20.0 : 980.0});
    input.densityContours.push_back(zigzag);
    input.densities.push_back(1);
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    EXPECT_GT(std::count(s.sizes.begin(), s.sizes.end(), 1.0), 100);
    // The raster has roughly 200 by 200 cells, so 30000 below 100 means the rings went on growing
    // across most of it.
    EXPECT_GT(std::count_if(s.sizes.begin(), s.sizes.end(), [](double v) { return v < 100; }), 30000);
    EXPECT_EQ(*std::max_element(s.sizes.begin(), s.sizes.end()), 100.0);
}
} // namespace
