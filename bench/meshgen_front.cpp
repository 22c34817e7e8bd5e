// The generator's whole run (preparation, boundary nodes, advancing front, completion) with the
// literal loops and with the fast mode: a square of uniform size, and the comparison benchmark's
// domains F1 (with wells, an island and an inner line), F2 (a uniform million) and F3 (an
// archipelago). Then the glue's building of the mesh model from the result, without and with
// one smoothing pass: those times are the mesh model's.
#include "AMG_Input.h"
#include "AMG_MeshCheck.h"
#include "AMG_MeshGlue.h"
#include "AMesh.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "Driver.h"
#include "BenchDomains.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

void Run(benchmark::State& state, const AMG_Input& input, AMG_Mode mode)
{
    Driver driver;
    AMG_SetInput(&input);
    AMG_SetMode(mode);
    int32_t triangles = 0;
    for (auto _ : state) {
        // The element-count question is answered yes.
        driver.AnswerAlertWith(4);
        if (AMG_RunToTriangles({}) != 0)
            state.SkipWithError("the run failed");
        triangles = gAMG.triangleCount;
        AMG_EndRun();
    }
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
    state.counters["triangles"] = triangles;
    state.counters["triangles/s"] = benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
}

AMG_Mode ModeOf(const benchmark::State& state, int32_t arg)
{
    return state.range(arg) ? AMG_Mode::kFast : AMG_Mode::kReference;
}

// Square sides 1000 with sizes 20, 10 and 3: about 5,800, 23,000 and 258,000 triangles.
void BM_Square(benchmark::State& state)
{
    Run(state, meshgen_fixtures::F2(1000, double(state.range(0))), ModeOf(state, 1));
}
BENCHMARK(BM_Square)->Args({20, 0})->Args({20, 1})->Args({10, 0})->Args({10, 1})->Args({3, 1})->Unit(
    benchmark::kMillisecond);

void BM_F1(benchmark::State& state)
{
    static const AMG_Input input = meshgen_fixtures::F1();
    Run(state, input, ModeOf(state, 0));
}
BENCHMARK(BM_F1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_F2(benchmark::State& state)
{
    static const AMG_Input input = meshgen_fixtures::F2();
    Run(state, input, AMG_Mode::kFast);
}
BENCHMARK(BM_F2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_F3(benchmark::State& state)
{
    static const AMG_Input input = meshgen_fixtures::F3();
    Run(state, input, AMG_Mode::kFast);
}
BENCHMARK(BM_F3)->Unit(benchmark::kMillisecond);

// The check a result passes before it reaches a document, on F1 (0), F2 (1) and F3 (2), against
// the run that made the result: "share" is the check's time over the front's run alone, "user
// share" over the run with the mesh built and its 3 passes, as a user's run goes (under 0.05).
void BM_Check(benchmark::State& state)
{
    static const AMG_Input f1 = meshgen_fixtures::F1(), f2 = meshgen_fixtures::F2(), f3 = meshgen_fixtures::F3();
    const AMG_Input& input = state.range(0) == 0 ? f1 : state.range(0) == 1 ? f2 : f3;
    Driver driver;
    auto seconds = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    driver.AnswerAlertWith(4);
    auto mesh = std::make_unique<AMesh>();
    const auto whole = std::chrono::steady_clock::now();
    if (AMG_MeshInto(mesh.get(), input, {}, 3) != 0)
        state.SkipWithError("the user run failed");
    const double userRun = seconds(whole);
    mesh.reset();
    AMG_SetInput(&input);
    driver.AnswerAlertWith(4);
    const auto start = std::chrono::steady_clock::now();
    if (AMG_RunToTriangles({}) != 0)
        state.SkipWithError("the run failed");
    const double run = seconds(start);
    double checked = 0;
    int64_t checks = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        if (!AMG_CheckResult(input).Valid())
            state.SkipWithError("the result fails the check");
        checked += seconds(begin);
        ++checks;
    }
    state.counters["triangles"] = gAMG.triangleCount;
    state.counters["run s"] = run;
    state.counters["user run s"] = userRun;
    state.counters["share"] = checks > 0 ? checked / checks / run : 0;
    state.counters["user share"] = checks > 0 ? checked / checks / userRun : 0;
    AMG_EndRun();
    AMG_SetInput(nullptr);
}
BENCHMARK(BM_Check)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// F1 (0) or F2 (1), built with the given number of smoothing passes.
void BM_GlueBuild(benchmark::State& state)
{
    static const AMG_Input f1 = meshgen_fixtures::F1(), f2 = meshgen_fixtures::F2();
    const AMG_Input& input = state.range(0) == 0 ? f1 : f2;
    Driver driver;
    AMG_SetInput(&input);
    int32_t triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        driver.AnswerAlertWith(4);
        auto mesh = std::make_unique<AMesh>();
        if (AMG_RunToTriangles({}) != 0)
            state.SkipWithError("the run failed");
        triangles = gAMG.triangleCount;
        state.ResumeTiming();
        AMG_BuildMesh(mesh.get(), static_cast<int32_t>(state.range(1)));
        state.PauseTiming();
        mesh.reset();
        AMG_EndRun();
        state.ResumeTiming();
    }
    AMG_SetInput(nullptr);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_GlueBuild)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
