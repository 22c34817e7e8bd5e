/*
 * Finds the node nearest to a point, and the elements that may touch a box, through two uniform
 * grids. A query first builds its grid if that is not current, then visits just the cells its box
 * covers. Cell c owns the entries of items from start[c] up to, but not including, start[c + 1].
 * These entries are positions in the block passed in, so queries must pass the block in the order
 * it had at the build. When a box covers too many cells, NodeNear scans the nodes itself, while
 * ElementCandidates returns false and leaves the scan to its caller.
 */
#include "AMeshIndex.h"

#include <algorithm>
#include <cmath>

#include "AElement.h"
#include "AMeshNode.h"

namespace {

// The point-list tests see contact within 1e-6 per axis; boxes grow by more.
constexpr double kTolerance = 1e-6;
// An element box spanning more cells than this is tried for every query.
constexpr int64_t kMaxCellsPerItem = 64;

// Infinite and NaN values are kept out of the grids because they have no cell and cannot be cast
// to an integer index.
bool IsFinite(const APoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsFinite(const ARect& r)
{
    return IsFinite(r.origin) && IsFinite(r.size);
}

ARect Widened(const ARect& r, double margin)
{
    return ARect(r.GetX() - margin, r.GetY() - margin, r.GetMaxX() + margin, r.GetMaxY() + margin);
}

// Counting sort of (cell, item) pairs into the grid's cell lists, items ascending within a cell.
void Fill(std::vector<int32_t>& start, std::vector<int32_t>& items,
          const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t cells)
{
    // Counts go one place to the right, so that the running sum turns them into start positions.
    // Pairs in cells 0, 2 and 2 of 3 cells give 0,1,0,2 and then 0,1,1,3: cell 1 is empty and cell
    // 2 owns entries 1 and 2.
    start.assign(static_cast<size_t>(cells) + 1, 0);
    for (const auto& pr : pairs)
        ++start[pr.first + 1];
    for (int32_t c = 0; c < cells; ++c)
        start[c + 1] += start[c];
    items.resize(pairs.size());
    // A separate write position for each cell leaves start intact. Pairs arrive with items
    // ascending, and this pass keeps that order.
    std::vector<int32_t> next(start.begin(), start.end() - 1);
    for (const auto& pr : pairs)
        items[next[pr.first]++] = pr.second;
}

} // namespace

void AMeshIndex::Invalidate()
{
    // Only marks the grids; the next query that needs one rebuilds it.
    nodeGrid_.valid = false;
    elementGrid_.valid = false;
}

void AMeshIndex::Grid::Layout(const ARect& bounds, int32_t count)
{
    double w = std::max(bounds.GetWidth(), 0.0);
    double h = std::max(bounds.GetHeight(), 0.0);
    double area = w * h;
    double n = std::max(count, 1);
    // Aims at about one item per cell: 50 items in 100 by 50 give a cell of 10, so 11 columns and
    // 6 rows. Bounds without area, such as nodes on one straight level line, divide the longer
    // side instead.
    cell = area > 0 ? std::sqrt(area / n) : std::max(std::max(w, h) / n, 1.0);
    // Written as a negation so that NaN is caught too.
    if (!(cell > 0) || !std::isfinite(cell))
        cell = 1;
    x0 = bounds.GetX();
    y0 = bounds.GetY();
    // The cap keeps the quotient within the range of the integer cast.
    columns = static_cast<int32_t>(std::min(w / cell, 4096.0 * 16)) + 1;
    rows = static_cast<int32_t>(std::min(h / cell, 4096.0 * 16)) + 1;
    // Long thin bounds can need far more cells than items. With 10000 by 0.01 and 100 items the
    // cell starts at 1 with 10001 columns, and grows eight times until 391 columns fit the limit
    // of 416.
    while (static_cast<int64_t>(columns) * rows > 4 * static_cast<int64_t>(n) + 16) {
        cell *= 1.5;
        columns = static_cast<int32_t>(w / cell) + 1;
        rows = static_cast<int32_t>(h / cell) + 1;
    }
}

int32_t AMeshIndex::Grid::Column(double x) const
{
    // Clamping comes before the cast, so a far-off coordinate lands in an edge column rather than
    // overflowing. Queries clamp the same way, so they still meet items stored there.
    double c = std::floor((x - x0) / cell);
    return static_cast<int32_t>(std::clamp(c, 0.0, static_cast<double>(columns - 1)));
}

int32_t AMeshIndex::Grid::Row(double y) const
{
    double r = std::floor((y - y0) / cell);
    return static_cast<int32_t>(std::clamp(r, 0.0, static_cast<double>(rows - 1)));
}

bool AMeshIndex::Grid::CellRange(const ARect& box, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const
{
    // On false the four outputs are not set. On true both ends of each range are inclusive.
    if (!IsFinite(box))
        return false;
    c0 = Column(box.GetX());
    c1 = Column(box.GetMaxX());
    r0 = Row(box.GetY());
    r1 = Row(box.GetMaxY());
    return true;
}

void AMeshIndex::BuildNodes(const YBlock<AMeshNode*>& nodes)
{
    Grid& g = nodeGrid_;
    ARect bounds;
    bool any = false;
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        APoint p = nodes.Item(i)->GetPosition();
        if (!IsFinite(p))
            continue;
        bounds = any ? ARect(APoint(std::min(bounds.GetX(), p.x), std::min(bounds.GetY(), p.y)),
                             APoint(std::max(bounds.GetMaxX(), p.x), std::max(bounds.GetMaxY(), p.y)))
                     : ARect(p, p);
        any = true;
    }
    g.Layout(bounds, nodes.Count());
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(nodes.Count());
    g.always.clear();
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        APoint p = nodes.Item(i)->GetPosition();
        if (IsFinite(p))
            pairs.emplace_back(g.Row(p.y) * g.columns + g.Column(p.x), i);
    }
    Fill(g.start, g.items, pairs, g.columns * g.rows);
    g.builtAt = stamp_;
    g.valid = true;
}

