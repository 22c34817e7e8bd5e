/*
 * Finds the contours that may touch a rectangle by means of a uniform grid. Build picks the cell
 * size, then Add and AddBox enter each contour's id in the cells that the widened boxes of its
 * segments cover; segments over too many cells go to a separate list. Query and QueryIds both run
 * through Visit, which reports an id once per query. The results are candidates, since sharing a
 * cell does not prove contact. The contours are held as raw pointers and must outlive the index.
 */
#include "AContourSegmentIndex.h"

#include <algorithm>
#include <cmath>

#include "AContour.h"
#include "AContourFamily.h"

namespace {

// A segment spanning more cells than this goes to the list every query returns.
constexpr int64_t kMaxCells = 256;

// The nearness of the family: 1e-6 and a billionth of the coordinate's size.
double Reach(double v)
{
    return 1e-6 + 1e-9 * std::fabs(v);
}

} // namespace

AContourSegmentIndex::AContourSegmentIndex(const AContourFamily& family)
{
    const int32_t count = family.ContourCount();
    contours_.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        contours_.push_back(family.ContourAt(i));
    Build();
}

AContourSegmentIndex::AContourSegmentIndex(std::vector<AContour*> contours, bool segments)
    : contours_(std::move(contours)), segments_(segments)
{
    Build();
}

void AContourSegmentIndex::Build()
{
    const int32_t count = int32_t(contours_.size());
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    int64_t points = 0;
    for (AContour* contour : contours_) {
        for (int32_t k = 0; k < contour->VertexCount(); ++k) {
            const APoint p = contour->GetVertex(k);
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                ++points;
            }
        }
    }
    // About one point a cell over the points' extent.
    const double extent = std::max(maxX - minX, maxY - minY);
    // With 100 points over an extent of 50, a cell is 50 / 10 = 5 wide. The test keeps a zero or
    // infinite extent, from coinciding points or none, from becoming the cell size.
    if (points > 0 && extent > 0)
        cell_ = extent / std::max(1.0, std::sqrt(double(points)));
    seen_.assign(contours_.size(), 0);
    for (int32_t i = 0; i < count; ++i)
        Add(contours_[size_t(i)], i);
}

void AContourSegmentIndex::Add(AContour* contour, int32_t id)
{
    const APointList& points = contour->Points();
    const int32_t n = points.Count();
    const APoint first = n > 0 ? points.GetPoint(0) : APoint();
    if (n == 1)
        AddBox(id, 0, first.x, first.y, first.x, first.y, Reach(std::fabs(first.x)), Reach(std::fabs(first.y)));
    for (int32_t k = 0; k + 1 < n; ++k) {
        const APoint a = points.GetPoint(k), b = points.GetPoint(k + 1);
        const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y), x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
        const double w = x1 - x0, h = y1 - y0;
        const double size = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
        // A segment meets a rectangle within a millionth of its extent (the point list's
        // segment tolerance).
        const double reach = Reach(size) + 4e-6 * std::max(w, h);
        // Named by its end vertex, so 1 to n - 1 are segments and 0 is left for a lone point. From
        // (0, 0) to (100, 50) the reach is 1.1e-6 + 4e-4.
        AddBox(id, k + 1, x0, y0, x1, y1, reach, reach);
    }
}

