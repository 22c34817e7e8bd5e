/*
 * Checks what a meshing run returns and leaves behind: a stop request, the growth factor, the
 * smallest size, unsound contours and densities, and well sizes that are not positive. The first
 * test drives AMG_SetInput, AMG_Run and AMG_EndRun itself because it counts memory blocks between
 * those calls. The others hand an input to RunAndTake and judge the Snapshot it returns. Contours
 * and densities are parallel lists, as are interior points and their sizes, so each helper appends
 * to both.
 */
#include "AMG_Run.h"

#include "BreakState.h"
#include "MeshGenFixture.h"
#include "PTR.h"

#include <cmath>
#include <limits>

namespace {
// NaN compares false with every number, so a test such as size <= 0 does not catch it; the tables
// below therefore list it beside 0 and -1.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AMG_Run, StopBeforeTheFirstPhaseCreatesNothing)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10), 1);
    AMG_SetInput(&input);
    int32_t blocksBefore = 0, bytes = 0, peak = 0, allocations = 0;
    PTR_QueryStats(&blocksBefore, &bytes, &peak, &allocations);
    // The former setting is kept and put back after the run, since it outlives this test and would
    // change how later ones behave.
    bool was = SetBreakEnabled(true);
    PostBreakRequest();
    EXPECT_EQ(AMG_Run({}), kAMG_Stopped);
    SetBreakEnabled(was);
    int32_t blocksAfter = 0;
    PTR_QueryStats(&blocksAfter, &bytes, &peak, &allocations);
    // No AMG_EndRun comes before this count, so a stopped run must itself leave no block behind.
    EXPECT_EQ(blocksAfter, blocksBefore);
    EXPECT_FALSE(AMG_ArrayExists(gAMG.chain));
    // Without the request the same input runs.
    EXPECT_EQ(AMG_Run({}), kAMG_Ok);
    AMG_EndRun();
    PTR_QueryStats(&blocksAfter, &bytes, &peak, &allocations);
    EXPECT_EQ(blocksAfter, blocksBefore);
    AMG_SetInput(nullptr);
}

TEST(AMG_Run, GrowthFactorFollowsMaxEdgeGrowth)
{
    AMG_Preferences prefs;
    EXPECT_EQ(AMG_GrowthFactor(prefs), 1.1);
    prefs.maxEdgeGrowth = 50;
    EXPECT_EQ(AMG_GrowthFactor(prefs), 1.6);
    // The factor grades the raster: a smaller contour's first ring takes it.
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 4);
    input.densityContours.push_back(Rectangle(40, 20, 60, 30));
    input.densities.push_back(1);
    Snapshot s = RunAndTake(input, prefs);
    ASSERT_EQ(s.result, 0);
    // The domain's lower left corner lies at (1, 0.5) in the raster, so the centre (50, 25)
    // becomes (51, 25.5). With cells of 3 that is column 17, row 8, inside the contour of size 1.
    int32_t row = static_cast<int32_t>(25.5 / 3);
    int32_t column = static_cast<int32_t>(51 / 3);
    while (SizeAt(s, column, row) == 1.0)
        ++column;
    // EXPECT_EQ compares doubles exactly, so the sum is spelled out instead of 2.8, which may
    // differ in the last bit. It stays below the outline's 4, so no cap hides the factor.
    EXPECT_EQ(SizeAt(s, column, row), 1 + (1.6 - 1) * 3);
}

TEST(AMG_Run, AllSwitchesOffUseOnlyOwnSizesAndDensities)
{
    // The island is 0.1 long and the wells are 0.01 apart, yet neither distance may count with the
    // switches off. The wells' own 0.5 remains the smallest size, and the cell is three times
    // that, 1.5.
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 1);
    input.boundaryContours.push_back({{50, 20}, {50.1, 20}});
    input.interiorPoints = {{10, 10}, {10.01, 10}};
    input.interiorSizes = {0.5, 0.5};
    Snapshot s = RunAndTake(input);
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.smallestSize, 0.5);
    EXPECT_EQ(s.cellSize, 1.5);
}

struct MendCase {
    const char* what;
    AMG_Input input;
    int32_t result;
};

AMG_Input WithDensity(double outline, double inner)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10), outline);
    input.densityContours.push_back(Rectangle(2, 2, 4, 4));
    input.densities.push_back(inner);
    return input;
}

AMG_Input EmptyDensityContour()
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10), 1);
    input.densityContours.push_back({});
    input.densities.push_back(0.5);
    return input;
}

AMG_Input WithBoundary(AMG_InputContour outline, std::vector<AMG_InputContour> more = {})
{
    AMG_Input input = DomainInput(outline, 1);
    for (AMG_InputContour& c : more)
        input.boundaryContours.push_back(c);
    return input;
}

