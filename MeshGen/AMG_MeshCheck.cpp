/*
 * Checks a finished triangle mesh against the domain it should fill and returns the first kind of
 * fault found, with a count. AMG_CheckResult takes points and triangles from the run state, brings
 * them to input coordinates and one orientation, and passes them on with the domain built by
 * AMG_DomainOf. Checker then goes from cheap index and orientation tests to edge pairing, area,
 * inner lines, wells and boundary position. Each stage relies on the earlier ones: later code
 * indexes points unchecked, and the geometric tests use the boundary edges, tolerance, grids and
 * node lookups built on the way.
 */
#include "AMG_MeshCheck.h"

#include "AMG_RunState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Starts inverted, with the low corner at the largest double and the high corner at the lowest, so
// the first Add sets both corners to that point.
struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = std::numeric_limits<double>::max();
    double x1 = -std::numeric_limits<double>::max(), y1 = -std::numeric_limits<double>::max();
    void Add(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// A uniform grid of item lists over a box, filled in two sweeps (count, then place).
class CellLists {
public:
    void Init(const Box& box, double cell, int32_t columns, int32_t rows)
    {
        // One extra entry in starts_ lets the items of cell c be the range starts_[c] to starts_[c
        // + 1], the last cell included. last_ holds the item most recently added to each cell, -1
        // for none, so items must be numbered from 0.
        box_ = box;
        cell_ = cell;
        columns_ = columns;
        rows_ = rows;
        starts_.assign(static_cast<size_t>(columns) * rows + 1, 0);
        last_.assign(static_cast<size_t>(columns) * rows, -1);
        filling_ = false;
    }
    // Adds item to the cells meeting the box; items are added in increasing order in each sweep.
    void AddBox(int32_t item, double x0, double y0, double x1, double y1)
    {
        const int32_t i0 = Column(x0), i1 = Column(x1), j0 = Row(y0), j1 = Row(y1);
        for (int32_t j = j0; j <= j1; ++j)
            for (int32_t i = i0; i <= i1; ++i) {
                const size_t c = static_cast<size_t>(j) * columns_ + i;
                // One item reaches the same cell many times, since the boxes along a segment
                // overlap. Comparing with the last item alone is enough because the additions of
                // one item come together; mixing items would store duplicates.
                if (last_[c] == item)
                    continue;
                last_[c] = item;
                if (filling_)
                    items_[fill_[c]++] = item;
                else
                    ++starts_[c + 1];
            }
    }
    // Adds item to every cell within pad of the segment.
    void AddSegment(int32_t item, double ax, double ay, double bx, double by, double pad)
    {
        const double length = std::hypot(bx - ax, by - ay);
        // The added 1 keeps steps above zero, so a segment of no length still gets samples without
        // a division by zero. It also keeps neighbouring samples less than half a cell apart: with
        // cell 2 and length 5, steps is 6 and the spacing 0.83.
        const int32_t steps = static_cast<int32_t>(std::min(length / (0.5 * cell_), 1e7)) + 1;
        // A point of the segment lies at most a quarter cell from some sample, so the extra half
        // cell covers the gaps between samples and the full pad is still reached.
        const double reach = pad + 0.5 * cell_;
        for (int32_t s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double x = ax + t * (bx - ax), y = ay + t * (by - ay);
            AddBox(item, x - reach, y - reach, x + reach, y + reach);
        }
    }
    // Ends the counting sweep; the same additions made again place the items.
    void StartFilling()
    {
        // Turns counts into offsets: cells with 2, 0 and 3 items give starts_ 0, 2, 2, 5, so the
        // middle cell is an empty range. fill_ begins as a copy of the starts and moves forward as
        // items are placed.
        for (size_t c = 1; c < starts_.size(); ++c)
            starts_[c] += starts_[c - 1];
        items_.assign(starts_.back(), 0);
        fill_.assign(starts_.begin(), starts_.end() - 1);
        // Without this reset, the last item of the counting sweep would look already present in
        // its cells if it also came first in the next sweep, as it does when there is just one
        // item.
        std::fill(last_.begin(), last_.end(), -1);
        filling_ = true;
    }
    // Calls visit for the items in the cells meeting the box and stops as soon as it returns true.
    // An item listed in several cells can be visited more than once, so visit must tolerate
    // repeats. The lists are ready only after the second sweep.
    template <typename Visit>
    void VisitBox(double x0, double y0, double x1, double y1, Visit visit) const
    {
        const int32_t i0 = Column(x0), i1 = Column(x1), j0 = Row(y0), j1 = Row(y1);
        for (int32_t j = j0; j <= j1; ++j)
            for (int32_t i = i0; i <= i1; ++i) {
                const size_t c = static_cast<size_t>(j) * columns_ + i;
                for (int32_t k = starts_[c]; k < starts_[c + 1]; ++k)
                    if (visit(items_[k]))
                        return;
            }
    }

private:
    int32_t Column(double x) const { return Clamp((x - box_.x0) / cell_, columns_); }
    int32_t Row(double y) const { return Clamp((y - box_.y0) / cell_, rows_); }
    static int32_t Clamp(double v, int32_t n)
    {
        // Written as a negated test so that NaN also lands in cell 0. Together with the upper
        // limit below it keeps out-of-range values away from the integer cast, and places outside
        // the box fall into the border cells.
        if (!(v > 0))
            return 0;
        return v >= n - 1 ? n - 1 : static_cast<int32_t>(v);
    }

    Box box_;
    double cell_ = 1;
    int32_t columns_ = 1, rows_ = 1;
    std::vector<int32_t> starts_, fill_, last_, items_;
    bool filling_ = false;
};

// Twice the signed area of triangle a, b, c, positive when they turn counterclockwise with y up:
// (0,0), (1,0), (0,1) gives 1. With a and b as an edge, a value of zero or more means c is on the
// edge's line or to its left.
double Cross(const AMG_InputPoint& a, const AMG_InputPoint& b, const AMG_InputPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    // The foot of the perpendicular, as a fraction of the segment; a segment of no length uses its
    // start. Clamping makes places beyond an end measure to that end: from (5,4) to the segment
    // (0,0)-(2,0), t is 2.5, becomes 1, and the distance is 5.
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

struct Segment {
    AMG_InputPoint a, b;
};

// Holds references to the caller's vectors, which must live as long as the checker. Run appends to
// boundary_, drawn_ and queries_ without clearing them, so one object serves one run.
class Checker {
public:
    Checker(const std::vector<AMG_InputPoint>& points, const std::vector<AMG_Triangle>& triangles,
            const AMG_MeshDomain& domain)
        : points_(points), triangles_(triangles), domain_(domain)
    {
    }

    // The order matters. Orientation proves the indices valid before BuildIncidence uses them,
    // Edges needs the incidence lists and fills boundary_, and BuildGrids needs boundary_ and sets
    // eps_, the grids and the query nodes for the last three tests. A default verdict is returned
    // when none of them objects.
    AMG_MeshVerdict Run()
    {
        if (triangles_.empty())
            return {AMG_MeshFault::kNoTriangles, 0};
        if (int32_t n = Orientation())
            return {AMG_MeshFault::kInverted, n};
        BuildIncidence();
        if (int32_t n = Edges())
            return {AMG_MeshFault::kOverlap, n};
        if (!AreaMatches())
            return {AMG_MeshFault::kArea, 1};
        BuildGrids();
        if (int32_t n = MissingLineSegments())
            return {AMG_MeshFault::kInnerLine, n};
        if (int32_t n = WellsNotNodes())
            return {AMG_MeshFault::kWell, n};
        if (int32_t n = BoundaryDrift())
            return {AMG_MeshFault::kBoundary, n};
        return {};
    }

private:
    const AMG_InputPoint& P(int32_t k) const { return points_[k]; }

    int32_t Orientation() const
    {
        int32_t bad = 0;
        const int32_t n = static_cast<int32_t>(points_.size());
        for (const AMG_Triangle& t : triangles_) {
            bool inRange = true;
            for (int32_t c : t.points)
                inRange = inRange && c >= 0 && c < n;
            // The range test comes first so that P is not called with a bad index. The negated
            // comparison counts zero area and NaN as bad along with clockwise triangles.
            if (!inRange || !(Cross(P(t.points[0]), P(t.points[1]), P(t.points[2])) > 0))
                ++bad;
        }
        return bad;
    }

    // The triangles at each point, as index lists.
    void BuildIncidence()
    {
        const size_t n = points_.size();
        // Counts go one place to the right so that the running sum leaves each point's first
        // position at its own index. The triangles of point c are then incidence_ from
        // incidenceStart_[c] up to incidenceStart_[c + 1], in increasing order; a point without
        // triangles has an empty range.
        incidenceStart_.assign(n + 1, 0);
        for (const AMG_Triangle& t : triangles_)
            for (int32_t c : t.points)
                ++incidenceStart_[c + 1];
        for (size_t k = 1; k <= n; ++k)
            incidenceStart_[k] += incidenceStart_[k - 1];
        incidence_.assign(incidenceStart_.back(), 0);
        std::vector<int32_t> fill(incidenceStart_.begin(), incidenceStart_.end() - 1);
        for (int32_t t = 0; t < static_cast<int32_t>(triangles_.size()); ++t)
            for (int32_t c : triangles_[t].points)
                incidence_[fill[c]++] = t;
    }

    // Every directed edge once at most, its reverse at most once: else triangles overlap. The
    // edges without a reverse are the mesh boundary. Seen from each point: the edges out of it
    // and into it, from its triangles.
    int32_t Edges()
    {
        int32_t bad = 0;
        for (const AMG_Triangle& t : triangles_) {
            const int32_t* p = t.points;
            // The scan below finds a point's corner in a triangle by its index, which is
            // unambiguous only when the three corners differ.
            bad += p[0] == p[1] || p[1] == p[2] || p[0] == p[2] ? 1 : 0;
        }
        if (bad > 0)
            return bad;
        std::vector<int32_t> out, in;
        for (int32_t a = 0; a + 1 < static_cast<int32_t>(incidenceStart_.size()); ++a) {
            out.clear();
            in.clear();
            for (int32_t k = incidenceStart_[a]; k < incidenceStart_[a + 1]; ++k) {
                const int32_t* q = triangles_[incidence_[k]].points;
                // The corner after a is the end of the edge leaving it, and the corner before a is
                // the start of the edge entering it. For triangles (0,1,2) and (0,2,3), point 0
                // gets out {1,2} and in {2,3}.
                const int32_t f = q[0] == a ? 0 : q[1] == a ? 1 : 2;
                out.push_back(q[(f + 1) % 3]);
                in.push_back(q[(f + 2) % 3]);
            }
            for (size_t i = 0; i < out.size(); ++i) {
                bool reversed = false;
                for (size_t j = 0; j < out.size(); ++j) {
                    // Two equal entries in out, or in in, mean the same directed edge belongs to
                    // two triangles. A repeated edge is seen from both of its ends, so the result
                    // is a measure of the trouble rather than a count of triangles.
                    bad += j > i && (out[j] == out[i] || in[j] == in[i]) ? 1 : 0;
                    reversed = reversed || in[j] == out[i];
                }
                // In the example of point 0, edge 0-2 is matched by the incoming 2 and is
                // interior, while 0-1 has no partner and is boundary. An edge is stored only from
                // its start point, in its triangle's direction, so the mesh lies to its left.
                if (!reversed)
                    boundary_.push_back({a, out[i]});
            }
        }
        return bad;
    }

    // Within 1e-9 of the area, or of what rounding the boundary nodes' coordinates to their
    // last bit can move, where that is more (a small domain at huge coordinates).
    bool AreaMatches() const
    {
        double twice = 0, largest = 0, perimeter = 0;
        for (const AMG_Triangle& t : triangles_)
            twice += Cross(P(t.points[0]), P(t.points[1]), P(t.points[2]));
        for (const auto& [a, b] : boundary_) {
            perimeter += std::hypot(P(b).x - P(a).x, P(b).y - P(a).y);
            largest = std::max({largest, std::abs(P(a).x), std::abs(P(a).y)});
        }
        // A 10 by 10 square near coordinate 1e7 shows the second case: the relative limit is 1e-9
        // * 100 = 1e-7, but rounding is about 4 * 2.2e-16 * 1e7 * 40 = 3.6e-7 and decides.
        const double rounding = 4 * std::numeric_limits<double>::epsilon() * largest * perimeter;
        return std::abs(twice / 2 - domain_.area) <= std::max(1e-9 * std::abs(domain_.area), rounding);
    }

    void BuildGrids()
    {
        Box box;
        double largest = 0;
        // Points that no triangle uses are left out here and in the node search, so they neither
        // stretch the box and the tolerance nor pass as nodes for a well or line vertex.
        used_.assign(points_.size(), 0);
        for (const AMG_Triangle& t : triangles_)
            for (int32_t c : t.points)
                used_[c] = 1;
        for (size_t k = 0; k < points_.size(); ++k)
            if (used_[k]) {
                box.Add(points_[k].x, points_[k].y);
                largest = std::max({largest, std::abs(points_[k].x), std::abs(points_[k].y)});
            }
        auto addContours = [&](const std::vector<AMG_InputContour>& list) {
            for (const AMG_InputContour& c : list)
                for (const AMG_InputPoint& p : c)
                    box.Add(p.x, p.y);
        };
        addContours(domain_.closedContours);
        addContours(domain_.innerLines);
        for (const AMG_InputPoint& w : domain_.wells)
            box.Add(w.x, w.y);
        const double w = box.x1 - box.x0, h = box.y1 - box.y0, diagonal = std::hypot(w, h);
        largest = std::max({largest, std::abs(box.x0), std::abs(box.x1), std::abs(box.y0), std::abs(box.y1)});
        // Rounding of the shift to the core's origin and back, and of points placed on segments.
        eps_ = 1e-9 * diagonal + 16 * std::numeric_limits<double>::epsilon() * largest;
        for (const AMG_InputContour& c : domain_.closedContours)
            for (size_t k = 0; k + 1 < c.size(); ++k)
                drawn_.push_back({c[k], c[k + 1]});
        // The grids hold boundary segments only: sized by their count, not the triangles'.
        const double cells = 8.0 * (boundary_.size() + drawn_.size()) + 16;
        double cell = std::sqrt(std::max(w * h, 1e-300) / cells);
        // The 4096 limit bounds the grid for long thin boxes, where a side taken from the area
        // alone could ask for far too many columns. The other lower limits keep the cell no finer
        // than the tolerance and above zero.
        cell = std::max({cell, std::max(w, h) / 4096, eps_, std::numeric_limits<double>::min()});
        const int32_t columns = static_cast<int32_t>(std::min(w / cell, 4096.0)) + 1;
        const int32_t rows = static_cast<int32_t>(std::min(h / cell, 4096.0)) + 1;

        boundaryGrid_.Init(box, cell, columns, rows);
        drawnGrid_.Init(box, cell, columns, rows);
        // Both sweeps must add the same items in the same order, because the first fixes how much
        // room each cell has. Boundary edges are padded by their own drift, which lets later
        // lookups visit only the cell of the tested point.
        for (int32_t sweep = 0; sweep < 2; ++sweep) {
            for (int32_t e = 0; e < static_cast<int32_t>(boundary_.size()); ++e) {
                const AMG_InputPoint &a = P(boundary_[e].first), &b = P(boundary_[e].second);
                boundaryGrid_.AddSegment(e, a.x, a.y, b.x, b.y, Drift(a, b));
            }
            for (int32_t s = 0; s < static_cast<int32_t>(drawn_.size()); ++s)
                drawnGrid_.AddSegment(s, drawn_[s].a.x, drawn_[s].a.y, drawn_[s].b.x, drawn_[s].b.y, eps_);
            if (sweep == 0) {
                boundaryGrid_.StartFilling();
                drawnGrid_.StartFilling();
            }
        }
        FindQueriedNodes();
    }

    // The nodes at the wells and inner-line vertices, in one sweep over the points: each point
    // is tested against the few queried places in its cell of a coarse grid.
    void FindQueriedNodes()
    {
        // The order is a contract: wells come first, so query w is well w, then the vertices line
        // by line, as MissingLineSegments counts them.
        for (const AMG_InputPoint& w : domain_.wells)
            queries_.push_back(w);
        for (const AMG_InputContour& line : domain_.innerLines)
            for (const AMG_InputPoint& p : line)
                queries_.push_back(p);
        queryNodes_.assign(queries_.size(), -1);
        if (queries_.empty())
            return;
        std::vector<double> best(queries_.size(), eps_);
        // Coordinates are divided by this, so it must not be zero. As eps_ is at least 16 machine
        // epsilons of the largest coordinate, the quotient stays below about 4.4e12 and fits the
        // 64-bit keys.
        const double cell = eps_ > 0 ? 64 * eps_ : 1.0;
        // (cell key, query) sorted by key; a query sits in the cells its eps box meets.
        std::vector<std::pair<std::pair<int64_t, int64_t>, int32_t>> keys;
        auto key = [&](double x, double y) {
            return std::make_pair(static_cast<int64_t>(std::floor(x / cell)), static_cast<int64_t>(std::floor(y / cell)));
        };
        for (int32_t q = 0; q < static_cast<int32_t>(queries_.size()); ++q) {
            // The box is 2 eps_ wide and a cell 64 eps_, so a query normally has one key and up to
            // four when it lies near a cell corner. Listing them all lets a point look in its own
            // cell only.
            const auto lo = key(queries_[q].x - eps_, queries_[q].y - eps_), hi = key(queries_[q].x + eps_, queries_[q].y + eps_);
            for (int64_t i = lo.first; i <= hi.first; ++i)
                for (int64_t j = lo.second; j <= hi.second; ++j)
                    keys.push_back({{i, j}, q});
        }
        std::sort(keys.begin(), keys.end());
        for (int32_t k = 0; k < static_cast<int32_t>(points_.size()); ++k) {
            if (!used_[k])
                continue;
            const auto at = key(P(k).x, P(k).y);
            // Query numbers start at 0, so pairing the cell with -1 finds the first entry of that
            // cell.
            for (auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(at, int32_t(-1)));
                 it != keys.end() && it->first == at; ++it) {
                const AMG_InputPoint& q = queries_[it->second];
                const double d = std::hypot(P(k).x - q.x, P(k).y - q.y);
                // best starts at eps_, so only points within the tolerance qualify and the closest
                // one wins; at equal distance the later point replaces the earlier.
                if (d <= best[it->second]) {
                    best[it->second] = d;
                    queryNodes_[it->second] = k;
                }
            }
        }
    }

    // How far a boundary edge may lie from the drawn contours: a share of its own length plus the
    // rounding tolerance, so longer edges are allowed more.
    double Drift(const AMG_InputPoint& a, const AMG_InputPoint& b) const
    {
        return kAMG_BoundaryDrift * std::hypot(b.x - a.x, b.y - a.y) + eps_;
    }

    // The node found for query q (a well, then the inner lines' vertices), -1 when none.
    int32_t NodeOfQuery(size_t q) const { return queryNodes_[q]; }

    // Walks from a's node along mesh edges on the segment to b's node.
    bool IsChain(const AMG_InputPoint& a, const AMG_InputPoint& b, size_t qa, size_t qb) const
    {
        int32_t here = NodeOfQuery(qa), end = NodeOfQuery(qb);
        if (here < 0 || end < 0)
            return false;
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        auto along = [&](int32_t k) { return ((P(k).x - a.x) * dx + (P(k).y - a.y) * dy) / length; };
        auto off = [&](int32_t k) { return std::abs((P(k).x - a.x) * dy - (P(k).y - a.y) * dx) / length; };
        const size_t limit = points_.size();
        for (size_t step = 0; here != end && step < limit; ++step) {
            const double from = along(here);
            int32_t next = -1;
            double nearest = std::numeric_limits<double>::max();
            for (int32_t k = incidenceStart_[here]; k < incidenceStart_[here + 1]; ++k)
                for (int32_t c : triangles_[incidence_[k]].points) {
                    const double s = along(c);
                    // A next node must lie further along by more than eps_, not past the end, and
                    // on the line. The forced progress keeps the walk from turning back; the step
                    // limit in the loop is a second stop.
                    if (c != here && s > from + eps_ && s <= length + eps_ && off(c) <= eps_ && s < nearest) {
                        nearest = s;
                        next = c;
                    }
                }
            if (next < 0)
                return false;
            here = next;
        }
        return here == end;
    }

    int32_t MissingLineSegments() const
    {
        int32_t missing = 0;
        // Index of the current line's first vertex among the queries. With 2 wells and lines of 3
        // and 4 vertices, the lines start at 2 and 5. It must advance by the whole line, even when
        // short segments are skipped.
        size_t q = domain_.wells.size();
        for (const AMG_InputContour& line : domain_.innerLines) {
            for (size_t k = 0; k + 1 < line.size(); ++k) {
                const AMG_InputPoint &a = line[k], &b = line[k + 1];
                if (std::hypot(b.x - a.x, b.y - a.y) > eps_)
                    missing += IsChain(a, b, q + k, q + k + 1) ? 0 : 1;
            }
            q += line.size();
        }
        return missing;
    }

    bool NearBoundary(const AMG_InputPoint& p) const
    {
        bool near = false;
        // A single cell is enough, since the edges were stored with a pad of at least eps_. near
        // is overwritten on each visit, but a true value ends the visit and so survives.
        boundaryGrid_.VisitBox(p.x, p.y, p.x, p.y, [&](int32_t e) {
            const AMG_InputPoint &a = P(boundary_[e].first), &b = P(boundary_[e].second);
            near = SegmentDistance(p.x, p.y, a.x, a.y, b.x, b.y) <= eps_;
            return near;
        });
        return near;
    }

    // Wells inside the mesh, away from its boundary, must be nodes; the triangles are swept
    // once for the wells that have none.
    int32_t WellsNotNodes() const
    {
        std::vector<size_t> open;
        // A well on or beside the boundary is excused, and one outside the mesh is never found
        // inside a triangle below, so neither is reported.
        for (size_t w = 0; w < domain_.wells.size(); ++w)
            if (NodeOfQuery(w) < 0 && !NearBoundary(domain_.wells[w]))
                open.push_back(w);
        if (open.empty())
            return 0;
        // By x, so each triangle tests only the wells within its x range.
        std::sort(open.begin(), open.end(),
                  [&](size_t a, size_t b) { return domain_.wells[a].x < domain_.wells[b].x; });
        std::vector<double> xs;
        for (size_t w : open)
            xs.push_back(domain_.wells[w].x);
        std::vector<char> inside(open.size(), 0);
        for (const AMG_Triangle& t : triangles_) {
            const int32_t* p = t.points;
            const double x0 = std::min({P(p[0]).x, P(p[1]).x, P(p[2]).x});
            const double x1 = std::max({P(p[0]).x, P(p[1]).x, P(p[2]).x});
            // xs and open share their order, so k refers to the same well in both. The search
            // skips wells left of the triangle and the loop ends at the first one to its right.
            for (size_t k = std::lower_bound(xs.begin(), xs.end(), x0) - xs.begin(); k < xs.size() && xs[k] <= x1; ++k) {
                const AMG_InputPoint& w = domain_.wells[open[k]];
                // The triangles are counterclockwise by now, so three values of zero or more mean
                // inside or on an edge. A well on a shared edge matches both triangles, but its
                // flag makes it count once.
                inside[k] |= Cross(P(p[0]), P(p[1]), w) >= 0 && Cross(P(p[1]), P(p[2]), w) >= 0 &&
                             Cross(P(p[2]), P(p[0]), w) >= 0;
            }
        }
        return static_cast<int32_t>(std::count(inside.begin(), inside.end(), 1));
    }

    bool NearDrawn(const AMG_InputPoint& p, double reach) const
    {
        bool near = false;
        // Drawn segments were stored with a pad of only eps_, so the lookup box itself must be
        // widened by reach, unlike in the boundary grid.
        drawnGrid_.VisitBox(p.x - reach, p.y - reach, p.x + reach, p.y + reach, [&](int32_t s) {
            near = SegmentDistance(p.x, p.y, drawn_[s].a.x, drawn_[s].a.y, drawn_[s].b.x, drawn_[s].b.y) <= reach;
            return near;
        });
        return near;
    }

    // Each drawn outline and island vertex near the mesh boundary, each boundary edge near the
    // drawn contours, both within the drift share of the boundary edge's length.
    int32_t BoundaryDrift() const
    {
        int32_t bad = 0;
        for (const AMG_InputContour& c : domain_.closedContours)
            for (const AMG_InputPoint& v : c) {
                bool near = false;
                boundaryGrid_.VisitBox(v.x, v.y, v.x, v.y, [&](int32_t e) {
                    const AMG_InputPoint &a = P(boundary_[e].first), &b = P(boundary_[e].second);
                    // Each candidate edge is judged by its own drift, so a vertex may be near
                    // enough to a long edge at a distance that a short one would refuse.
                    near = SegmentDistance(v.x, v.y, a.x, a.y, b.x, b.y) <= Drift(a, b);
                    return near;
                });
                bad += near ? 0 : 1;
            }
        for (const auto& [first, second] : boundary_) {
            const AMG_InputPoint &a = P(first), &b = P(second);
            const double reach = Drift(a, b);
            // The middle catches an edge that cuts a corner while both ends stay on the outline:
            // from (1,0) to (0,1) around a corner at (0,0), the middle is 0.5 away from both
            // sides.
            const AMG_InputPoint middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            bad += NearDrawn(a, reach) && NearDrawn(b, reach) && NearDrawn(middle, reach) ? 0 : 1;
        }
        return bad;
    }

    const std::vector<AMG_InputPoint>& points_;
    const std::vector<AMG_Triangle>& triangles_;
    const AMG_MeshDomain& domain_;
    std::vector<int32_t> incidenceStart_, incidence_;
    std::vector<std::pair<int32_t, int32_t>> boundary_;
    std::vector<char> used_;
    std::vector<Segment> drawn_;
    CellLists boundaryGrid_, drawnGrid_;
    std::vector<AMG_InputPoint> queries_;
    std::vector<int32_t> queryNodes_;
    double eps_ = 0;
};

// The ends must match exactly, without a tolerance; a contour whose ends differ by the last bit is
// treated as an inner line.
bool IsClosed(const AMG_InputContour& c)
{
    return c.size() >= 2 && c.front().x == c.back().x && c.front().y == c.back().y;
}
} // namespace

