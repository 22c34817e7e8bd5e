/*
 * Exercises the triangulation stage both as whole runs and on hand-made fronts. Whole runs go
 * through Generate, which copies the result out of the global gAMG before AMG_EndRun, so the
 * helpers below work on a plain Mesh. Tests of a single step build gAMG with SetUpFront, call that
 * step directly and then end the run themselves. The input, the mode and the break setting are
 * shared between tests, so whoever changes one puts it back.
 */
#include "AMG_Subdivision.h"
#include "BreakState.h"
#include "Driver.h"
#include "PTR.h"
#include "FrontFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {
// Stays usable after the run's arrays are gone. Points are relative to originX and originY. When
// the run fails only result is set and the lists stay empty.
struct Mesh {
    int32_t result = 0;
    int32_t boundaryCount = 0;
    double originX = 0, originY = 0;
    std::vector<AMG_Point> points;
    std::vector<AMG_Triangle> triangles;
    std::vector<int32_t> flags;
};

Mesh Generate(const AMG_Input& input, AMG_Mode mode = AMG_Mode::kFast)
{
    // The input goes in by address and is set back to null below, so no pointer to the caller's
    // object stays behind.
    AMG_SetInput(&input);
    AMG_SetMode(mode);
    Mesh m;
    m.result = AMG_RunToTriangles({});
    if (m.result == kAMG_Ok) {
        m.boundaryCount = gAMG.frontSlotCount;
        m.originX = gAMG.originX;
        m.originY = gAMG.originY;
        m.points.assign(AMG_Points(), AMG_Points() + gAMG.pointCount);
        const AMG_Triangle* t = AMG_Elements<AMG_Triangle>(gAMG.triangles);
        m.triangles.assign(t, t + gAMG.triangleCount);
        const int32_t* f = AMG_Elements<int32_t>(gAMG.nodeFlags);
        m.flags.assign(f, f + gAMG.pointCount);
        // The boundary chain must already be gone once the triangles are made.
        EXPECT_FALSE(AMG_ArrayExists(gAMG.chain));
    }
    // Runs after a failure too. The copies above must come first, and the mode goes back to kFast
    // so that a reference run does not affect the next test.
    AMG_EndRun();
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
    return m;
}

