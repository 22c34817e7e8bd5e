/*
 * Looks for the shortest acceptable bridge from a chain vertex to a vertex of a contour not yet
 * connected. Each search rebuilds its tables from gAMG, then works best-first with two heaps: one
 * holds vertex pairs by exact squared distance, the other holds grid rings still to be visited, by
 * a lower bound on what they can contain. A pair is tested only once no unvisited ring could hold
 * one as near, so the first pair that passes is the answer. Crossing tests go through an index of
 * edges by x column.
 */
#include "AMG_BridgeSearch.h"

#include "AMG_Geometry.h"
#include "AMG_RunState.h"
#include "AMG_SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {
struct Target {
    int32_t contour;
    int32_t vertex;
    double x;
    double y;
};

// A chain vertex (position) paired with a target vertex. Equal distances are decided by the lower
// contour, then position, then vertex, so the result does not depend on the order of pushing.
struct Candidate {
    double d2;
    int32_t contour;
    int32_t position;
    int32_t vertex;
    bool operator>(const Candidate& o) const
    {
        return std::tie(d2, contour, position, vertex) > std::tie(o.d2, o.contour, o.position, o.vertex);
    }
};

// One unconnected contour: its vertices share the expansion over the cells around their box.
struct Group {
    int32_t first; // its first target
    int32_t count;
    double minX, minY, maxX, maxY;
    // Cell range of the box, zero until Prepare has built the grid.
    int32_t i0, j0, i1, j1;
};

struct Expansion {
    double bound; // no candidate of the group beyond ring `ring - 1` is nearer (squared)
    int32_t group;
    int32_t ring;
    bool operator>(const Expansion& o) const { return bound > o.bound; }
};

// A binary min-heap whose storage outlives one search.
template <typename T>
class MinHeap {
public:
    void Clear() { items_.clear(); }
    bool Empty() const { return items_.empty(); }
    const T& Top() const { return items_.front(); }
    void Push(const T& item)
    {
        items_.push_back(item);
        // The standard heap functions keep the largest item in front; std::greater reverses that,
        // which is why T needs operator>.
        std::push_heap(items_.begin(), items_.end(), std::greater<T>());
    }
    void Pop()
    {
        std::pop_heap(items_.begin(), items_.end(), std::greater<T>());
        items_.pop_back();
    }

private:
    std::vector<T> items_;
};

// Chain and contour edges by the x columns their ranges cover: a bridge is tested only against
// edges whose x range meets its own, the very edges the crossing test does not reject at once.
class EdgeColumns {
public:
    struct Edge {
        int32_t contour; // -1 for a chain edge
        int32_t index;
        double lo;
        double hi;
    };

    void Build(std::vector<Edge> edges)
    {
        edges_ = std::move(edges);
        // query_ is not reset here: zero stamps match no query, because NoneIn never searches
        // under number 0.
        stamp_.assign(edges_.size(), 0u);
        double lo = 1e300, hi = -1e300;
        for (const Edge& e : edges_) {
            lo = std::min(lo, e.lo);
            hi = std::max(hi, e.hi);
        }
        // About the square root of the edge count: 100 edges give 10 columns. The lower limit
        // keeps one column even without edges.
        int32_t columns = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(edges_.size()))), 1, 4096);
        x0_ = lo;
        // With no edges, or all of them at one x, the width falls back to 1 so that Column never
        // divides by zero.
        width_ = hi > lo ? (hi - lo) / columns : 1.0;
        count_ = columns;
        std::vector<int32_t> counts(static_cast<size_t>(columns) + 1, 0);
        for (const Edge& e : edges_)
            for (int32_t c = Column(e.lo); c <= Column(e.hi); ++c)
                ++counts[c + 1];
        for (size_t c = 1; c < counts.size(); ++c)
            counts[c] += counts[c - 1];
        // The sums are saved before the fill below advances counts as write positions. If one edge
        // covers columns 0 and 1 and another only column 1, the sums are 0, 1, 3: column 1 owns
        // items 1 and 2.
        start_ = counts;
        items_.assign(counts.back(), 0);
        for (size_t i = 0; i < edges_.size(); ++i)
            for (int32_t c = Column(edges_[i].lo); c <= Column(edges_[i].hi); ++c)
                items_[counts[c]++] = static_cast<int32_t>(i);
    }

    // Answers false as soon as test(edge) answers true for an edge whose x range meets [lo, hi].
    template <typename Test>
    bool NoneIn(double lo, double hi, Test test)
    {
        // A new number makes all old stamps stale without clearing them. When the counter wraps to
        // 0, old stamps could match again, so they are wiped and counting restarts at 1.
        if (++query_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0u);
            query_ = 1;
        }
        for (int32_t c = Column(lo); c <= Column(hi); ++c) {
            for (int32_t k = start_[c]; k < start_[c + 1]; ++k) {
                int32_t i = items_[k];
                if (stamp_[i] == query_)
                    continue;
                // An edge is listed in every column it covers; the stamp keeps it from being
                // tested twice in one query.
                stamp_[i] = query_;
                const Edge& e = edges_[i];
                if (e.lo > hi || e.hi < lo)
                    continue;
                if (test(e))
                    return false;
            }
        }
        return true;
    }

