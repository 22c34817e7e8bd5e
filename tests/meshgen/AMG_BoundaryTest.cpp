#include "AMG_Boundary.h"

#include "AMG_MeshCheck.h"
#include "MeshGenFixture.h"

#include <algorithm>
#include <string>

namespace {
bool SamePoint(const AMG_Vertex& v, double x, double y)
{
    return v.x == x && v.y == y;
}

// Whether a chain vertex, in raster coordinates after the run, is the input point (x, y).
bool IsInputPoint(const Snapshot& s, const AMG_Vertex& v, double x, double y)
{
    return SamePoint(v, x - s.originX, y - s.originY);
}

using AMG_BoundaryChain = ModeTest;

TEST_P(AMG_BoundaryChain, OutlineRunsClockwiseAndIslandsCounterClockwise)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10), 1);
    input.boundaryContours.push_back(Rectangle(4, 4, 6, 6, true));
    AMG_SetInput(&input);
    AMG_SetMode(GetParam());
    AMG_ResetState();
    ASSERT_EQ(AMG_InitArrays(), 0);
    ASSERT_EQ(AMG_PrepareBoundaryArrays(), 0);
    ASSERT_EQ(AMG_DropCollinearVertices(), 0);
    EXPECT_EQ(AMG_ContourTurn(0), 0);
    EXPECT_EQ(AMG_ContourTurn(1), 1);
    AMG_OrientContours();
    EXPECT_EQ(AMG_ContourTurn(0), 1);
    EXPECT_EQ(AMG_ContourTurn(1), 0);
    EXPECT_TRUE(SamePoint(AMG_ContourVertices(0)[1], 0, 10));
    EXPECT_TRUE(SamePoint(AMG_ContourVertices(1)[1], 6, 4));
    AMG_EndRun();
    AMG_SetInput(nullptr);
}

TEST_P(AMG_BoundaryChain, TheTurnOfAnOutlineWhoseLeftmostVertexGivesNoneIsItsArea)
{
    // A repeated leftmost vertex, or one between two vertices straight above and below it, has
    // no turn of its own; read as clockwise, a counter-clockwise outline was never reversed and
    // the front ran outward from it.
    struct Case {
        const char* what;
        AMG_InputContour outline;
        int32_t turn;
        double density;
    };
    const Case cases[] = {
        {"repeated leftmost vertex", {{0, 0}, {0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, 0, 1},
        {"leftmost vertex on a vertical run", {{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, 0, 1},
        {"thin outline starting twice at its corner",
         {{-1.69, -0.056}, {-1.69, -0.056}, {-1.63, -0.051}, {1.6, -0.05}, {1.6, 0.05}, {-1.63, 0.047}, {-1.69, -0.056}},
         0, 0.03},
    };
    for (const Case& c : cases)
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reversed ? ", reversed" : ""));
            AMG_InputContour outline = c.outline;
            if (reversed)
                std::reverse(outline.begin(), outline.end());
            AMG_Input input = DomainInput(outline, c.density);
            AMG_SetInput(&input);
            AMG_SetMode(GetParam());
            AMG_ResetState();
            ASSERT_EQ(AMG_InitArrays(), 0);
            ASSERT_EQ(AMG_PrepareBoundaryArrays(), 0);
            ASSERT_EQ(AMG_DropCollinearVertices(), 0);
            EXPECT_EQ(AMG_ContourTurn(0), reversed ? 1 - c.turn : c.turn);
            AMG_OrientContours();
            EXPECT_EQ(AMG_ContourTurn(0), 1);
            AMG_EndRun();
            AMG_SetInput(nullptr);
            // The whole run meshes the outline's inside: the elements cover its area and no more.
            AMG_SetInput(&input);
            AMG_SetMode(GetParam());
            ASSERT_EQ(AMG_RunToTriangles({}), kAMG_Ok);
            EXPECT_GT(gAMG.triangleCount, 10);
            const AMG_MeshVerdict verdict = AMG_CheckResult(input);
            EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
            AMG_EndRun();
            AMG_SetInput(nullptr);
            AMG_SetMode(AMG_Mode::kFast);
        }
}

TEST_P(AMG_BoundaryChain, CollinearVerticesDropKeepingTheEnds)
{
    AMG_Input input = DomainInput({{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 0}, {5, 0}, {0, 0}}, 1);
    Snapshot s = RunAndTake(input, {}, GetParam());
    ASSERT_EQ(s.result, 0);
    ASSERT_EQ(s.chain.size(), 5u);
    // The chain is in raster coordinates after the run.
    double x0 = s.originX, y0 = s.originY;
    for (const AMG_Vertex& v : s.chain)
        EXPECT_FALSE(SamePoint(v, 0 - x0, 5 - y0) || SamePoint(v, 5 - x0, 0 - y0));
    EXPECT_TRUE(SamePoint(s.chain.front(), 0 - x0, 0 - y0));
    EXPECT_TRUE(SamePoint(s.chain.back(), 0 - x0, 0 - y0));
}

TEST_P(AMG_BoundaryChain, IslandGrowsTheChainByItsCountPlusOne)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10, true), 1);
    input.boundaryContours.push_back(Rectangle(4, 4, 6, 6));
    Snapshot s = RunAndTake(input, {}, GetParam());
    ASSERT_EQ(s.result, 0);
    ASSERT_EQ(s.chain.size(), 5u + 6u);
    ASSERT_EQ(s.twins.size(), 1u);
    const AMG_TwinPair& pair = s.twins[0];
    EXPECT_EQ(pair.kind, kAMG_BridgePair);
    EXPECT_EQ(pair.first, pair.second + 5);
    // Both sides of the bridge join the same two points.
    const AMG_Vertex& start = s.chain[pair.second];
    const AMG_Vertex& end = s.chain[pair.second + 1];
    EXPECT_TRUE(SamePoint(s.chain[pair.first], end.x, end.y));
    EXPECT_TRUE(SamePoint(s.chain[pair.first + 1], start.x, start.y));
    EXPECT_EQ(s.connected, (std::vector<int32_t>{1, 1}));
}

