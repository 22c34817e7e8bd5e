// Finding mesh items on a mesh of 1M elements: the status line's position text
// against the bare indexed element search it is built on, and the flood of
// Select Connected against Boost Graph's connected components over the same
// element adjacency.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "AScaleManager.h"
#include "ASelectConnectedCommand.h"

namespace {

// The world scaled by 10 as the screen, y down.
class BenchLayer : public AMeshLayer {
public:
    // Members are constructed before the constructor body runs, so the address handed over here is
    // that of a finished scale manager.
    BenchLayer() : AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr) { SetScaleManager(&scale); }
    // The inverse of WorldToScreen up to its rounding: pixel (123, -46) gives world (12.3, 4.6).
    APoint ScreenToWorld(const AScreenPoint& p) override { return APoint(p.x / 10.0, -p.y / 10.0); }
    // Rounds to the nearest pixel, so world (12.34, 4.56) becomes (123, -46). A trip to the screen
    // and back moves a point by at most 0.05 on each axis.
    AScreenPoint WorldToScreen(const APoint& w) override
    {
        return AScreenPoint{int32_t(std::lround(w.x * 10)), int32_t(std::lround(-w.y * 10))};
    }

    AScaleManager scale;
};

// About a million triangles on a square grid of unit spacing.
BenchLayer& Million()
{
    // Built on the first call and shared by the four benchmarks, so a selection made by one is
    // still there when the next starts.
    static std::unique_ptr<BenchLayer> layer = [] {
        auto made = std::make_unique<BenchLayer>();
        // The number of nodes along one side: the root of 500,000 is about 707.1, so side is 708.
        // That gives 707 x 707 cells of two triangles, 999,698 elements in all.
        const int32_t side = int32_t(std::sqrt(1000000 / 2.0)) + 1;
        std::vector<AGraphicNode*> nodes;
        for (int32_t r = 0; r < side; ++r)
            for (int32_t c = 0; c < side; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
        YBlock<AElement*> elements;
        for (int32_t r = 0; r + 1 < side; ++r)
            for (int32_t c = 0; c + 1 < side; ++c) {
                // Nodes lie row by row, so a is the cell's lower left corner and a + side the node
                // above it. Both triangles share the diagonal from a to a + side + 1 and list
                // their nodes counter-clockwise.
                const int32_t a = r * side + c;
                elements.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
                elements.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
            }
        made->GetMesh().AddElements(elements);
        return made;
    }();
    return *layer;
}

// The fixed seed gives both position benchmarks the same points. Half of 999,698 is 707 squared,
// so side is the grid's width, and the margin of 0.2 is wider than the 0.05 that pixel rounding
// can move a point: each one stays on the mesh.
std::vector<AScreenPoint> ScreenPoints(BenchLayer& layer, int count)
{
    const double side = std::sqrt(layer.GetMesh().ElementCount() / 2.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.2, side - 0.2);
    std::vector<AScreenPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back(layer.WorldToScreen(APoint(at(random), at(random))));
    return points;
}

void BM_PositionText(benchmark::State& state)
{
    BenchLayer& layer = Million();
    std::vector<AScreenPoint> points = ScreenPoints(layer, 4096);
    layer.FormatPosition(points[0]); // builds the index
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(layer.FormatPosition(points[i++ % points.size()]));
}

void BM_BareFindElementAt(benchmark::State& state)
{
    BenchLayer& layer = Million();
    std::vector<AScreenPoint> points = ScreenPoints(layer, 4096);
    AMesh& mesh = layer.GetMesh();
    // One search before timing, as in BM_PositionText, so that work done only on first use stays
    // out of the loop.
    mesh.FindElementAt(layer.ScreenToWorld(points[0]));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.FindElementAt(layer.ScreenToWorld(points[i++ % points.size()])));
}

// From one selected element to the whole mesh; the selection is cleared between runs.
void BM_SelectConnected(benchmark::State& state)
{
    BenchLayer& layer = Million();
    AGraphicMesh& mesh = layer.GetMesh();
    for (auto _ : state) {
        state.PauseTiming();
        mesh.DeselectAllParts(&layer, 0);
        // The flood starts from one element in the middle of the element order. It must be
        // selected before the command is timed.
        mesh.GraphicElementAt(mesh.ElementCount() / 2)->SelectItem(&layer);
        auto command = std::make_unique<ASelectConnectedCommand>(&layer, &mesh);
        state.ResumeTiming();
        command->Do();
        state.PauseTiming();
        if (mesh.SelectedElementCount() != mesh.ElementCount())
            state.SkipWithError("not every element was selected");
        // Destroyed while the clock is stopped, so that freeing what the command holds is not
        // counted.
        command.reset();
        state.ResumeTiming();
    }
}

void BM_BoostConnectedComponents(benchmark::State& state)
{
    BenchLayer& layer = Million();
    AGraphicMesh& mesh = layer.GetMesh();
    const int32_t count = mesh.ElementCount();
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    Graph graph(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Vertex i stands for the element at index i, but a neighbour's vertex is its number less
        // 1, so the numbers must run from 1 in index order. Each shared side is seen from both
        // elements, and the test on the numbers adds it once.
        AElement* element = mesh.ElementAt(i);
        for (uint16_t k = 0; k < 3; ++k)
            if (AElement* next = element->NeighbourAcross(k);
                next != nullptr && next->GetNumber() > element->GetNumber())
                boost::add_edge(size_t(i), size_t(next->GetNumber() - 1), graph);
    }
    std::vector<int> component(static_cast<size_t>(count));
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::connected_components(graph, component.data()));
}

} // namespace

BENCHMARK(BM_PositionText);
BENCHMARK(BM_BareFindElementAt);
// The iteration count is fixed because the library would otherwise choose it from the timed part
// alone, without regard to the paused setup.
BENCHMARK(BM_SelectConnected)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostConnectedComponents)->Iterations(5)->Unit(benchmark::kMillisecond);