private:
    // Monotone in x, so ranges that meet map to column ranges that meet.
    int32_t Column(double x) const
    {
        double c = std::floor((x - x0_) / width_);
        // Written as a negation so that NaN also lands in column 0. Larger values are clamped
        // while still a double, since converting one out of range to int32_t is undefined.
        if (!(c >= 0))
            return 0;
        return static_cast<int32_t>(std::clamp(c, 0.0, static_cast<double>(count_ - 1)));
    }

    std::vector<Edge> edges_;
    std::vector<int32_t> start_;
    std::vector<int32_t> items_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    double x0_ = 0;
    double width_ = 1;
    int32_t count_ = 1;
};

void UnconnectedVertices(std::vector<Target>& targets)
{
    targets.clear();
    const int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
    for (int32_t c = 1; c < gAMG.contourCount; ++c) {
        if (connected[c] != 0)
            continue;
        bool open = !AMG_IsClosedContour(c);
        const AMG_Vertex* C = AMG_ContourVertices(c);
        // A closed contour leaves out its last vertex: with 5 vertices it yields 0 to 3, an open
        // one 0 to 4.
        int32_t last = open ? AMG_VertexCount(c) - 1 : AMG_VertexCount(c) - 2;
        for (int32_t v = 0; v <= last; ++v)
            targets.push_back({c, v, C[v].x, C[v].y});
    }
}

std::vector<EdgeColumns::Edge> Edges()
{
    std::vector<EdgeColumns::Edge> edges;
    const AMG_Vertex* chain = AMG_Chain();
    for (int32_t i = 0; i <= gAMG.chainCount - 2; ++i)
        edges.push_back({-1, i, std::min(chain[i].x, chain[i + 1].x), std::max(chain[i].x, chain[i + 1].x)});
    const int32_t* connected = AMG_Elements<int32_t>(gAMG.connected);
    // Starts at contour 0, unlike UnconnectedVertices: that contour is no target, but its edges
    // block bridges while it is unconnected.
    for (int32_t j = 0; j < gAMG.contourCount; ++j) {
        if (connected[j] != 0)
            continue;
        const AMG_Vertex* e = AMG_ContourVertices(j);
        for (int32_t k = 0; k <= AMG_VertexCount(j) - 2; ++k)
            edges.push_back({j, k, std::min(e[k].x, e[k + 1].x), std::max(e[k].x, e[k + 1].x)});
    }
    return edges;
}

class Search {
public:
    AMG_Bridge Find()
    {
        Prepare();
        return Run();
    }

private:
    void Prepare()
    {
        UnconnectedVertices(targets_);
        groups_.clear();
        candidates_.Clear();
        expansions_.Clear();
        std::vector<AMG_SegmentGrid::Segment> points;
        points.reserve(static_cast<size_t>(gAMG.chainCount) + targets_.size());
        const AMG_Vertex* chain = AMG_Chain();
        // Chain vertices enter the grid as zero-length segments carrying their index. The last
        // chain entry is left out, so it never becomes a bridge position.
        for (int32_t b = 0; b <= gAMG.chainCount - 2; ++b)
            points.push_back({chain[b].x, chain[b].y, chain[b].x, chain[b].y, b, 0});
        MakeGroups();
        // The groups' boxes widen the grid so that their cells are in it.
        for (const Group& g : groups_)
            points.push_back({g.minX, g.minY, g.maxX, g.maxY, -1, 0});
        grid_.Build(std::move(points));
        edges_.Build(Edges());
        for (int32_t g = 0; g < static_cast<int32_t>(groups_.size()); ++g) {
            Group& group = groups_[g];
            grid_.CellOf(group.minX, group.minY, &group.i0, &group.j0);
            grid_.CellOf(group.maxX, group.maxY, &group.i1, &group.j1);
            // A bound of 0 makes ring 0 of every group open before any candidate is tested.
            expansions_.Push({0.0, g, 0});
        }
    }

