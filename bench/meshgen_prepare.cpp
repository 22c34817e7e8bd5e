// The generator core's preparation (boundary chain, size raster, feature sizes) on an archipelago,
// with the literal loops and with the indexed searches. The argument is the side of the islands'
// grid.
#include "AMG_Input.h"
#include "AMG_Run.h"
#include "BenchDomains.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {
using meshgen_fixtures::Ring;

// Islands on a side x side grid (300 at most), inner lines in some of the free places.
AMG_Input Archipelago(int32_t side)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    AMG_Input input;
    AMG_InputContour outline = Ring(0, 0, 10000, 1999, random, 0.05);
    input.boundaryContours.push_back(outline);
    input.densityContours.push_back(outline);
    input.densities.push_back(400);
    double cell = 12000.0 / side;
    int32_t islands = 0, lines = 0;
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            double cx = -6000 + (i + 0.5) * cell + (unit(random) - 0.5) * cell * 0.2;
            double cy = -6000 + (j + 0.5) * cell + (unit(random) - 0.5) * cell * 0.2;
            if (islands < 300 && (i * side + j) % 13 != 5) {
                input.boundaryContours.push_back(Ring(cx, cy, cell * 0.3, 39, random, 0.3));
                ++islands;
            } else if (lines < 5) {
                AMG_InputContour line;
                for (int32_t k = 0; k < 6; ++k)
                    line.push_back({cx - cell * 0.3 + k * cell * 0.12, cy + (unit(random) - 0.5) * cell * 0.3});
                input.boundaryContours.push_back(line);
                ++lines;
            }
        }
    }
    for (int32_t k = 0; k < 500; ++k) {
        double a = 2 * M_PI * unit(random), r = 9000 * std::sqrt(unit(random));
        input.interiorPoints.push_back({r * std::cos(a), r * std::sin(a)});
        input.interiorSizes.push_back(50 + 150 * unit(random));
    }
    for (int32_t k = 0; k < 20; ++k) {
        double a = 2 * M_PI * unit(random), r = 7000 * std::sqrt(unit(random));
        input.densityContours.push_back(
            Ring(r * std::cos(a), r * std::sin(a), 600 + 900 * unit(random), 24, random, 0.2));
        input.densities.push_back(60 + 500 * unit(random));
    }
    return input;
}

void Prepare(benchmark::State& state, AMG_Mode mode)
{
    const AMG_Input input = Archipelago(int32_t(state.range(0)));
    AMG_Preferences prefs;
    prefs.maxEdgeGrowth = 20;
    prefs.w2w = prefs.c2w = prefs.c2c = prefs.smallSegment = 1;
    AMG_SetInput(&input);
    AMG_SetMode(mode);
    for (auto _ : state) {
        int32_t result = AMG_Run(prefs);
        if (result != 0)
            state.SkipWithError("the preparation failed");
        AMG_EndRun();
    }
    AMG_SetInput(nullptr);
    AMG_SetMode(AMG_Mode::kFast);
}

void BM_PrepareReference(benchmark::State& state)
{
    Prepare(state, AMG_Mode::kReference);
}

void BM_PrepareFast(benchmark::State& state)
{
    Prepare(state, AMG_Mode::kFast);
}
} // namespace

// The literal loops on the 12 x 12 archipelago (133 islands) take about a minute; on 18 x 18 (300
// islands) they took four and a half, so only the fast mode runs there.
BENCHMARK(BM_PrepareReference)->Arg(12)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PrepareFast)->Arg(12)->Arg(18)->Unit(benchmark::kMillisecond);
