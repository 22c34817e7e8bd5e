/*
 * Finds the contours near a rectangle or along a path through a stack of sparse grids, each with
 * cells eight times larger than the last. Reset empties the index and picks the cell sizes, Insert
 * puts a contour on the finest level where it spans few cells, and Remove undoes that from the
 * stored entry. Queries return candidates by cell and leave the exact test to the caller. They
 * stamp the contours and raise a shared counter although they are const, so two queries must not
 * run at the same time.
 */
#include "AContourIndex.h"

#include <algorithm>
#include <cmath>

#include "AContour.h"

namespace {

// Each level's cells are eight times larger than the one before's; a contour goes on
// the first level where it spans at most this many cells each way.
const int64_t kMaxSpanOfOne = 8;
const int32_t kLevels = 16;
const double kCellLimit = 1e9;
const int32_t kFilledBits = 20;

// Numbers the queries of every index, so that a contour's mark tells whether this query took it.
uint64_t gQueries = 0;

size_t FilledBit(uint64_t key)
{
    // The top 20 bits of the product give a bit number below 1048576. Different keys can share a
    // bit, so a set bit proves nothing by itself.
    return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kFilledBits));
}

bool IsFinite(const ARect& r)
{
    return std::isfinite(r.GetX()) && std::isfinite(r.GetY()) && std::isfinite(r.GetMaxX()) &&
           std::isfinite(r.GetMaxY());
}

void Erase(std::vector<AContour*>& list, AContour* contour)
{
    // The last element fills the gap, which saves moving the rest but changes the list's order.
    auto at = std::find(list.begin(), list.end(), contour);
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
}

} // namespace