    AMG_Bridge Run()
    {
        while (!candidates_.Empty() || !expansions_.Empty()) {
            // The comparison is strict: at equal values the ring is opened first, as it may hold a
            // pair of the same distance that wins the tie. A candidate at 4 waits for a bound of 4
            // but goes ahead of one of 9.
            if (!candidates_.Empty() && (expansions_.Empty() || candidates_.Top().d2 < expansions_.Top().bound)) {
                Candidate c = candidates_.Top();
                candidates_.Pop();
                if (IsValid(c))
                    return {c.contour, c.position, c.vertex, !AMG_IsClosedContour(c.contour)};
                continue;
            }
            Expansion e = expansions_.Top();
            expansions_.Pop();
            Expand(e);
        }
        return AMG_Bridge();
    }

    void MakeGroups()
    {
        for (int32_t t = 0; t < static_cast<int32_t>(targets_.size()); ++t) {
            const Target& target = targets_[t];
            // Relies on the targets of one contour being adjacent, as UnconnectedVertices pushes
            // them.
            if (groups_.empty() || targets_[groups_.back().first].contour != target.contour)
                groups_.push_back({t, 0, target.x, target.y, target.x, target.y, 0, 0, 0, 0});
            Group& g = groups_.back();
            ++g.count;
            g.minX = std::min(g.minX, target.x);
            g.minY = std::min(g.minY, target.y);
            g.maxX = std::max(g.maxX, target.x);
            g.maxY = std::max(g.maxY, target.y);
        }
    }

    void Expand(const Expansion& e)
    {
        const Group& g = groups_[e.group];
        const AMG_Vertex* chain = AMG_Chain();
        grid_.VisitRing(g.i0, g.j0, g.i1, g.j1, e.ring, [&](int32_t s) {
            int32_t b = grid_.Segments()[s].a;
            // Negative indices mark the group boxes added in Prepare, which are not chain
            // vertices.
            if (b < 0)
                return;
            for (int32_t t = g.first; t < g.first + g.count; ++t) {
                const Target& target = targets_[t];
                double d2 = AMG_Square(chain[b].x - target.x) + AMG_Square(chain[b].y - target.y);
                // The full search starts from 1e29 and never takes what is not below it.
                if (d2 < 1e29)
                    candidates_.Push({d2, target.contour, b, target.vertex});
            }
        });
        // A negative bound ends the group's expansion. Otherwise it is squared to compare with d2:
        // a bound of 3 queues the next ring at 9.
        double bound = grid_.RangeLowerBound(g.minX, g.minY, g.maxX, g.maxY, g.i0, g.j0, g.i1, g.j1, e.ring);
        if (bound >= 0)
            expansions_.Push({bound * bound, e.group, e.ring + 1});
    }

    bool IsValid(const Candidate& c)
    {
        // For a touching end this answer is final; the angle, overuse and crossing tests below are
        // not consulted.
        if (AMG_EndTouchesChain(c.position, c.contour, c.vertex))
            return AMG_TouchingBridgeOk(c.position, c.contour, c.vertex);
        const AMG_Vertex& target = AMG_ContourVertices(c.contour)[c.vertex];
        if (!AMG_BridgeAngleOk(c.position, target.x, target.y) || AMG_ChainVertexOverused(c.position))
            return false;
        const AMG_Vertex& start = AMG_Chain()[c.position];
        double lo = std::min(start.x, target.x);
        double hi = std::max(start.x, target.x);
        // An edge whose x range misses the bridge's cannot cross it, so only the remaining ones
        // are tested, and the first crossing rejects the candidate.
        return edges_.NoneIn(lo, hi, [&](const EdgeColumns::Edge& e) {
            if (e.contour < 0)
                return AMG_BridgeCrossesChainEdge(c.position, target.x, target.y, e.index);
            return AMG_BridgeCrossesContourEdge(c.position, target.x, target.y, c.contour, c.vertex, e.contour,
                                                e.index);
        });
    }

    std::vector<Target> targets_;
    std::vector<Group> groups_;
    AMG_SegmentGrid grid_;
    EdgeColumns edges_;
    MinHeap<Candidate> candidates_;
    MinHeap<Expansion> expansions_;
};
} // namespace

AMG_Bridge AMG_FastFindBridge()
{
    // Kept between searches so that its storage is reused; the core runs one search at a time.
    static Search search;
    return search.Find();
}