void AContourSegmentIndex::AddBox(int32_t id, int32_t vertex, double x0, double y0, double x1, double y1, double rx,
                                  double ry)
{
    // The id takes the upper 32 bits and the vertex the lower: id 3, vertex 5 gives 3 * 2^32 + 5.
    const uint64_t entry = uint64_t(uint32_t(id)) << 32 | uint32_t(vertex);
    const bool finite = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    const int64_t c0 = finite ? CellOf(x0 - rx) : 0, c1 = finite ? CellOf(x1 + rx) : 0;
    const int64_t r0 = finite ? CellOf(y0 - ry) : 0, r1 = finite ? CellOf(y1 + ry) : 0;
    // A box of 16 by 16 cells just fits; 16 by 17 goes to wide_. The product is formed in double
    // because clamped spans can reach about 2e15 each, too much for int64_t when multiplied.
    if (!finite || double(c1 - c0 + 1) * double(r1 - r0 + 1) > double(kMaxCells)) {
        wide_.push_back(id);
        if (segments_)
            wideSegments_.push_back(entry);
        return;
    }
    for (int64_t c = c0; c <= c1; ++c) {
        for (int64_t r = r0; r <= r1; ++r) {
            std::vector<int32_t>& cell = cells_[Key(c, r)];
            // Consecutive segments of one contour often share a cell.
            if (cell.empty() || cell.back() != id)
                cell.push_back(id);
            if (segments_)
                segmentCells_[Key(c, r)].push_back(entry);
        }
    }
}

// Returns true when the rectangle covers no more cells than are filled. At 10 by 10 cells with 40
// filled it returns false, and Visit walks the 40 instead.
bool AContourSegmentIndex::Cells(const ARect& rect, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1,
                                 size_t filled) const
{
    const double rx = Reach(std::max(std::fabs(rect.GetX()), std::fabs(rect.GetMaxX())));
    const double ry = Reach(std::max(std::fabs(rect.GetY()), std::fabs(rect.GetMaxY())));
    c0 = CellOf(rect.GetX() - rx), c1 = CellOf(rect.GetMaxX() + rx);
    r0 = CellOf(rect.GetY() - ry), r1 = CellOf(rect.GetMaxY() + ry);
    // A rectangle over more cells than there are filled: every filled cell instead.
    return double(c1 - c0 + 1) * double(r1 - r0 + 1) <= double(filled);
}

void AContourSegmentIndex::Query(const ARect& rect, std::vector<AContour*>& out)
{
    Visit(rect, [&](int32_t id) { out.push_back(contours_[size_t(id)]); });
}

void AContourSegmentIndex::QueryIds(const ARect& rect, std::vector<int32_t>& out)
{
    Visit(rect, [&](int32_t id) { out.push_back(id); });
}

// Ids arrive wide ones first, not in id order. The callback must not query the same index, as that
// changes query_ midway and could report ids twice.
template <class Take>
void AContourSegmentIndex::Visit(const ARect& rect, Take&& visit)
{
    // Stamping seen_ with the query number saves clearing it on each call. When the counter wraps
    // to 0, old stamps could match again, so they are cleared and counting restarts at 1.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    auto take = [&](int32_t id) {
        if (seen_[size_t(id)] != query_) {
            seen_[size_t(id)] = query_;
            visit(id);
        }
    };
    for (int32_t id : wide_)
        take(id);
    int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!Cells(rect, c0, c1, r0, r1, cells_.size())) {
        for (const auto& entry : cells_)
            for (int32_t id : entry.second)
                take(id);
        return;
    }
    for (int64_t c = c0; c <= c1; ++c) {
        for (int64_t r = r0; r <= r1; ++r) {
            auto found = cells_.find(Key(c, r));
            if (found != cells_.end())
                for (int32_t id : found->second)
                    take(id);
        }
    }
}

int64_t AContourSegmentIndex::CellOf(double v) const
{
    // Rounding down keeps both sides of zero apart: with cells 5 wide, -0.1 is in cell -1 and 12
    // in cell 2. The clamp precedes the cast because converting a double beyond the int64_t range
    // is undefined.
    const double c = std::floor(v / cell_);
    return int64_t(std::clamp(c, -1e15, 1e15));
}

uint64_t AContourSegmentIndex::Key(int64_t column, int64_t row)
{
    // Two cells may share a key; their lists then merge, which adds candidates but loses none.
    return (uint64_t(column) * 0x9E3779B97F4A7C15ull) ^ uint64_t(row);
}
