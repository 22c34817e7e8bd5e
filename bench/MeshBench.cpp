// The mesh's hit queries, its bandwidth search and its bulk changes at the
// sizes of a modeller's mesh, against the linear forms of the same
// operations and against Boost's R-tree and reverse Cuthill-McKee ordering.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/bandwidth.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "ABandwidthSearch.h"
#include "AMesh.h"
#include "AMeshNode.h"
#include "ATriangle.h"
#include "LiteralNumbering.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;

// A jittered grid of about `elements` triangles, numbered in rows.
std::unique_ptr<AMesh> GridMesh(int32_t elements, unsigned seed = 1)
{
    // For 1,000,000 elements this is 708 nodes a side: 707 by 707 squares of two triangles,
    // 999,698 in all.
    int columns = static_cast<int>(std::sqrt(elements / 2.0)) + 1;
    int rows = columns;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> shift(-0.25, 0.25);
    auto mesh = std::make_unique<AMesh>();
    std::vector<AMeshNode*> nodes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Border nodes stay put, so the outline is an exact square and the points that
            // QueryPoints draws from 0 to its side lie within the mesh.
            bool inner = r > 0 && c > 0 && r + 1 < rows && c + 1 < columns;
            nodes.push_back(A_NEW AMeshNode(APoint(c + (inner ? shift(random) : 0), r + (inner ? shift(random) : 0))));
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            int a = r * columns + c;
            // Both triangles share the diagonal from a to a + columns + 1. With 708 columns, the
            // first square gives 0, 1, 709 and 0, 709, 708.
            int tri[2][3] = {{a, a + 1, a + columns + 1}, {a, a + columns + 1, a + columns}};
            for (auto& t : tri) {
                ATriangle* e = A_NEW ATriangle;
                e->SetNodes(nodes[t[0]], nodes[t[1]], nodes[t[2]]);
                mesh->AddElement(e);
            }
        }
    return mesh;
}

// Takes the last node for the far corner, whose x is the side since border nodes aren't shifted.
// This holds for a mesh as GridMesh built it, not after Shuffle has reordered the nodes. The fixed
// seed makes a shorter list the beginning of a longer one, so the scans and the indexed queries
// share their first points.
std::vector<APoint> QueryPoints(const AMesh& mesh, int count)
{
    std::mt19937 random(7);
    double side = mesh.NodeAt(mesh.NodeCount() - 1)->GetPosition().x;
    std::uniform_real_distribution<double> at(0, side);
    std::vector<APoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(at(random), at(random));
    return points;
}

// Built on the first call and shared by the query benchmarks, which must not change it: their
// times can be compared because they search the same mesh.
AMesh& Million()
{
    static std::unique_ptr<AMesh> mesh = GridMesh(1000000);
    return *mesh;
}

void BM_FindElementAtIndexed(benchmark::State& state)
{
    AMesh& mesh = Million();
    std::vector<APoint> points = QueryPoints(mesh, 4096);
    mesh.FindElementAt(points[0]); // builds the index
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.FindElementAt(points[i++ % points.size()]));
}

void BM_FindElementAtScan(benchmark::State& state)
{
    AMesh& mesh = Million();
    // 64 points fit the Iterations(64) of the registration, so each is scanned for once.
    std::vector<APoint> points = QueryPoints(mesh, 64);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.ScanElementAt(points[i++ % points.size()]));
}

// Boost's R-tree over the element boxes, the candidates tested in element order as the scan does.
void BM_FindElementAtRTree(benchmark::State& state)
{
    AMesh& mesh = Million();
    std::vector<std::pair<BBox, int32_t>> boxes;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        ARect r = mesh.ElementAt(i)->BoundingRect();
        // The margin lets in points on or just beside an edge. It can only add candidates, since
        // ContainsPoint decides below.
        boxes.emplace_back(
            BBox(BPoint(r.GetX() - 1e-5, r.GetY() - 1e-5), BPoint(r.GetMaxX() + 1e-5, r.GetMaxY() + 1e-5)), i);
    }
    bgi::rtree<std::pair<BBox, int32_t>, bgi::rstar<16>> tree(boxes.begin(), boxes.end());
    std::vector<APoint> points = QueryPoints(mesh, 4096);
    std::vector<std::pair<BBox, int32_t>> hits;
    size_t i = 0;
    for (auto _ : state) {
        const APoint& p = points[i++ % points.size()];
        hits.clear();
        tree.query(bgi::intersects(BPoint(p.x, p.y)), std::back_inserter(hits));
        // The tree gives its hits in no set order. Taking the lowest index first settles which
        // element wins for a point on a shared edge.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        AElement* found = nullptr;
        for (const auto& h : hits)
            if (mesh.ElementAt(h.second)->ContainsPoint(p)) {
                found = mesh.ElementAt(h.second);
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}

void BM_FindNodeNearIndexed(benchmark::State& state)
{
    AMesh& mesh = Million();
    std::vector<APoint> points = QueryPoints(mesh, 4096);
    // A first query ahead of the loop, so that the cost of building an index does not fall on a
    // timed one.
    mesh.FindNodeNear(points[0], 0.5);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.FindNodeNear(points[i++ % points.size()], 0.5));
}

