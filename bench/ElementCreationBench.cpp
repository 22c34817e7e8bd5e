// The checks of one three-click element creation on meshes of 10k and 1M elements: the first
// point inside an element away from nodes, the first side across elements, the new triangle's
// overlap and smallest angle, for a triangle placed against the mesh's border (accepted) and one
// over its middle (refused). The 1M mesh should need no more than 3 times the 10k mesh's time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "GridMesh.h"

namespace {

// The three step checks for the corners a, b, c; true when the triangle would be accepted.
bool Checks(AGraphicMesh& mesh, const APoint& a, const APoint& b, const APoint& c)
{
    if (mesh.IsInsideAwayFromNodes(a) || mesh.SegmentCrossesElements(a, b))
        return false;
    AGraphicNode na(a), nb(b), nc(c);
    AGraphicElement triangle(&na, &nb, &nc);
    const bool accepted = !mesh.OverlapsAnyElement(&triangle) && triangle.MaxCornerCosine() <= std::cos(0.3927);
    triangle.DetachFromNodes();
    triangle.ClearNodes();
    return accepted;
}

void BM_CreationChecks(benchmark::State& state)
{
    auto mesh = GridMesh(state.range(0));
    const double side = std::floor(std::sqrt(double(state.range(0)) / 2)) + 1;
    const double middle = std::floor(side / 2);
    // The mesh's index is built on its first query, not per click.
    Checks(*mesh, APoint(middle, -0.5), APoint(middle + 1, -0.5), APoint(middle + 0.5, -1.3));
    int64_t accepted = 0;
    for (auto _ : state) {
        // Below the mesh's lower border, sharing no element.
        accepted += Checks(*mesh, APoint(middle, -0.5), APoint(middle + 1, -0.5), APoint(middle + 0.5, -1.3));
        // From a node of the middle across the elements there.
        accepted += Checks(*mesh, APoint(middle, middle), APoint(middle + 3, middle + 1), APoint(middle, middle + 3));
    }
    state.counters["accepted per pair"] = double(accepted) / double(state.iterations());
}
BENCHMARK(BM_CreationChecks)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
