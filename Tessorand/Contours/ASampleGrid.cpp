/*
 * Sorts sample indices into a uniform grid of cells so that the samples near a box can be listed
 * quickly. Build stores all cells row by row in one index array, with cellStart_ marking where
 * each begins. The queries map coordinates to cells and need a successful Build first. Collect
 * returns whole cells, so callers must filter out samples beyond the box.
 */
#include "ASampleGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// About two samples per cell.
const double kSamplesPerCell = 2.0;
const int32_t kMaxSide = 4096;

int32_t Side(double extent, double cell)
{
    if (!(extent > 0) || !(cell > 0))
        return 1;
    double n = std::ceil(extent / cell);
    return n > kMaxSide ? kMaxSide : std::max(1, static_cast<int32_t>(n));
}

int32_t CellOf(double v, double origin, double scale, int32_t side)
{
    double c = std::floor((v - origin) * scale);
    // Coordinates outside the grid fall into the border cells. The largest coordinate needs this
    // as well, since scaling maps it to exactly side, one past the last cell.
    if (!(c >= 0))
        return 0;
    return c >= side ? side - 1 : static_cast<int32_t>(c);
}

} // namespace

void ASampleGrid::Clear()
{
    usable_ = false;
    cellStart_.clear();
    indices_.clear();
}

void ASampleGrid::Build(const ATaggedPoint* samples, int32_t count)
{
    Clear();
    if (count == 0)
        return;
    double maxX = samples[0].x, maxY = samples[0].y;
    minX_ = maxX;
    minY_ = maxY;
    for (int32_t i = 0; i < count; ++i) {
        const ATaggedPoint& s = samples[i];
        // One coordinate that is not finite leaves the grid unusable, and usable_ stays false.
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            return;
        minX_ = std::min(minX_, s.x);
        minY_ = std::min(minY_, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    double w = maxX - minX_, h = maxY - minY_;
    double cells = std::max(1.0, count / kSamplesPerCell);
    // 200 samples over 20 by 5 want 100 cells, giving a cell size of 1 with 20 columns and 5 rows.
    // Samples on one line divide the length alone.
    double cell = (w > 0 && h > 0) ? std::sqrt(w * h / cells) : std::max(w, h) / cells;
    columns_ = Side(w, cell);
    rows_ = Side(h, cell);
    scaleX_ = w > 0 ? columns_ / w : 0;
    scaleY_ = h > 0 ? rows_ / h : 0;
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    std::vector<int32_t> cellOf(count);
    for (int32_t i = 0; i < count; ++i) {
        cellOf[i] = Row(samples[i].y) * columns_ + Column(samples[i].x);
        // Counts go one place further on, so the running sum turns them into starts. Samples in
        // cells 0, 2 and 2 of four give 0, 1, 1, 3, 3, and cell 2 owns positions 1 and 2.
        ++cellStart_[cellOf[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    indices_.resize(count);
    // A moving copy of the starts takes the writes, leaving cellStart_ intact for queries.
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int32_t i = 0; i < count; ++i)
        indices_[fill[cellOf[i]]++] = i;
    usable_ = true;
}

int32_t ASampleGrid::Column(double x) const
{
    return CellOf(x, minX_, scaleX_, columns_);
}

int32_t ASampleGrid::Row(double y) const
{
    return CellOf(y, minY_, scaleY_, rows_);
}

int64_t ASampleGrid::CellsIn(double x0, double y0, double x1, double y1) const
{
    return static_cast<int64_t>(Column(x1) - Column(x0) + 1) * (Row(y1) - Row(y0) + 1);
}

void ASampleGrid::Collect(double x0, double y0, double x1, double y1, std::vector<int32_t>& out) const
{
    int32_t c0 = Column(x0), c1 = Column(x1), r0 = Row(y0), r1 = Row(y1);
    for (int32_t r = r0; r <= r1; ++r) {
        const int32_t* start = &cellStart_[static_cast<size_t>(r) * columns_];
        // Neighbouring cells of a row are contiguous, so one range covers c0 to c1; the extra last
        // entry of cellStart_ makes c1 + 1 valid for the final cell.
        out.insert(out.end(), indices_.begin() + start[c0], indices_.begin() + start[c1 + 1]);
    }
}