// Contours of fewer than two points have no segment and are dropped. The area is not computed here
// but taken from the caller, and the mesh is later measured against it.
AMG_MeshDomain AMG_DomainOf(const AMG_Input& input, double area)
{
    AMG_MeshDomain domain;
    domain.area = area;
    for (const AMG_InputContour& c : input.boundaryContours) {
        if (c.size() < 2)
            continue;
        (IsClosed(c) ? domain.closedContours : domain.innerLines).push_back(c);
    }
    domain.wells = input.interiorPoints;
    return domain;
}

AMG_MeshVerdict AMG_CheckMesh(const std::vector<AMG_InputPoint>& points, const std::vector<AMG_Triangle>& triangles,
                              const AMG_MeshDomain& domain)
{
    return Checker(points, triangles, domain).Run();
}

AMG_MeshVerdict AMG_CheckResult(const AMG_Input& input)
{
    const AMG_Point* source = AMG_Elements<AMG_Point>(gAMG.points);
    std::vector<AMG_InputPoint> points(gAMG.pointCount);
    // The run keeps its points relative to an origin, while the input's contours and wells are in
    // their own coordinates, so the origin is added back before comparing.
    for (int32_t k = 0; k < gAMG.pointCount; ++k)
        points[k] = {source[k].x + gAMG.originX, source[k].y + gAMG.originY};
    const AMG_Triangle* triangles = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    std::vector<AMG_Triangle> turned(triangles, triangles + gAMG.triangleCount);
    for (AMG_Triangle& t : turned) {
        bool inRange = true;
        for (int32_t c : t.points)
            inRange = inRange && c >= 0 && c < gAMG.pointCount;
        // Swapping two corners reverses the turn, so clockwise triangles are accepted here. Those
        // with no area or a bad index are left as they are, and Orientation then reports them as
        // kInverted. Only the copy changes, not the run's array.
        if (inRange && Cross(points[t.points[0]], points[t.points[1]], points[t.points[2]]) < 0)
            std::swap(t.points[0], t.points[1]);
    }
    return AMG_CheckMesh(points, turned, AMG_DomainOf(input, gAMG.domainArea));
}

const char* AMG_MeshFaultText(AMG_MeshFault fault)
{
    switch (fault) {
    case AMG_MeshFault::kNone:
        return "";
    case AMG_MeshFault::kNoTriangles:
        return "no elements were made";
    case AMG_MeshFault::kInverted:
        return "an element is inverted or has no area";
    case AMG_MeshFault::kOverlap:
        return "elements overlap";
    case AMG_MeshFault::kArea:
        return "the elements do not cover the domain";
    case AMG_MeshFault::kInnerLine:
        return "an inner line is not kept as element edges";
    case AMG_MeshFault::kWell:
        return "a well is not a node";
    case AMG_MeshFault::kBoundary:
        return "the mesh boundary departs from the outline";
    }
    // Reached only for a value outside the listed faults. The texts are string literals, so the
    // caller must not free them.
    return "";
}
