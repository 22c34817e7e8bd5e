// Inner lines that end on an outline vertex: the bridge to such an end has no length, so the
// line hangs from that vertex. Every case is its own test, so each runs first in its process.
#include "AMG_MeshCheck.h"
#include "MeshGenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
struct TouchingCase {
    int32_t corner;  // outline vertex the line ends on, counter-clockwise from (0, 0)
    bool reversed;   // the touching end is the line's last vertex
    bool clockwise;  // the outline as drawn
    bool defaults;   // the document's preferences, else the benchmark's
    AMG_Mode mode;
};

class TouchingLine : public ::testing::TestWithParam<TouchingCase> {};

TEST_P(TouchingLine, GivesAValidMeshWithTheLineAsEdges)
{
    const TouchingCase& t = GetParam();
    const double w = 100, h = 60;
    AMG_Input input = DomainInput(Rectangle(0, 0, w, h, t.clockwise), 12);
    const AMG_InputPoint corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    AMG_InputContour line = {corners[t.corner], {40, 33}, {55, 20}};
    if (t.reversed)
        line = {line.rbegin(), line.rend()};
    input.boundaryContours.push_back(line);
    const AMG_Preferences prefs = t.defaults ? AMG_Preferences{5, 1, 1, 1, 1} : AMG_Preferences{};
    AMG_SetMode(t.mode);
    // The same answer on the process's first run and on the runs after it.
    for (int32_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        AMG_SetInput(&input);
        ASSERT_EQ(AMG_RunToTriangles(prefs), kAMG_Ok);
        const AMG_MeshVerdict verdict = AMG_CheckResult(input);
        EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
        EXPECT_GT(gAMG.triangleCount, 20);
        AMG_EndRun();
    }
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
}

std::vector<TouchingCase> Cases()
{
    std::vector<TouchingCase> cases;
    for (int32_t corner = 0; corner < 4; ++corner)
        for (bool reversed : {false, true})
            for (bool clockwise : {false, true})
                for (bool defaults : {false, true})
                    for (AMG_Mode mode : {AMG_Mode::kFast, AMG_Mode::kReference})
                        cases.push_back({corner, reversed, clockwise, defaults, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Corners, TouchingLine, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TouchingCase>& info) {
                             const TouchingCase& t = info.param;
                             return "Corner" + std::to_string(t.corner) + (t.reversed ? "LastEnd" : "FirstEnd") +
                                    (t.clockwise ? "Clockwise" : "CounterClockwise") +
                                    (t.defaults ? "Document" : "Bench") +
                                    (t.mode == AMG_Mode::kFast ? "Fast" : "Reference");
                         });
} // namespace

namespace {
// The outline vertex a line ends on lies on a straight run (a midpoint of an edge, a vertex of
// a gently turning arc): the collinear test dropped it, and the line ended on the middle of an
// outline edge.
TEST(TouchingLineOnStraightRun, KeepsTheVertexTheLineEndsOn)
{
    AMG_InputContour arc;
    for (int32_t k = 0; k < 150; ++k) {
        const double a = 2 * M_PI * k / 150;
        arc.push_back({500 * std::cos(a), 500 * std::sin(a)});
    }
    arc.push_back(arc.front());
    const AMG_InputContour outlines[] = {{{0, 0}, {50, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, arc};
    for (int32_t which = 0; which < 2; ++which) {
        AMG_Input input = DomainInput(outlines[which], which == 0 ? 8 : 40);
        AMG_InputContour line = {{50, 0}, {50, 30}};
        if (which == 1) {
            const double a = 2 * M_PI * 20 / 150;
            line = {{450 * std::cos(a), 450 * std::sin(a)}, {500 * std::cos(a), 500 * std::sin(a)}};
        }
        input.boundaryContours.push_back(line);
        for (AMG_Mode mode : {AMG_Mode::kFast, AMG_Mode::kReference}) {
            SCOPED_TRACE(std::to_string(which) + (mode == AMG_Mode::kFast ? " fast" : " reference"));
            AMG_SetMode(mode);
            AMG_SetInput(&input);
            ASSERT_EQ(AMG_RunToTriangles({}), kAMG_Ok);
            const AMG_MeshVerdict verdict = AMG_CheckResult(input);
            EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
            AMG_EndRun();
        }
    }
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
}
} // namespace