// Positive for counter-clockwise corners: (0,0), (1,0), (0,1) give 1, twice the area of 0.5.
double DoubledArea(const Mesh& m, const AMG_Triangle& t)
{
    const AMG_Point &a = m.points[t.points[0]], &b = m.points[t.points[1]], &c = m.points[t.points[2]];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Triangles whose areas fill the domain, and no two used nodes at one place. Closes and
// advances make counter-clockwise triangles; the last one, taken in front order, runs clockwise
// (the mesh orients its elements).
void ExpectValid(const Mesh& m, double domainArea)
{
    double area = 0;
    std::set<int32_t> used;
    for (const AMG_Triangle& t : m.triangles) {
        double a2 = DoubledArea(m, t);
        // Comparing addresses works because t refers into m.triangles itself; a copied element
        // would never match.
        bool last = &t == &m.triangles.back();
        EXPECT_GT(last ? -a2 : a2, 0) << t.points[0] << " " << t.points[1] << " " << t.points[2] << " at "
                                      << (&t - m.triangles.data()) << " of " << m.triangles.size();
        area += std::abs(a2) / 2;
        used.insert(t.points, t.points + 3);
    }
    // An overlap raises the sum and a hole lowers it. The tolerance grows with the domain: 1e-7
    // for an area of 100.
    EXPECT_NEAR(area, domainArea, domainArea * 1e-9);
    // Places are compared exactly, and only for used nodes, since slit copies without a triangle
    // may share a place with another point.
    std::set<std::pair<double, double>> places;
    for (int32_t p : used)
        EXPECT_TRUE(places.insert({m.points[p].x, m.points[p].y}).second) << "two nodes at point " << p;
}

// The node at an input position, or -1.
int32_t NodeAt(const Mesh& m, double x, double y, const std::set<int32_t>& used)
{
    // The points are relative to the run's origin, so it is added back before comparing with input
    // coordinates.
    for (int32_t p : used)
        if (std::abs(m.points[p].x + m.originX - x) < 1e-9 && std::abs(m.points[p].y + m.originY - y) < 1e-9)
            return p;
    return -1;
}

std::set<int32_t> UsedNodes(const Mesh& m)
{
    std::set<int32_t> used;
    for (const AMG_Triangle& t : m.triangles)
        used.insert(t.points, t.points + 3);
    return used;
}

// Both directions are tried, because two neighbouring triangles of the same turn run through their
// common edge in opposite ways. The modulo closes the triangle from corner 2 to corner 0.
bool HasEdge(const Mesh& m, int32_t a, int32_t b)
{
    for (const AMG_Triangle& t : m.triangles)
        for (int32_t k = 0; k < 3; ++k)
            if ((t.points[k] == a && t.points[(k + 1) % 3] == b) || (t.points[k] == b && t.points[(k + 1) % 3] == a))
                return true;
    return false;
}

TEST(AMG_ElementCount, QuestionRoundsToThousandsFromTheThreshold)
{
    EXPECT_EQ(AMG_RoundedThousands(2501), 3000);
    EXPECT_EQ(AMG_RoundedThousands(14499), 14000);
    // A half goes up: 14500 gives 15000 while 14499 gives 14000.
    EXPECT_EQ(AMG_RoundedThousands(14500), 15000);
    // The largest value ends in 807 and would round up to a thousand that int64_t cannot hold, so
    // the lower thousand is expected.
    EXPECT_EQ(AMG_RoundedThousands(std::numeric_limits<int64_t>::max()), 9223372036854775000);
    EXPECT_STREQ(AMG_ConfirmationText(14499), "Auto Mesh Generator is about to create a mesh with approxematly 14000 "
                                              "elements.\nAre you sure you want to continue?");
    Driver driver;
    // 2500 is the last count accepted without a question; 2501 is the first to raise an alert.
    // Answer 4 then lets the run continue and answer 3 makes it fail.
    EXPECT_EQ(AMG_ConfirmElementCount(2500), kAMG_Ok);
    EXPECT_TRUE(driver.Alerts().empty());
    driver.AnswerAlertWith(4);
    EXPECT_EQ(AMG_ConfirmElementCount(2501), kAMG_Ok);
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, AMG_ConfirmationText(2501));
    driver.AnswerAlertWith(3);
    EXPECT_EQ(AMG_ConfirmElementCount(2501), kAMG_Failed);
}

TEST(AMG_ElementCount, EstimateSaturatesInsteadOfOverflowing)
{
    FrontSetup s;
    s.ring = {{0, 0}, {0, 1}, {1, 1}};
    s.cellSize = 3;
    // Two columns and two rows make a raster of 3 × 3 entries, because SetUpFront adds one in each
    // direction.
    s.cells = 2;
    s.size = 1;
    SetUpFront(s);
    // Nine cells of 3 × 3 with size 1: 0.85 × 9 × 9 / 0.433.
    EXPECT_EQ(AMG_EstimateElementCount(), static_cast<int64_t>(0.85 * (9 * (9 / 0.433))));
    // With the size squared in the divisor these cells would need about 1.6e20 elements, far above
    // the int64_t limit of about 9.2e18, so the estimate must stop at the limit.
    for (int32_t k = 0; k < 9; ++k)
        AMG_Elements<double>(gAMG.sizeRaster)[k] = 1e-9;
    EXPECT_EQ(AMG_EstimateElementCount(), std::numeric_limits<int64_t>::max());
    // Only the middle cell counts now, giving 17 after truncation. The other eight keep their tiny
    // sizes, so counting even one of them would spoil the result.
    AMG_Elements<double>(gAMG.sizeRaster)[4] = 1;
    for (int32_t k = 0; k < 9; ++k)
        AMG_Elements<int32_t>(gAMG.cellFlags)[k] = k == 4 ? 0 : kAMG_CellOutside;
    EXPECT_EQ(AMG_EstimateElementCount(), static_cast<int64_t>(0.85 * (9 / 0.433)));
    AMG_EndRun();
}

