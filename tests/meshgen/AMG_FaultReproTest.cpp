// The reproducing inputs of the generator's faults: each run ends, in both modes, with a mesh
// that passes the check or with an error code, and never reads outside its arrays.
#include "AMG_MeshCheck.h"
#include "Driver.h"
#include "MeshGenFixture.h"
#include "ReproInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
struct Outcome {
    int32_t result = 0;
    AMG_MeshVerdict verdict;
    int32_t triangles = 0;
};

Outcome RunRepro(const ReproDomain& d, AMG_Mode mode)
{
    AMG_SetInput(&d.input);
    AMG_SetMode(mode);
    Outcome o;
    o.result = AMG_RunToTriangles(d.prefs);
    if (o.result == kAMG_Ok) {
        o.verdict = AMG_CheckResult(d.input);
        o.triangles = gAMG.triangleCount;
    }
    AMG_EndRun();
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
    return o;
}

struct Repro {
    const char* file;
    // The outcome wanted: a valid mesh, or the run's answer that the geometry cannot be meshed.
    bool meshed;
};

class FaultRepro : public ::testing::TestWithParam<Repro> {};

TEST_P(FaultRepro, EndsWithAValidMeshOrAnErrorInBothModes)
{
    Driver driver;
    const ReproDomain d = ReadRepro(GetParam().file);
    ASSERT_TRUE(d.read) << GetParam().file;
    for (AMG_Mode mode : {AMG_Mode::kReference, AMG_Mode::kFast}) {
        SCOPED_TRACE(mode == AMG_Mode::kFast ? "fast" : "reference");
        driver.AnswerAlertWith(4);
        const Outcome o = RunRepro(d, mode);
        if (GetParam().meshed) {
            ASSERT_EQ(o.result, kAMG_Ok);
            EXPECT_GT(o.triangles, 0);
            EXPECT_TRUE(o.verdict.Valid()) << AMG_MeshFaultText(o.verdict.fault) << " x" << o.verdict.count;
        } else {
            EXPECT_EQ(o.result, kAMG_BadGeometry);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FaultRepro,
    ::testing::Values(
        // An outline that crosses itself, whose front reached a point outside the size raster.
        Repro{"heap-overflow-AMG_SizeAt-g17.txt", false},
        // Degenerate islands (repeated vertices, a spike): the front ran on for ever.
        Repro{"hang-front-runaway-estimate-187.txt", false},
        // Two wells at one point with different sizes: one node, the smaller size.
        Repro{"zero-area-triangle-two-wells-same-point.txt", true},
        // Outline edges that run out and back along one line enclose no area there.
        Repro{"zero-area-triangle-on-overlapping-outline.txt", false},
        // A star outline with vertices drawn twice in a row: the edges of no length between the
        // copies stalled the front.
        Repro{"repeated-outline-vertices-star.txt", true}),
    [](const ::testing::TestParamInfo<Repro>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
} // namespace

namespace {
// A circle of 200 vertices turns by 0.031 rad at each: measured against the last kept vertex
// the collinear test alone dropped runs of them and the boundary cut across the arc.
TEST(AMG_BoundaryDrift, AGentlyTurningOutlineAndIslandKeepTheirPlace)
{
    Driver driver;
    AMG_InputContour circle, island;
    for (int32_t k = 0; k < 200; ++k) {
        const double a = 2 * M_PI * k / 200;
        circle.push_back({512000 + 1000 * std::cos(a), 5712000 + 1000 * std::sin(a)});
        island.push_back({512000 + 300 * std::cos(-a), 5712000 + 300 * std::sin(-a)});
    }
    circle.push_back(circle.front());
    island.push_back(island.front());
    AMG_Input input = DomainInput(circle, 40);
    input.boundaryContours.push_back(island);
    for (AMG_Mode mode : {AMG_Mode::kReference, AMG_Mode::kFast}) {
        driver.AnswerAlertWith(4);
        AMG_SetInput(&input);
        AMG_SetMode(mode);
        ASSERT_EQ(AMG_RunToTriangles({}), kAMG_Ok);
        const AMG_MeshVerdict verdict = AMG_CheckResult(input);
        EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
        AMG_EndRun();
    }
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
}
} // namespace
