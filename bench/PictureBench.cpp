// Clicks and small redraws on a background map of 50,000 polygons of 20
// points: the picture container through its spatial index, against Boost's
// R-tree answering the same boxes (candidates taken in container order and
// tested as the container tests them). Before timing, every answer is
// checked against the pass over every child.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <memory>
#include <random>
#include <vector>

#include "ALayer.h"
#include "APictContainer.h"
#include "APictPolygon.h"
#include "AScaleManager.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BEntry = std::pair<BBox, APictObject*>;

// The clicks and redraws are answered as whole batches, so a time reported for 10,000 clicks has
// to be divided by that number to get the cost of one.
constexpr int kPolygons = 50000;
constexpr int kPoints = 20;
constexpr int kClicks = 10000;
constexpr int kRedraws = 1000;
constexpr double kSide = 10000;

// Shared by all the polygons, in the order they were drawn. Clear it before each redraw, or the
// answers of two rectangles run together. It does not own the objects.
std::vector<APictObject*> gDrawn;

// Records what is drawn in place of drawing it.
class MapPolygon : public APictPolygon {
public:
    explicit MapPolygon(const APointList& points) : APictPolygon(points) {}
    void Draw(ALayerView*, intptr_t) override { gDrawn.push_back(this); }
};

// Holds one set of polygons twice, in the container and as boxes in the R-tree. The tree's entries
// point at the container's own objects, so answers can be compared by address.
struct Map {
    Map()
    {
        scale.SetScaleAndUnits(2, -1, 2, 6, 1.0, 72.0);
        scale.SetDrawingRect(ARect(0, 0, kSide, kSide));
        layer = std::unique_ptr<ALayer>(A_NEW ALayer(nullptr, nullptr, AScreenPoint{}, String("Maps"), nullptr));
        layer->SetScaleManager(&scale);
        // A fixed seed, so that every run gets the same map, clicks and rectangles.
        std::mt19937 random(45);
        std::uniform_real_distribution<double> at(0, kSide), step(-6, 6);
        std::vector<BEntry> boxes;
        for (int i = 0; i < kPolygons; ++i) {
            APointList points;
            // Each polygon is a random walk from this point. Its 19 moves of at most 6 per axis
            // keep it within 114 units each way, small against a map of 10,000, though it may
            // reach past the edge.
            APoint p(at(random), at(random));
            for (int n = 0; n < kPoints; ++n) {
                points.Append(p);
                p = APoint(p.x + step(random), p.y + step(random));
            }
            auto* polygon = A_NEW MapPolygon(points);
            container.AddItem(polygon);
            ARect b = points.GetBounds();
            boxes.emplace_back(BBox(BPoint(b.GetX(), b.GetY()), BPoint(b.GetMaxX(), b.GetMaxY())), polygon);
        }
        // Building from the whole range lets Boost pack the tree in bulk in place of inserting
        // entry by entry. A node holds up to 16 entries.
        tree = bgi::rtree<BEntry, bgi::rstar<16>>(boxes.begin(), boxes.end());
        // The largest start is 9,900, so a rectangle of 100 pixels ends at 10,000 at most.
        std::uniform_int_distribution<int32_t> pixel(0, int32_t(kSide) - 100);
        for (int i = 0; i < kClicks; ++i)
            clicks.push_back(AScreenPoint{pixel(random), pixel(random)});
        for (int i = 0; i < kRedraws; ++i)
            redraws.push_back(AScreenRect{pixel(random), pixel(random), 100, 100});
    }

    // Only the part found matters here. It starts as null and the cast passes null through, so a
    // click that finds nothing returns null.
    APictObject* Click(const AScreenPoint& s)
    {
        AInteractionHandler* handler = nullptr;
        AGraphicItem* part = nullptr;
        int32_t kind = 0;
        container.FindPart(layer.get(), s, 0, &handler, &part, &kind);
        return dynamic_cast<APictObject*>(part);
    }

    // The reference answer: the first child in container order whose hit test succeeds. Where
    // polygons overlap the order decides, so the other two ways of answering must keep it.
    APictObject* LinearClick(const AScreenPoint& s)
    {
        const APoint w = layer->ScreenToWorld(s);
        for (int32_t i = 0; i < container.GetChildCount(); ++i)
            if (container.GetChild(i)->HitTest(layer.get(), s, w, scale.GetTickPixels()))
                return container.GetChild(i);
        return nullptr;
    }

    // The candidates of a world box, in container order.
    void TreeCandidates(const ARect& box, std::vector<BEntry>* hits)
    {
        // The query appends, so old candidates must go first. Clearing keeps the vector's storage
        // for the next call.
        hits->clear();
        tree.query(bgi::intersects(BBox(BPoint(box.GetX(), box.GetY()), BPoint(box.GetMaxX(), box.GetMaxY()))),
                   std::back_inserter(*hits));
        // The tree returns its hits in no useful order. Sorting by serial restores container
        // order, on which both the first hit of a click and the sequence of a redraw depend. This
        // needs serials that rise in the order the polygons were added.
        std::sort(hits->begin(), hits->end(),
                  [](const BEntry& a, const BEntry& b) { return a.second->GetSerial() < b.second->GetSerial(); });
    }