TEST(AMG_Subdivision, EdgesAreSteppedBySizeAndScaledToTheirEnd)
{
    // A step of 3 does not divide a side of 10, so the side gets four equal steps of 2.5 that end
    // exactly at the corner.
    Mesh m = Generate(DomainInput(Rectangle(0, 0, 10, 10), 3));
    ASSERT_EQ(m.result, kAMG_Ok);
    // Four points per side of 10 at 0, 2.5, 5 and 7.5; point k was front slot k.
    ASSERT_EQ(m.boundaryCount, 16);
    for (int32_t k = 0; k < 16; ++k) {
        const AMG_Point& a = m.points[k];
        const AMG_Point& b = m.points[(k + 1) % 16];
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 2.5, 1e-12) << k;
    }
    ExpectValid(m, 100);
}

TEST(AMG_Subdivision, ShortEdgeGetsItsStartAndASlitSideItsMidpoint)
{
    FrontSetup s;
    s.ring = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The size is well above the side length of 1, so no edge is divided and each one adds just
    // its start point.
    s.size = 5;
    SetUpFront(s);
    // SetUpFront has already listed the ring's points; the count goes back to zero so that the
    // subdivision writes them afresh.
    gAMG.pointCount = 0;
    EXPECT_EQ(AMG_SubdivideBoundary(), kAMG_Ok);
    EXPECT_EQ(gAMG.pointCount, 4);
    // Entry k is where the points of edge k begin, and the fifth entry is the total, so four edges
    // need five entries.
    std::vector<int32_t> runs(AMG_RunStarts(), AMG_RunStarts() + 5);
    EXPECT_EQ(runs, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The earlier side of a slit gets a midpoint, the later side its copy.
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.twins, 1), 0);
    // Pairs edge 2 with edge 0. Each then holds two points, which moves the starts to 0, 2, 3, 5
    // and 6: edge 0 owns points 0 and 1, edge 2 owns points 3 and 4.
    AMG_Twins()[0] = {2, 0, 0, 0, kAMG_BridgePair};
    gAMG.twinCount = 1;
    gAMG.pointCount = 0;
    EXPECT_EQ(AMG_SubdivideBoundary(), kAMG_Ok);
    runs.assign(AMG_RunStarts(), AMG_RunStarts() + 5);
    EXPECT_EQ(runs, (std::vector<int32_t>{0, 2, 3, 5, 6}));
    EXPECT_EQ(AMG_Points()[1].x, 0);
    EXPECT_EQ(AMG_Points()[1].y, 0.5);
    EXPECT_EQ(AMG_Points()[3].y, AMG_Points()[2].y);
    EXPECT_EQ(AMG_Points()[4].y, 0.5);
    // The pair's first edge is edge 2, so its run goes from point 3 up to, but not including,
    // point 5.
    EXPECT_EQ(AMG_Twins()[0].firstStart, 3);
    EXPECT_EQ(AMG_Twins()[0].firstEnd, 5);
    AMG_EndRun();
}

TEST(AMG_Subdivision, ConvexCornerOfASquareHasNinety)
{
    // The values are ring, wells, cell size, cells and size, in that order. Sides of 4 with size 1
    // give four points each, 16 in all.
    SetUpFront({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {}, 10, 1, 1});
    gAMG.pointCount = 0;
    ASSERT_EQ(AMG_SubdivideBoundary(), kAMG_Ok);
    AMG_ComputeFrontAngles();
    ASSERT_EQ(gAMG.frontSlotCount, 16);
    for (int32_t k = 0; k < 16; ++k) {
        EXPECT_EQ(AMG_FrontSlots()[k], k);
        // Every fourth point is a corner; the points between lie on a straight side. The angles
        // are whole degrees, so they are compared exactly.
        EXPECT_EQ(AMG_FrontAngles()[k], k % 4 == 0 ? 90 : 180) << k;
    }
    AMG_EndRun();
}

