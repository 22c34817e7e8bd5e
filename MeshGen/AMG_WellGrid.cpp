/*
 * Sorts the interior points into a grid so that box queries read only nearby cells. Begin builds
 * it, InBox queries it and End drops it, in that order. The cells hold only point numbers;
 * coordinates and value are read from gAMG.interior at query time, so points must not move or be
 * renumbered in between.
 */
#include "AMG_WellGrid.h"

#include "AMG_RunState.h"

#include <algorithm>
#include <cmath>

AMG_WellGrid gAMG_WellGrid;

namespace {
const AMG_InteriorPoint* Wells()
{
    return AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
}
} // namespace

void AMG_WellGrid::Begin()
{
    const int32_t n = gAMG.interiorCount;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int32_t w = 0; w < n; ++w) {
        lo[0] = std::min(lo[0], Wells()[w].x);
        hi[0] = std::max(hi[0], Wells()[w].x);
        lo[1] = std::min(lo[1], Wells()[w].y);
        hi[1] = std::max(hi[1], Wells()[w].y);
    }
    // 100 wells give 10 by 10 cells. With no wells there is one empty cell of size 1, so queries
    // still work.
    columns_ = rows_ = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(n))), 1, 1024);
    x0_ = n > 0 ? lo[0] : 0;
    y0_ = n > 0 ? lo[1] : 0;
    width_ = hi[0] > lo[0] ? (hi[0] - lo[0]) / columns_ : 1.0;
    height_ = hi[1] > lo[1] ? (hi[1] - lo[1]) / rows_ : 1.0;
    std::vector<int32_t> counts(static_cast<size_t>(columns_) * rows_ + 1, 0);
    for (int32_t w = 0; w < n; ++w)
        ++counts[Row(Wells()[w].y) * columns_ + Column(Wells()[w].x) + 1];
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    // Taken before the filling below advances counts.
    start_ = counts;
    items_.assign(n, 0);
    // Filled in ascending order, so each cell lists its wells by number.
    for (int32_t w = 0; w < n; ++w)
        items_[counts[Row(Wells()[w].y) * columns_ + Column(Wells()[w].x)]++] = w;
    on_ = true;
}

void AMG_WellGrid::End()
{
    on_ = false;
    start_ = {};
    items_ = {};
    found_ = {};
}

int32_t AMG_WellGrid::Column(double x) const
{
    // Monotone, so a box's cells hold every well inside it.
    double c = std::floor((x - x0_) / width_);
    if (!(c >= 0))
        return 0;
    return static_cast<int32_t>(std::min(c, static_cast<double>(columns_ - 1)));
}

int32_t AMG_WellGrid::Row(double y) const
{
    double r = std::floor((y - y0_) / height_);
    if (!(r >= 0))
        return 0;
    return static_cast<int32_t>(std::min(r, static_cast<double>(rows_ - 1)));
}

// The result is found_ itself, so it holds until the next query or End. Wells numbered below from,
// and those whose value is not 0, are left out.
const std::vector<int32_t>& AMG_WellGrid::InBox(double x0, double y0, double x1, double y1, int32_t from)
{
    found_.clear();
    for (int32_t j = Row(y0); j <= Row(y1); ++j)
        for (int32_t i = Column(x0); i <= Column(x1); ++i)
            for (int32_t k = start_[j * columns_ + i]; k < start_[j * columns_ + i + 1]; ++k) {
                const int32_t w = items_[k];
                const AMG_InteriorPoint& well = Wells()[w];
                if (w >= from && well.value == 0.0 && well.x >= x0 && well.x <= x1 && well.y >= y0 && well.y <= y1)
                    found_.push_back(w);
            }
    // Wells come out cell by cell, ascending only within each; this puts the whole list in order.
    std::sort(found_.begin(), found_.end());
    return found_;
}
