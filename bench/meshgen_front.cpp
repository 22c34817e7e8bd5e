// The generator's whole run (preparation, boundary nodes, advancing front, completion) on a
// square outline with a uniform size, with the literal loops and with the fast mode, whose
// step 2 takes the front's next slot from a queue in place of a scan of every slot.
#include "AMG_Input.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "Driver.h"

#include <benchmark/benchmark.h>

namespace {

AMG_Input Square(double size)
{
    AMG_Input input;
    AMG_InputContour outline = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    input.boundaryContours.push_back(outline);
    input.densityContours.push_back(outline);
    input.densities.push_back(size);
    return input;
}

void BM_WholeRun(benchmark::State& state)
{
    Driver driver;
    AMG_Input input = Square(double(state.range(0)));
    AMG_SetInput(&input);
    AMG_SetMode(state.range(1) ? AMG_Mode::kFast : AMG_Mode::kReference);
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
}
// Sizes 20 and 10: about 5,000 and 20,000 triangles; reference (0) and fast (1).
BENCHMARK(BM_WholeRun)->Args({20, 0})->Args({20, 1})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

} // namespace