AMG_Input Archipelago()
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 60), 4);
    input.boundaryContours.push_back(Rectangle(40, 20, 60, 40));
    // Two different end points make this an open inner line, unlike the rectangles, which repeat
    // their first point.
    input.boundaryContours.push_back({{10, 10}, {30, 10}});
    input.interiorPoints = {{80, 30}, {20, 45}};
    input.interiorSizes = {4, 4};
    return input;
}

TEST(AMG_Completion, IslandInnerLineAndWellsMeshValidly)
{
    Mesh m = Generate(Archipelago());
    ASSERT_EQ(m.result, kAMG_Ok);
    // The island takes 400 from 6000; the inner line takes no area.
    ExpectValid(m, 100 * 60 - 20 * 20);
    std::set<int32_t> used = UsedNodes(m);
    // Every well has a fixed node.
    for (auto [x, y] : {std::pair{80.0, 30.0}, std::pair{20.0, 45.0}}) {
        SCOPED_TRACE(x);
        int32_t node = NodeAt(m, x, y, used);
        ASSERT_GE(node, 0) << x << " " << y;
        // Flag 0 marks a fixed node and flag 1 a free one.
        EXPECT_EQ(m.flags[node], 0);
    }
    // The inner line's nodes are fixed and joined by mesh edges; the island's stay free.
    std::vector<int32_t> line;
    for (int32_t p : used) {
        double x = m.points[p].x + m.originX, y = m.points[p].y + m.originY;
        if (std::abs(y - 10) < 1e-9 && x >= 10 - 1e-9 && x <= 30 + 1e-9) {
            line.push_back(p);
        } else if (x > 40 - 1e-9 && x < 60 + 1e-9 && y > 20 - 1e-9 && y < 40 + 1e-9) {
            EXPECT_EQ(m.flags[p], 1) << "island node " << p;
        }
    }
    // Without this check the loop below would pass on an empty line.
    ASSERT_GE(line.size(), 2u);
    // Sorting by x puts neighbours along the line next to each other, so each consecutive pair
    // must share a mesh edge.
    std::sort(line.begin(), line.end(), [&](int32_t a, int32_t b) { return m.points[a].x < m.points[b].x; });
    for (size_t k = 0; k < line.size(); ++k) {
        EXPECT_EQ(m.flags[line[k]], 0) << line[k];
        if (k + 1 < line.size()) {
            EXPECT_TRUE(HasEdge(m, line[k], line[k + 1])) << line[k] << " " << line[k + 1];
        }
    }
    // The slit copies are left in the point list without a triangle.
    EXPECT_LT(used.size(), m.points.size());
}

TEST(AMG_Completion, TwoIslandsAndTwoInnerLinesJoinWithoutCopies)
{
    AMG_Input input = Archipelago();
    input.boundaryContours.push_back(Rectangle(70, 40, 90, 50));
    input.boundaryContours.push_back({{50, 50}, {50, 55}, {60, 55}});
    Mesh m = Generate(input);
    ASSERT_EQ(m.result, kAMG_Ok);
    // Leaves 5400. ExpectValid also fails if two used nodes share a place, which is how a leftover
    // copy at a join would show.
    ExpectValid(m, 100 * 60 - 20 * 20 - 20 * 10);
}

TEST(AMG_Completion, StopDuringTheFrontEndsAfterTheClose)
{
    FrontSetup s;
    s.ring = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5, 0}};
    s.cellSize = 1;
    s.size = 10;
    SetUpFront(s);
    bool was = SetBreakEnabled(true);
    // The request is pending before the front starts, yet one triangle is still made: the stop is
    // obeyed after the first close.
    PostBreakRequest();
    EXPECT_EQ(AMG_AdvanceFront(), kAMG_Stopped);
    SetBreakEnabled(was);
    EXPECT_EQ(gAMG.triangleCount, 1);
    AMG_EndRun();
}