void AContourIndex::Reset(const std::vector<AContour*>& contours)
{
    // The contours passed in are measured but not entered; each still needs an Insert. Changing
    // the cell sizes makes old entries meaningless, so they are dropped first.
    levels_.clear();
    entries_.clear();
    wide_.clear();
    ARect bounds;
    int32_t n = 0;
    std::vector<double> extents;
    extents.reserve(contours.size());
    for (AContour* c : contours) {
        ARect r = c->BoundingRect();
        if (c->VertexCount() == 0 || !IsFinite(r))
            continue;
        if (n++ == 0)
            bounds = r;
        else
            bounds.Include(r);
        extents.push_back(std::max(r.GetWidth(), r.GetHeight()));
    }
    // The smallest level's cell holds about two contours when they spread evenly
    // over their rectangle, and is no larger than the median contour, so that
    // clusters far apart do not share cells.
    double cell = 0;
    if (!extents.empty()) {
        // nth_element finds the median in linear time and leaves the extents otherwise unsorted.
        auto middle = extents.begin() + std::ptrdiff_t(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        cell = *middle;
    }
    double w = bounds.GetWidth(), h = bounds.GetHeight();
    // For example, 100 contours over 1000 by 500 give sqrt(2 * 500000 / 100) = 100. When the
    // rectangle is flat its area is zero, so the longer side is divided among the contours
    // instead.
    double spread = w > 0 && h > 0 ? std::sqrt(2 * w * h / std::max(n, 1)) : std::max(w, h) / std::max(n, 1);
    // A median of zero, as with single points, says nothing about a good size, so the spread
    // decides.
    if (!(cell > 0) || spread < cell)
        cell = spread;
    // With no contours, or all of them at one point, the size would be 0 and CellOf would divide
    // by it.
    cell_ = cell > 0 && std::isfinite(cell) ? cell : 1;
    // ldexp multiplies by 8 to the power of the level: a first cell of 2 is followed by 16 and
    // 128.
    for (int32_t level = 0; level < kLevels; ++level)
        sizes_[size_t(level)] = std::ldexp(cell_, 3 * level);
}

std::array<double, 16> AContourIndex::MakeSizes()
{
    std::array<double, 16> sizes{};
    for (int32_t level = 0; level < kLevels; ++level)
        sizes[size_t(level)] = std::ldexp(1.0, 3 * level);
    return sizes;
}

int32_t AContourIndex::CellOf(double v, int32_t level) const
{
    double c = std::floor(v / sizes_[size_t(level)]);
    // Clamped so that the cast fits and the difference of two cell numbers, at most 2e9, still
    // fits in 32 bits.
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

uint64_t AContourIndex::Key(int32_t column, int32_t row)
{
    // The row passes through uint32_t so that a negative one does not spread its sign over the
    // column: row -1 fills the lower half with ones and leaves the upper half alone.
    return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

// A clear bit proves that the cell is absent and saves the map lookup. A set bit may come from
// another key or from a cell since emptied, because Remove clears no bits, so the lookup must
// still follow.
bool AContourIndex::MayHold(const Level& level, uint64_t key)
{
    const size_t bit = FilledBit(key);
    return (level.filled[bit / 64] >> (bit % 64) & 1) != 0;
}

// The cells are stored with the contour, so that Remove finds them again even if its rectangle has
// changed meanwhile. A contour that moves must be removed and then inserted again; inserting it
// twice would overwrite the entry and leave its pointer in the old cells.
void AContourIndex::Insert(AContour* contour)
{
    ARect r = contour->BoundingRect();
    Entry e{0, 0, 0, 0, -1};
    if (IsFinite(r)) {
        for (int32_t level = 0; level < kLevels; ++level) {
            Entry at{CellOf(r.GetX(), level), CellOf(r.GetY(), level), CellOf(r.GetMaxX(), level),
                     CellOf(r.GetMaxY(), level), level};
            // A difference below 8 means at most 8 cells each way, 64 in all. With first cells of
            // size 1, a width from 0 to 20 spans 21 cells on level 0 and cells 0 to 2 on level 1,
            // so level 1 takes it.
            if (int64_t(at.c1) - at.c0 < kMaxSpanOfOne && int64_t(at.r1) - at.r0 < kMaxSpanOfOne) {
                e = at;
                break;
            }
        }
    }
    entries_[contour] = e;
    // Level -1 remains for a rectangle that is not finite or is too wide even for the last level.
    if (e.level < 0) {
        wide_.push_back(contour);
        return;
    }
    if (levels_.size() <= size_t(e.level))
        levels_.resize(size_t(e.level) + 1);
    Level& level = levels_[size_t(e.level)];
    // A range with c0 above c1 counts as not yet set. Later inserts widen it and Remove does not
    // shrink it, so it is an outer bound of the filled cells, not an exact one.
    if (level.c0 > level.c1) {
        level.c0 = e.c0, level.c1 = e.c1, level.r0 = e.r0, level.r1 = e.r1;
    } else {
        level.c0 = std::min(level.c0, e.c0), level.c1 = std::max(level.c1, e.c1);
        level.r0 = std::min(level.r0, e.r0), level.r1 = std::max(level.r1, e.r1);
    }
    ++level.count;
    // Allocated with the level's first contour, so unused levels stay small: 2^14 words of 64 bits
    // hold the 2^20 bits.
    if (level.filled.empty())
        level.filled.assign(size_t(1) << (kFilledBits - 6), 0);
    for (int32_t row = e.r0; row <= e.r1; ++row)
        for (int32_t col = e.c0; col <= e.c1; ++col) {
            const uint64_t key = Key(col, row);
            level.cells[key].push_back(contour);
            const size_t bit = FilledBit(key);
            level.filled[bit / 64] |= uint64_t(1) << (bit % 64);
        }
}

void AContourIndex::Remove(AContour* contour)
{
    auto found = entries_.find(contour);
    if (found == entries_.end())
        return;
    Entry e = found->second;
    entries_.erase(found);
    if (e.level < 0) {
        Erase(wide_, contour);
        return;
    }
    Level& level = levels_[size_t(e.level)];
    --level.count;
    for (int32_t row = e.r0; row <= e.r1; ++row)
        for (int32_t col = e.c0; col <= e.c1; ++col) {
            auto cell = level.cells.find(Key(col, row));
            Erase(cell->second, contour);
            // Empty cells are erased because the number of cells in the map decides in GatherCells
            // and WalkPath which way of searching is cheaper.
            if (cell->second.empty())
                level.cells.erase(cell);
        }
}

void AContourIndex::Query(double x0, double y0, double x1, double y1, std::vector<AContour*>& out) const
{
    out.assign(wide_.begin(), wide_.end());
    // Such a rectangle has no usable cell range, so the contours of all levels join the wide ones
    // as candidates.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
        for (const auto& entry : entries_)
            if (entry.second.level >= 0)
                out.push_back(entry.first);
        return;
    }
    // A contour stands once in each cell it spans, and on one level only.
    const uint64_t query = ++gQueries;
    for (int32_t index = 0; index < int32_t(levels_.size()); ++index) {
        const Level& level = levels_[size_t(index)];
        if (level.count == 0)
            continue;
        // Cutting the range to the level's extent keeps a huge rectangle from walking empty cells.
        int32_t c0 = std::max(CellOf(x0, index), level.c0), c1 = std::min(CellOf(x1, index), level.c1);
        int32_t r0 = std::max(CellOf(y0, index), level.r0), r1 = std::min(CellOf(y1, index), level.r1);
        if (c0 > c1 || r0 > r1)
            continue;
        Gather(level, c0, r0, c1, r1, query, out);
    }
}

void AContourIndex::Gather(const Level& level, int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint64_t query,
                           std::vector<AContour*>& out) const
{
    auto take = [&](AContour* contour) {
        out.push_back(contour);
        // False tells the walk to go on, so the whole range is gathered.
        return false;
    };
    GatherCells(level, c0, r0, c1, r1, query, take);
}

void AContourIndex::QueryPath(const std::vector<APoint>& path, double rx, double ry,
                              std::vector<AContour*>& out) const
{
    out.clear();
    WalkPath(path, rx, ry, [&](AContour* contour) {
        out.push_back(contour);
        return false;
    });
}

// Returns true as soon as test accepts a contour and skips the rest. The contours handed to test
// are merely near by cell, so test must do the exact check within rx and ry itself.
bool AContourIndex::AnyAlongPath(const std::vector<APoint>& path, double rx, double ry,
                                 const std::function<bool(AContour*)>& test) const
{
    return WalkPath(path, rx, ry, test);
}

template <class Visit>
bool AContourIndex::TakeCell(const std::vector<AContour*>& cell, uint64_t query, Visit& visit)
{
    for (AContour* contour : cell)
        if (contour->indexQuery_ != query) {
            // Marked before the visit, so the contour is passed over in its other cells. A query
            // started inside visit would put newer marks on contours, and this walk could then
            // meet them again.
            contour->indexQuery_ = query;
            if (visit(contour))
                return true;
        }
    return false;
}

template <class Visit>
bool AContourIndex::GatherCells(const Level& level, int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint64_t query,
                                Visit& visit) const
{
    // When the range has more cells than the map, scanning the map is cheaper: 100 by 100 cells
    // against 500 filled ones takes the 500. The product is formed in double because it can exceed
    // 32 bits.
    if (static_cast<double>(c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<double>(level.cells.size())) {
        for (const auto& cell : level.cells) {
            // Undoes Key; the casts back to int32_t restore negative columns and rows.
            int32_t col = static_cast<int32_t>(cell.first >> 32), row = static_cast<int32_t>(cell.first);
            if (col >= c0 && col <= c1 && row >= r0 && row <= r1 && TakeCell(cell.second, query, visit))
                return true;
        }
        return false;
    }
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t col = c0; col <= c1; ++col) {
            const uint64_t key = Key(col, row);
            if (!MayHold(level, key))
                continue;
            auto cell = level.cells.find(key);
            if (cell != level.cells.end() && TakeCell(cell->second, query, visit))
                return true;
        }
    return false;
}

// The wide list first, then the levels from the largest cells down: on them lie the long
// contours, which a long path is the likeliest to meet.
template <class Visit>
bool AContourIndex::WalkPath(const std::vector<APoint>& path, double rx, double ry, Visit&& visit) const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool finite = !path.empty() && std::isfinite(rx) && std::isfinite(ry);
    for (size_t i = 0; finite && i < path.size(); ++i) {
        const APoint& p = path[i];
        finite = std::isfinite(p.x) && std::isfinite(p.y);
        x0 = i == 0 ? p.x : std::min(x0, p.x), x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y), y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    if (!finite) {
        std::vector<AContour*> all;
        Query(x0 - rx, y0 - ry, x1 + rx, y1 + ry, all);
        for (AContour* contour : all)
            if (visit(contour))
                return true;
        return false;
    }
    const uint64_t query = ++gQueries;
    for (AContour* contour : wide_)
        if (visit(contour))
            return true;
    std::vector<uint64_t> keys;
    for (int32_t index = int32_t(levels_.size()) - 1; index >= 0; --index) {
        const Level& level = levels_[size_t(index)];
        if (level.count == 0)
            continue;
        const double size = sizes_[size_t(index)];
        // Cells walked along the edges, against the cells of the path's rectangle
        // and the level's filled cells: a short path in large cells, or a long one
        // in small cells, takes the rectangle.
        const int32_t bc0 = std::max(CellOf(x0 - rx, index), level.c0), bc1 = std::min(CellOf(x1 + rx, index), level.c1);
        const int32_t br0 = std::max(CellOf(y0 - ry, index), level.r0), br1 = std::min(CellOf(y1 + ry, index), level.r1);
        if (bc0 > bc1 || br0 > br1)
            continue;
        double walked = 0;
        // An upper estimate per edge: from (0, 0) to (30, 10) with cells of 10 it gives 3 + 1 + 3
        // = 7.
        for (size_t i = 0; i + 1 < path.size(); ++i)
            walked += (std::fabs(path[i + 1].x - path[i].x) + std::fabs(path[i + 1].y - path[i].y)) / size + 3;
        const double boxCells = static_cast<double>(bc1 - bc0 + 1) * (br1 - br0 + 1);
        // Cells of clamped numbers are no longer columns of the plane.
        const double far = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) + rx + ry;
        // A path of one point has no edges to walk, so it too takes the rectangle.
        if (path.size() < 2 || walked >= boxCells || walked >= double(level.cells.size()) || far >= 1e8 * size) {
            if (GatherCells(level, bc0, br0, bc1, br1, query, visit))
                return true;
            continue;
        }
        keys.clear();
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const APoint a = path[i], b = path[i + 1];
            const double ex0 = std::min(a.x, b.x), ex1 = std::max(a.x, b.x);
            // Rounding of the line's height at a column's sides is covered by a
            // margin far above it.
            const double margin = ry + 1e-9 * (std::fabs(a.y) + std::fabs(b.y) + size);
            const int32_t c0 = std::max(CellOf(ex0 - rx, index), level.c0);
            const int32_t c1 = std::min(CellOf(ex1 + rx, index), level.c1);
            for (int32_t col = c0; col <= c1; ++col) {
                // Cuts the edge to the part within rx of this column. For the edge from (0, 0) to
                // (30, 10), cells of 10 and no radius, column 1 keeps x from 10 to 20, where y
                // runs from 3.3 to 6.7, so row 0 is enough.
                double u0 = std::max(ex0, col * size - rx), u1 = std::min(ex1, (col + 1.0) * size + rx);
                // A column reached through rounding can lie just beyond the edge's end; this pulls
                // both limits back onto the edge.
                u0 = std::min(u0, ex1), u1 = std::max(u1, ex0);
                const double ey0 = std::min(a.y, b.y), ey1 = std::max(a.y, b.y);
                // A vertical edge has no slope, so its full height counts.
                double ya = ey0, yb = ey1;
                if (b.x != a.x) {
                    const double slope = (b.y - a.y) / (b.x - a.x);
                    // Clamping keeps a steep slope from carrying the height past the edge's own
                    // ends.
                    ya = std::clamp(a.y + (u0 - a.x) * slope, ey0, ey1);
                    yb = std::clamp(a.y + (u1 - a.x) * slope, ey0, ey1);
                }
                const int32_t r0 = std::max(CellOf(std::min(ya, yb) - margin, index), level.r0);
                const int32_t r1 = std::min(CellOf(std::max(ya, yb) + margin, index), level.r1);
                for (int32_t row = r0; row <= r1; ++row)
                    if (const uint64_t key = Key(col, row); MayHold(level, key))
                        keys.push_back(key);
            }
        }
        // Edges that share cells, each cell gathered once; one edge meets each cell once.
        if (path.size() > 2) {
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        }
        for (uint64_t key : keys) {
            auto cell = level.cells.find(key);
            if (cell != level.cells.end() && TakeCell(cell->second, query, visit))
                return true;
        }
    }
    return false;
}
