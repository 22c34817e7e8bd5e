// Peak memory of generator runs at about a million triangles, under the document's default
// preferences (growth 5, every feature size on), the benchmark preferences (growth 0, none on) and
// settings between, on the domains F1 (made finer), F2 and F3. Argument 1 chooses the front alone
// (preparation, size raster, boundary nodes, front and completion) or the automatic mesh command's
// whole run into a mesh layer (the same, then the drawn mesh built, 3 passes and the check).
// Each run is a child process of its own, so its peak resident size (ru_maxrss) is its own; the
// run fails when that exceeds 1 GB per million triangles. Counters: triangles, nodes, peak MB,
// MB per million triangles and the child's wall time.
#include "AGraphicContour.h"
#include "AGraphicMesh.h"
#include "AMG_Input.h"
#include "AMG_MeshGlue.h"
#include "AMG_Run.h"
#include "AMG_RunState.h"
#include "AMeshLayer.h"
#include "APendingError.h"
#include "BenchDomains.h"
#include "Driver.h"
#include "ERR.h"
#include "RLIB.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Case {
    const char* name;
    AMG_Input (*domain)();
    AMG_Preferences preferences;
};

AMG_Preferences Defaults(int32_t growth = 5)
{
    AMG_Preferences p;
    p.maxEdgeGrowth = growth;
    p.c2c = p.c2w = p.w2w = p.smallSegment = 1;
    return p;
}

AMG_Preferences Only(bool c2w, bool w2w)
{
    AMG_Preferences p;
    p.maxEdgeGrowth = 5;
    p.c2w = c2w;
    p.w2w = w2w;
    return p;
}

// Sizes chosen so that each case makes about a million triangles (0.79 to 1.16 million on F3,
// whose count follows the feature sizes).
const Case kCases[] = {
    {"F1 defaults", [] { return meshgen_fixtures::F1(12.5); }, Defaults()},
    {"F2 defaults", [] { return meshgen_fixtures::F2(); }, Defaults()},
    {"F3 defaults", [] { return meshgen_fixtures::F3(); }, Defaults()},
    {"F1 bench", [] { return meshgen_fixtures::F1(12.5); }, {}},
    {"F2 bench", [] { return meshgen_fixtures::F2(); }, {}},
    {"F3 bench", [] { return meshgen_fixtures::F3(27); }, {}},
    {"F3 growth 0", [] { return meshgen_fixtures::F3(); }, Defaults(0)},
    {"F3 growth 9", [] { return meshgen_fixtures::F3(); }, Defaults(9)},
    {"F3 boundary-to-well only", [] { return meshgen_fixtures::F3(); }, Only(true, false)},
    {"F3 well-to-well only", [] { return meshgen_fixtures::F3(28.5); }, Only(false, true)},
};

struct Outcome {
    int32_t ok = 0;
    int32_t triangles = 0;
    int32_t nodes = 0;
};

std::unique_ptr<AGraphicContour> Contour(const AMG_InputContour& points)
{
    APointList list;
    for (const AMG_InputPoint& p : points)
        list.Insert(APoint(p.x, p.y), -1);
    return std::make_unique<AGraphicContour>(list);
}

// The command's entry on a fresh mesh layer, as the automatic mesh command calls it.
Outcome WholeRun(const AMG_Input& input, const AMG_Preferences& preferences)
{
    Outcome outcome;
    if (RLIB_LoadLibFile("Tessorand", TESSORAND_RESOURCE_FILE) != 1)
        return outcome;
    std::vector<std::unique_ptr<AGraphicContour>> owned;
    YBlock<AGraphicContour*> boundary, density;
    YBlock<double> densities, sizes;
    YBlock<APoint> wells;
    for (const AMG_InputContour& c : input.boundaryContours) {
        owned.push_back(Contour(c));
        boundary.InsertAt(owned.back().get(), -1);
    }
    for (size_t k = 0; k < input.densityContours.size(); ++k) {
        // The outline is its own density contour, as the command passes it.
        if (k == 0) {
            density.InsertAt(boundary.Item(0), -1);
        } else {
            owned.push_back(Contour(input.densityContours[k]));
            density.InsertAt(owned.back().get(), -1);
        }
        densities.InsertAt(input.densities[k], -1);
    }
    for (size_t k = 0; k < input.interiorPoints.size(); ++k) {
        wells.InsertAt(APoint(input.interiorPoints[k].x, input.interiorPoints[k].y), -1);
        sizes.InsertAt(input.interiorSizes[k], -1);
    }
    auto* layer = A_NEW AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
    ERR_FRAME(frame, "meshgen_memory") {
        ERR_SetReportSilent(&frame);
        AMG_GenerateMesh(layer, preferences, 3, boundary, density, densities, wells, sizes, String("\"Mesh\""));
        outcome.ok = 1;
        outcome.triangles = layer->GetMesh().ElementCount();
        outcome.nodes = layer->GetMesh().NodeCount();
    }
    ERR_ON_FAILURE(frame) {
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    return outcome;
}

Outcome FrontAlone(const AMG_Input& input, const AMG_Preferences& preferences)
{
    Outcome outcome;
    AMG_SetInput(&input);
    if (AMG_RunToTriangles(preferences) == kAMG_Ok) {
        outcome.ok = 1;
        outcome.triangles = gAMG.triangleCount;
        outcome.nodes = gAMG.pointCount;
    }
    AMG_EndRun();
    AMG_SetInput(nullptr);
    return outcome;
}

void BM_PeakMemory(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    const bool whole = state.range(1) != 0;
    state.SetLabel(c.name);
    Outcome outcome;
    rusage usage{};
    double seconds = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Driver driver;
            // The element-count question is answered yes.
            driver.AnswerAlertWith(4);
            const AMG_Input input = c.domain();
            const Outcome made = whole ? WholeRun(input, c.preferences) : FrontAlone(input, c.preferences);
            const bool written = write(fds[1], &made, sizeof made) == static_cast<ssize_t>(sizeof made);
            _exit(written ? 0 : 1);
        }
        close(fds[1]);
        const bool answered =
            child > 0 && read(fds[0], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
        close(fds[0]);
        int status = 0;
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !answered) {
            state.SkipWithError("the child run did not end normally");
            return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!outcome.ok) {
        state.SkipWithError("the run failed");
        return;
    }
    const double peakMB = usage.ru_maxrss / 1024.0;
    const double perMillion = peakMB / (outcome.triangles / 1e6);
    state.counters["triangles"] = outcome.triangles;
    state.counters["nodes"] = outcome.nodes;
    state.counters["peak MB"] = peakMB;
    state.counters["MB per 1M triangles"] = perMillion;
    state.counters["run s"] = seconds;
    if (perMillion > 1024)
        state.SkipWithError("peak memory above 1 GB per million triangles");
}
BENCHMARK(BM_PeakMemory)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kCases) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