TEST(AMG_Completion, EveryExitFreesTheRunsArrays)
{
    int32_t before = 0, bytes = 0, peak = 0, allocations = 0;
    PTR_QueryStats(&before, &bytes, &peak, &allocations);
    AMG_Input input = Archipelago();
    AMG_SetInput(&input);
    EXPECT_EQ(AMG_RunToTriangles({}), kAMG_Ok);
    // Only the successful run is ended here. The two failing runs below must free their arrays
    // themselves for the counts to match.
    AMG_EndRun();
    // A contour that no bridge reaches makes the run end with -2 before any triangle.
    input.boundaryContours.push_back(Rectangle(-50, -50, -40, -40));
    EXPECT_EQ(AMG_RunToTriangles({}), kAMG_BadGeometry);
    bool was = SetBreakEnabled(true);
    PostBreakRequest();
    // The unreachable contour is still in the input, so this result also shows that the break is
    // noticed before the geometry error.
    EXPECT_EQ(AMG_RunToTriangles({}), kAMG_Stopped);
    SetBreakEnabled(was);
    int32_t after = 0;
    PTR_QueryStats(&after, &bytes, &peak, &allocations);
    EXPECT_EQ(after, before);
    AMG_SetInput(nullptr);
}

TEST(AMG_Completion, AnIslandCrossingTheOutlineStallsInBothModes)
{
    // The front around the overlap can never close; its chord splits end up making no progress.
    AMG_Input input = DomainInput(Rectangle(0, 0, 100, 60), 4);
    // Covers the outline's corner at (0, 0) and reaches inside to (50, 30), so the two boundaries
    // cross.
    input.boundaryContours.push_back(Rectangle(-10, -10, 50, 30));
    EXPECT_EQ(Generate(input, AMG_Mode::kReference).result, kAMG_BadGeometry);
    EXPECT_EQ(Generate(input, AMG_Mode::kFast).result, kAMG_BadGeometry);
}

TEST(AMG_Completion, OutlineFarFromTheOriginMeshesLikeNearIt)
{
    Mesh near = Generate(DomainInput(Rectangle(0, 0, 30, 20), 2));
    Mesh far = Generate(DomainInput(Rectangle(5e6, 3e6, 5e6 + 30, 3e6 + 20), 2));
    ASSERT_EQ(near.result, kAMG_Ok);
    ASSERT_EQ(far.result, kAMG_Ok);
    // Doubles near 5e6 are about 1e-9 apart, so the triangle count and the area are compared
    // rather than each position.
    EXPECT_EQ(far.triangles.size(), near.triangles.size());
    ExpectValid(far, 600);
}

// Coordinates must be equal to the last bit, and points and triangles must come in the same order.
// The sizes are asserted first because the loops index both meshes.
TEST(AMG_Completion, ReferenceAndFastModesGiveTheSameMesh)
{
    Mesh fast = Generate(Archipelago(), AMG_Mode::kFast);
    Mesh reference = Generate(Archipelago(), AMG_Mode::kReference);
    ASSERT_EQ(fast.result, kAMG_Ok);
    ASSERT_EQ(reference.result, kAMG_Ok);
    ASSERT_EQ(fast.points.size(), reference.points.size());
    for (size_t k = 0; k < fast.points.size(); ++k) {
        EXPECT_EQ(fast.points[k].x, reference.points[k].x);
        EXPECT_EQ(fast.points[k].y, reference.points[k].y);
    }
    ASSERT_EQ(fast.triangles.size(), reference.triangles.size());
    for (size_t k = 0; k < fast.triangles.size(); ++k)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(fast.triangles[k].points[c], reference.triangles[k].points[c]);
    EXPECT_EQ(fast.flags, reference.flags);
}
} // namespace