void AMeshIndex::BuildElements(const YBlock<AElement*>& elements)
{
    Grid& g = elementGrid_;
    std::vector<ARect> boxes(elements.Count());
    ARect bounds;
    bool any = false;
    double extent = 0;
    double magnitude = 0;
    for (int32_t i = 0; i < elements.Count(); ++i) {
        boxes[i] = elements.Item(i)->BoundingRect();
        const ARect& b = boxes[i];
        if (!IsFinite(b))
            continue;
        extent = std::max({extent, b.GetWidth(), b.GetHeight()});
        // The largest coordinate matters because rounding errors grow with distance from the
        // origin, even for small elements.
        magnitude = std::max(
            {magnitude, std::fabs(b.GetX()), std::fabs(b.GetY()), std::fabs(b.GetMaxX()), std::fabs(b.GetMaxY())});
        bounds = any ? ARect(APoint(std::min(bounds.GetX(), b.GetX()), std::min(bounds.GetY(), b.GetY())),
                             APoint(std::max(bounds.GetMaxX(), b.GetMaxX()), std::max(bounds.GetMaxY(), b.GetMaxY())))
                     : ARect(b.origin, APoint(b.GetMaxX(), b.GetMaxY()));
        any = true;
    }
    // Relative segment tolerances scale with the lengths involved; rounding with the coordinates.
    margin_ = 4 * kTolerance * (1 + extent) + 1e-12 * magnitude;
    g.Layout(Widened(bounds, margin_), elements.Count());
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(static_cast<size_t>(elements.Count()) * 2);
    g.always.clear();
    for (int32_t i = 0; i < elements.Count(); ++i) {
        int32_t c0, r0, c1, r1;
        // An element without a finite box, or one spanning more than 64 cells, goes on the always
        // list: 8 by 8 cells are still stored, 9 by 9 are not. This bounds the entries one large
        // element can add.
        if (!g.CellRange(Widened(boxes[i], margin_), c0, r0, c1, r1) ||
            static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerItem) {
            g.always.push_back(i);
            continue;
        }
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c)
                pairs.emplace_back(r * g.columns + c, i);
    }
    Fill(g.start, g.items, pairs, g.columns * g.rows);
    g.builtAt = stamp_;
    g.valid = true;
}

AMeshNode* AMeshIndex::NodeNear(const YBlock<AMeshNode*>& nodes, const APoint& p, double radius)
{
    // The limit on squared distance is half the squared radius: radius 10 gives 50, a reach of
    // about 7.07. A radius of 0 finds nothing, since a node must be strictly nearer than the
    // limit.
    double bound = radius * radius / 2;
    if (!IsCurrent(nodeGrid_))
        BuildNodes(nodes);
    const Grid& g = nodeGrid_;
    // The slight growth covers rounding in the square root, so that a node near the limit is not
    // lost at a cell edge.
    double reach = std::sqrt(bound) * (1 + 1e-9) + 1e-300;
    ARect box(p.x - reach, p.y - reach, p.x + reach, p.y + reach);
    int32_t c0, r0, c1, r1;
    // If the box covers more cells than there are nodes, scanning the nodes is less work.
    bool small = std::isfinite(bound) && g.CellRange(box, c0, r0, c1, r1) &&
                 static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) <= nodes.Count();
    int32_t best = -1;
    double bestD2 = bound;
    auto consider = [&](int32_t i) {
        double d2 = nodes.Item(i)->GetPosition().SquaredDistance(p);
        // Cells are not visited in index order, so equal distances are settled by the lower index.
        // Both search paths then give the same node.
        if (d2 < bestD2 || (d2 == bestD2 && best >= 0 && i < best)) {
            bestD2 = d2;
            best = i;
        }
    };
    if (!small) {
        for (int32_t i = 0; i < nodes.Count(); ++i)
            consider(i);
    } else {
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                int32_t cell = r * g.columns + c;
                for (int32_t k = g.start[cell]; k < g.start[cell + 1]; ++k)
                    consider(g.items[k]);
            }
    }
    return best >= 0 ? nodes.Item(best) : nullptr;
}

bool AMeshIndex::ElementCandidates(const YBlock<AElement*>& elements, const ARect& box, std::vector<int32_t>& out)
{
    if (!IsCurrent(elementGrid_))
        BuildElements(elements);
    const Grid& g = elementGrid_;
    out.clear();
    int32_t c0, r0, c1, r1;
    // The query is widened by the same margin as the stored boxes. False leaves out empty, and the
    // caller must then try every element.
    if (!g.CellRange(Widened(box, margin_), c0, r0, c1, r1) ||
        static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > elements.Count())
        return false;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            int32_t cell = r * g.columns + c;
            out.insert(out.end(), g.items.begin() + g.start[cell], g.items.begin() + g.start[cell + 1]);
        }
    out.insert(out.end(), g.always.begin(), g.always.end());
    // A single cell's list is already ascending and free of repeats. Otherwise an element may come
    // from several cells, and sorting is needed before unique can drop the copies.
    bool oneCell = c0 == c1 && r0 == r1 && g.always.empty();
    if (!oneCell) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return true;
}
