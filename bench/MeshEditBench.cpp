// Refining a tenth of a drawn mesh and undoing it, at 100k and 1M elements:
// the bulk additions and removals keep it at O(n log n), so 1M takes about
// ten times 100k.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ARefineCommand.h"
#include "GridMesh.h"

namespace {

void BM_RefineTenthAndUndo(benchmark::State& state)
{
    ALayer view;
    auto mesh = GridMesh(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        mesh->DeselectAllParts(&view, 0);
        for (int32_t i = 0; i < mesh->ElementCount() / 10; ++i)
            mesh->GraphicElementAt(i)->Select(&view);
        state.ResumeTiming();
        ARefineCommand refine(0, &view, mesh.get());
        refine.Do();
        refine.Undo();
        benchmark::DoNotOptimize(mesh->ElementCount());
    }
}
BENCHMARK(BM_RefineTenthAndUndo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