    APictObject* TreeClick(const AScreenPoint& s, std::vector<BEntry>* hits)
    {
        const APoint w = layer->ScreenToWorld(s);
        const double t = scale.GetTickPixels();
        // The point is widened by the same tolerance the hit test gets: with t = 3, a click at
        // (100, 200) searches from (97, 197) to (103, 203). A narrower box could lose a polygon
        // that the hit test would accept.
        TreeCandidates(ARect(w.x - t, w.y - t, w.x + t, w.y + t), hits);
        for (const BEntry& h : *hits)
            if (h.second->HitTest(layer.get(), s, w, t))
                return h.second;
        return nullptr;
    }

    void TreeRedraw(const AScreenRect& r, std::vector<BEntry>* hits)
    {
        // The rectangle grown by what the drawn bounds add to the objects'.
        const int32_t m = 8;
        // With m = 8 the rectangle (50, 60, 100, 100) becomes (42, 52, 116, 116). The margin only
        // adds candidates: each is still tested against the rectangle r itself.
        TreeCandidates(layer->ScreenRectToWorld(AScreenRect{r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m}),
                       hits);
        for (const BEntry& h : *hits)
            h.second->DrawIfInRect(layer.get(), 0, r);
    }

    // Every answer of the container equals the pass over every child's.
    bool Check()
    {
        for (const AScreenPoint& s : clicks)
            if (Click(s) != LinearClick(s))
                return false;
        for (const AScreenRect& r : redraws) {
            gDrawn.clear();
            container.DrawIfInRect(layer.get(), 0, r);
            // Copied before the list is cleared for the linear pass. The vectors are compared
            // element by element, so the same objects in another order count as a difference.
            std::vector<APictObject*> indexed = gDrawn;
            gDrawn.clear();
            for (int32_t i = 0; i < container.GetChildCount(); ++i)
                container.GetChild(i)->DrawIfInRect(layer.get(), 0, r);
            if (indexed != gDrawn)
                return false;
        }
        return true;
    }

    // Declared before the layer and therefore destroyed after it, since the layer was given this
    // object's address.
    AScaleManager scale;
    std::unique_ptr<ALayer> layer;
    APictContainer container;
    bgi::rtree<BEntry, bgi::rstar<16>> tree;
    std::vector<AScreenPoint> clicks;
    std::vector<AScreenRect> redraws;
};

Map& TheMap()
{
    // Built by the first benchmark that asks and shared by the rest. It is never deleted, so no
    // teardown runs at exit.
    static Map* map = [] {
        Map* m = new Map;
        m->Click(AScreenPoint{}); // lays out the index
        return m;
    }();
    return *map;
}

void BM_ClicksFindPart(benchmark::State& state)
{
    Map& map = TheMap();
    // Runs before the loop and is not timed. The R-tree benchmarks compare themselves with the
    // container, so this is where the container's answers are tied to the linear pass.
    if (!map.Check()) {
        state.SkipWithError("an answer differs from the pass over every child");
        return;
    }
    for (auto _ : state)
        for (const AScreenPoint& s : map.clicks)
            benchmark::DoNotOptimize(map.Click(s));
}

void BM_ClicksRTree(benchmark::State& state)
{
    Map& map = TheMap();
    std::vector<BEntry> hits;
    // Checks each click before timing. It also lets the candidate vector grow to the size it
    // needs, so that the timed loop seldom has to allocate.
    for (const AScreenPoint& s : map.clicks)
        if (map.TreeClick(s, &hits) != map.Click(s)) {
            state.SkipWithError("the R-tree's answer differs");
            return;
        }
    for (auto _ : state)
        for (const AScreenPoint& s : map.clicks)
            benchmark::DoNotOptimize(map.TreeClick(s, &hits));
}

void BM_RedrawsContainer(benchmark::State& state)
{
    Map& map = TheMap();
    for (auto _ : state)
        for (const AScreenRect& r : map.redraws) {
            // Clearing keeps the storage, so after the first pass recording a drawn polygon costs
            // little more than storing a pointer.
            gDrawn.clear();
            map.container.DrawIfInRect(map.layer.get(), 0, r);
            benchmark::DoNotOptimize(gDrawn.data());
        }
}

void BM_RedrawsRTree(benchmark::State& state)
{
    Map& map = TheMap();
    std::vector<BEntry> hits;
    // The same test for redraws: both ways must draw the same polygons in the same order, or
    // nothing is timed.
    for (const AScreenRect& r : map.redraws) {
        gDrawn.clear();
        map.container.DrawIfInRect(map.layer.get(), 0, r);
        std::vector<APictObject*> indexed = gDrawn;
        gDrawn.clear();
        map.TreeRedraw(r, &hits);
        if (indexed != gDrawn) {
            state.SkipWithError("the R-tree's answer differs");
            return;
        }
    }
    for (auto _ : state)
        for (const AScreenRect& r : map.redraws) {
            gDrawn.clear();
            map.TreeRedraw(r, &hits);
            benchmark::DoNotOptimize(gDrawn.data());
        }
}

// For scale: one click answered by the pass over every child.
void BM_ClickLinear(benchmark::State& state)
{
    Map& map = TheMap();
    // Each iteration answers a single click and moves on to the next, starting over after the
    // last.
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.LinearClick(map.clicks[i++ % map.clicks.size()]));
}

} // namespace

BENCHMARK(BM_ClicksFindPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicksRTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawsContainer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawsRTree)->Unit(benchmark::kMillisecond);
// Microseconds for one click, while the click benchmarks above give milliseconds for 10,000: 5 ms
// there would be 0.5 microseconds a click.
BENCHMARK(BM_ClickLinear)->Unit(benchmark::kMicrosecond);