TEST(AMG_Run, UnsoundInputsEndTheRunOrTakeNoPart)
{
    AMG_InputContour square = Rectangle(0, 0, 10, 10);
    // The gap of 1e-3 between last and first vertex leaves this outline open, while the 1e-7 gap
    // in the next one still counts as closed.
    AMG_InputContour open = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1e-3}};
    AMG_InputContour imported = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1e-7, 0}};
    AMG_InputContour flat = {{0, 0}, {5, 0}, {10, 0}, {0, 0}};
    AMG_InputContour twoPoints = {{0, 0}, {10, 10}, {0, 0}, {10, 10}, {0, 0}};
    // A missing outline or an unusable density gives kAMG_Failed, whereas contours whose shape or
    // position is wrong give kAMG_BadGeometry. Empty or one-vertex contours do not end the run.
    const MendCase cases[] = {
        {"empty island", WithBoundary(square, {{}}), kAMG_Ok},
        {"one-vertex island", WithBoundary(square, {{{5, 5}}}), kAMG_Ok},
        {"open outline", WithBoundary(open), kAMG_BadGeometry},
        {"outline closed within 1e-6", WithBoundary(imported), kAMG_Ok},
        {"outline without height", WithBoundary(flat), kAMG_BadGeometry},
        {"outline of two distinct vertices", WithBoundary(twoPoints), kAMG_BadGeometry},
        {"no outline", AMG_Input(), kAMG_Failed},
        {"outline density 0", WithDensity(0, 1), kAMG_Failed},
        {"outline density -1", WithDensity(-1, 1), kAMG_Failed},
        {"outline density NaN", WithDensity(kNaN, 1), kAMG_Failed},
        {"inner density 0", WithDensity(1, 0), kAMG_Failed},
        {"inner density -1", WithDensity(1, -1), kAMG_Failed},
        {"inner density NaN", WithDensity(1, kNaN), kAMG_Failed},
        {"inner density infinite", WithDensity(1, std::numeric_limits<double>::infinity()), kAMG_Failed},
        {"empty density contour", EmptyDensityContour(), kAMG_Ok},
        // An inner line must lie in the domain; it may end on the outline.
        {"inner line ending on an outline corner", WithBoundary(square, {{{5, 5}, {10, 10}}}), kAMG_Ok},
        {"inner line crossing the outline", WithBoundary(square, {{{5, 5}, {15, 5}}}), kAMG_BadGeometry},
        {"inner line outside, touching a corner", WithBoundary(square, {{{10, 10}, {12, 11}}}), kAMG_BadGeometry},
        {"inner line crossing an island", WithBoundary(square, {Rectangle(4, 4, 6, 6, true), {{3, 5}, {7, 5}}}),
         kAMG_BadGeometry},
        {"inner line inside an island", WithBoundary(square, {Rectangle(2, 2, 8, 8, true), {{4, 5}, {6, 5}}}),
         kAMG_BadGeometry},
    };
    for (const MendCase& c : cases) {
        // The core reports through its result only: it prints nothing.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Snapshot s = RunAndTake(c.input);
        // Both captures end before the first expectation, so that a failure message reaches the
        // real output and the next case can start capturing again.
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.result, c.result) << c.what;
        EXPECT_EQ(out, "") << c.what;
        EXPECT_EQ(err, "") << c.what;
        if (std::string(c.what) == "empty island") {
            // The empty island adds no vertex to the outline's five, but it keeps its own entry in
            // connected, so that list still has one entry per contour.
            EXPECT_EQ(s.chain.size(), 5u);
            EXPECT_EQ(s.connected, (std::vector<int32_t>{1, 1}));
        }
    }
}

TEST(AMG_Run, WellSizesThatAreNotPositiveAreNoOwnSize)
{
    for (double size : {0.0, -1.0, kNaN, -std::numeric_limits<double>::infinity()}) {
        AMG_Input input = DomainInput(Rectangle(0, 0, 100, 50), 1);
        input.interiorPoints = {{50, 25}};
        input.interiorSizes = {size};
        AMG_Preferences prefs;
        prefs.w2w = 1;
        Snapshot s = RunAndTake(input, prefs);
        ASSERT_EQ(s.result, 0) << size;
        EXPECT_EQ(s.smallestSize, 1.0) << size;
        // A NaN that slipped into the raster would fail here too, because it is not equal to 1.0.
        EXPECT_TRUE(std::all_of(s.sizes.begin(), s.sizes.end(), [](double v) { return v == 1.0; })) << size;
    }
}
} // namespace
