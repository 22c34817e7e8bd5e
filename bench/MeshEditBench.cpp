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

namespace {

// About `elements` triangles on a square grid of unit spacing.
std::unique_ptr<AGraphicMesh> GridMesh(int64_t elements)
{
    int32_t side = int32_t(std::sqrt(double(elements) / 2)) + 1;
    auto mesh = std::make_unique<AGraphicMesh>();
    std::vector<AGraphicNode*> nodes;
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c)
            nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
    YBlock<AElement*> made;
    for (int32_t r = 0; r + 1 < side; ++r)
        for (int32_t c = 0; c + 1 < side; ++c) {
            int32_t a = r * side + c;
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
        }
    mesh->AddElements(made);
    return mesh;
}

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