void BM_FindNodeNearScan(benchmark::State& state)
{
    AMesh& mesh = Million();
    std::vector<APoint> points = QueryPoints(mesh, 64);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.ScanNodeNear(points[i++ % points.size()], 0.5));
}

// Boost's R-tree over the node positions: the nodes within the radius box, the nearest kept.
void BM_FindNodeNearRTree(benchmark::State& state)
{
    AMesh& mesh = Million();
    std::vector<std::pair<BPoint, int32_t>> positions;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        APoint p = mesh.NodeAt(i)->GetPosition();
        positions.emplace_back(BPoint(p.x, p.y), i);
    }
    bgi::rtree<std::pair<BPoint, int32_t>, bgi::rstar<16>> tree(positions.begin(), positions.end());
    std::vector<APoint> points = QueryPoints(mesh, 4096);
    std::vector<std::pair<BPoint, int32_t>> hits;
    size_t i = 0;
    double radius = 0.5;
    for (auto _ : state) {
        const APoint& p = points[i++ % points.size()];
        // The box has half-width radius / sqrt(2), which is 0.354 for 0.5, and bound is its
        // square, 0.125. So the box encloses the circle that bound describes, and hits in the
        // corners are dropped by the distance test.
        double reach = radius / std::sqrt(2.0);
        hits.clear();
        tree.query(bgi::intersects(BBox(BPoint(p.x - reach, p.y - reach), BPoint(p.x + reach, p.y + reach))),
                   std::back_inserter(hits));
        double bound = radius * radius / 2;
        int32_t best = -1;
        for (const auto& h : hits) {
            double d2 = mesh.NodeAt(h.second)->GetPosition().SquaredDistance(p);
            // A tie goes to the lower index, so the answer doesn't depend on the order of the
            // hits. A node exactly at the starting bound is not taken, as best is still -1 then.
            if (d2 < bound || (d2 == bound && best >= 0 && h.second < best)) {
                bound = d2;
                best = h.second;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

// Node numbers shuffled over a consecutive range, as an imported mesh may have them.
void Shuffle(AMesh& mesh, unsigned seed)
{
    std::vector<int32_t> numbers(mesh.NodeCount());
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        numbers[i] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(seed));
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        mesh.NodeAt(i)->SetNumber(numbers[i]);
    // The nodes have to stand in number order again, because BoostGraph works out a node's index
    // from its number.
    mesh.SortNodes();
}

// A grid of triangles has about two elements for each node: 10000 nodes ask for 20000 elements and
// give 101 by 101, or 10201, nodes.
std::unique_ptr<AMesh> ShuffledMesh(int32_t nodes)
{
    auto mesh = GridMesh(2 * nodes);
    Shuffle(*mesh, 3);
    return mesh;
}

YBlock<AMeshNode*> NodeBlock(const AMesh& mesh)
{
    YBlock<AMeshNode*> nodes(mesh.NodeCount());
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        nodes.InsertAt(mesh.NodeAt(i), -1);
    return nodes;
}

// The search of OptimizeNumbering without its progress dialog: best start, then its walk.
std::vector<int32_t> FastSearch(const AMesh& mesh)
{
    ABandwidthSearch search(NodeBlock(mesh));
    int32_t start = search.BestStart(2 * mesh.Bandwidth(), [](int32_t) { return true; });
    std::vector<int32_t> rank;
    int32_t spread = 0;
    // A negative start means that none was found, and rank is then returned empty.
    if (start >= 0)
        search.Number(start, spread, rank);
    return rank;
}

void BM_SearchFast(benchmark::State& state)
{
    auto mesh = ShuffledMesh(static_cast<int32_t>(state.range(0)));
    int32_t before = mesh->Bandwidth();
    std::vector<int32_t> rank;
    for (auto _ : state)
        rank = FastSearch(*mesh);
    // Applied after the loop, so each iteration searches the same shuffled mesh, and the new
    // bandwidth can then be measured. Ranks start at 0 and node numbers at 1.
    for (int32_t i = 0; i < mesh->NodeCount(); ++i)
        mesh->NodeAt(i)->SetNumber(rank[i] + 1);
    mesh->SortNodes();
    state.counters["nodes"] = mesh->NodeCount();
    state.counters["bandwidth_before"] = before;
    state.counters["bandwidth_after"] = mesh->Bandwidth();
}

void BM_SearchLiteral(benchmark::State& state)
{
    auto mesh = ShuffledMesh(static_cast<int32_t>(state.range(0)));
    std::vector<long> literal;
    for (auto _ : state)
        LiteralOptimizeNumbering(*mesh, literal);
    std::vector<int32_t> rank = FastSearch(*mesh);
    // Sizes are compared first, so the loop can't read past either list. The literal numbers start
    // at 1, so rank 0 matches number 1.
    bool same = rank.size() == literal.size();
    for (size_t i = 0; same && i < rank.size(); ++i)
        same = literal[i] == rank[i] + 1;
    state.counters["identical"] = same ? 1 : 0;
    if (!same)
        state.SkipWithError("the fast search differs from the literal one");
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                    boost::property<boost::vertex_color_t, boost::default_color_type>>;

Graph BoostGraph(const AMesh& mesh)
{
    Graph graph(mesh.NodeCount());
    YBlock<AMeshNode*> neighbours;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        mesh.NodeAt(i)->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k) {
            // Turns a number into a vertex index, which needs consecutive numbers in node order:
            // with a first number of 1, neighbour 8 is vertex 7.
            int32_t j = neighbours.Item(k)->GetNumber() - mesh.NodeAt(0)->GetNumber();
            // Each pair is met from both of its ends; this adds the edge just once.
            if (i < j)
                boost::add_edge(i, j, graph);
        }
    }
    return graph;
}

// One walk of ours beside one reverse Cuthill-McKee ordering of the same graph.
void BM_OneWalk(benchmark::State& state)
{
    auto mesh = ShuffledMesh(static_cast<int32_t>(state.range(0)));
    ABandwidthSearch search(NodeBlock(*mesh));
    std::vector<int32_t> rank;
    int32_t spread = 0;
    for (auto _ : state)
        search.Number(0, spread, rank);
    benchmark::DoNotOptimize(rank.data());
}

void BM_BoostCuthillMcKee(benchmark::State& state)
{
    auto mesh = ShuffledMesh(static_cast<int32_t>(state.range(0)));
    Graph graph = BoostGraph(*mesh);
    std::vector<Graph::vertex_descriptor> order(boost::num_vertices(graph));
    // Writing through rbegin turns the Cuthill-McKee order round into the reverse one.
    for (auto _ : state)
        boost::cuthill_mckee_ordering(graph, order.rbegin(), boost::get(boost::vertex_color, graph),
                                      boost::make_degree_map(graph));
    // order lists the vertices by new position, while bandwidth needs the position of each vertex,
    // so perm is the inverse. Descriptors can index it because vecS makes them plain integers from
    // 0.
    std::vector<size_t> perm(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        perm[order[i]] = i;
    state.counters["bandwidth_rcm"] = static_cast<double>(boost::bandwidth(
        graph, boost::make_iterator_property_map(perm.begin(), boost::get(boost::vertex_index, graph))));
}

// Removing half of the elements and adding them back, with the bulk forms.
void BM_RemoveAndAddHalf(benchmark::State& state)
{
    auto mesh = GridMesh(static_cast<int32_t>(state.range(0)));
    YBlock<AElement*> half;
    // Every second element is one triangle of each square, so the changes are spread over the
    // whole mesh.
    for (int32_t i = 0; i < mesh->ElementCount(); i += 2)
        half.InsertAt(mesh->ElementAt(i), -1);
    for (auto _ : state) {
        // half still points to the removed elements, so this relies on RemoveElements keeping them
        // alive. Adding them back gives each iteration the same set of elements to start from.
        mesh->RemoveElements(half);
        mesh->AddElements(half);
    }
    state.counters["elements"] = mesh->ElementCount();
}

// The same one change at a time, at sizes where that still ends.
void BM_RemoveAndAddHalfSingly(benchmark::State& state)
{
    auto mesh = GridMesh(static_cast<int32_t>(state.range(0)));
    std::vector<AElement*> half;
    for (int32_t i = 0; i < mesh->ElementCount(); i += 2)
        half.push_back(mesh->ElementAt(i));
    for (auto _ : state) {
        for (AElement* e : half)
            mesh->RemoveElement(e);
        for (AElement* e : half)
            mesh->AddElement(e);
    }
}

} // namespace

BENCHMARK(BM_FindElementAtIndexed);
BENCHMARK(BM_FindElementAtRTree);
// A scan may have to go through the whole mesh for one point, so the count of iterations is fixed
// and low.
BENCHMARK(BM_FindElementAtScan)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNodeNearIndexed);
BENCHMARK(BM_FindNodeNearRTree);
BENCHMARK(BM_FindNodeNearScan)->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneWalk)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostCuthillMcKee)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFast)->Arg(10000)->Arg(100000)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteral)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAndAddHalf)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAndAddHalfSingly)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