TEST_P(AMG_BoundaryChain, TieGoesToTheLowestChainPosition)
{
    // Every outline corner lies equally far from its nearest island corner.
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10, true), 1);
    input.boundaryContours.push_back(Rectangle(4, 4, 6, 6));
    Snapshot s = RunAndTake(input, {}, GetParam());
    ASSERT_EQ(s.result, 0);
    // Position 0 is never valid: the closing edge touches the bridge there.
    EXPECT_EQ(s.twins[0].second, 1);
    EXPECT_TRUE(IsInputPoint(s, s.chain[1], 0, 10));
    EXPECT_TRUE(IsInputPoint(s, s.chain[2], 4, 6));
}

TEST_P(AMG_BoundaryChain, OpenLineAtAnInnerVertexGrowsTheChainByTwiceItsCount)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10, true), 1);
    input.boundaryContours.push_back({{4, 6}, {5, 8.5}, {6, 6}});
    Snapshot s = RunAndTake(input, {}, GetParam());
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.chain.size(), 5u + 6u);
    ASSERT_EQ(s.twins.size(), 3u);
    int kinds[3] = {0, 0, 0};
    for (const AMG_TwinPair& pair : s.twins) {
        ++kinds[pair.kind];
        // The two sides of every pair run between the same points in opposite directions.
        EXPECT_TRUE(SamePoint(s.chain[pair.first], s.chain[pair.second + 1].x, s.chain[pair.second + 1].y));
        EXPECT_TRUE(SamePoint(s.chain[pair.first + 1], s.chain[pair.second].x, s.chain[pair.second].y));
        EXPECT_LT(pair.second, pair.first);
    }
    EXPECT_EQ(kinds[kAMG_BridgePair], 1);
    EXPECT_EQ(kinds[kAMG_TipEdgePair], 2);
    // The bridge reaches the inner vertex from the lowest of the two equally near corners.
    EXPECT_TRUE(IsInputPoint(s, s.chain[1], 0, 10));
    EXPECT_TRUE(IsInputPoint(s, s.chain[2], 5, 8.5));
}

TEST_P(AMG_BoundaryChain, ContourThatNoBridgeReachesEndsTheRun)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10, true), 1);
    // An island outside the outline: every bridge to it crosses an edge or fails the angle test.
    input.boundaryContours.push_back(Rectangle(20, 20, 22, 22));
    EXPECT_EQ(RunAndTake(input, {}, GetParam()).result, kAMG_BadGeometry);
}

TEST_P(AMG_BoundaryChain, MissingInteriorListFails)
{
    AMG_Input input = DomainInput(Rectangle(0, 0, 10, 10), 1);
    input.hasInteriorList = false;
    EXPECT_EQ(RunAndTake(input, {}, GetParam()).result, kAMG_Failed);
    input.hasInteriorList = true;
    EXPECT_EQ(RunAndTake(input, {}, GetParam()).result, kAMG_Ok);
}

INSTANTIATE_TEST_SUITE_P(Modes, AMG_BoundaryChain, ::testing::Values(AMG_Mode::kReference, AMG_Mode::kFast), ModeName);
} // namespace
