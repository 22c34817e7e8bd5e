/*
 * Sorts line segments into a uniform grid so that a search can look at a few cells. Build lists
 * each segment in every cell its bounding box touches, as one run per cell in cellItems_, with
 * cellStart_ giving where each run begins. The lower bounds tell a search that widens in rings how
 * near an unvisited cell can still be.
 */
#include "AMG_SpatialIndex.h"

#include <algorithm>
#include <cmath>

void AMG_SegmentGrid::Build(std::vector<Segment> segments)
{
    segments_ = std::move(segments);
    stamp_.assign(segments_.size(), 0u);
    query_ = 0;
    if (segments_.empty())
        return;
    double minX = segments_[0].x1, maxX = minX, minY = segments_[0].y1, maxY = minY;
    for (const Segment& s : segments_) {
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    double extent = std::max(maxX - minX, maxY - minY);
    // The cells per side follow the root of the segment count: 100 segments over an extent of 50
    // give side = 10 and cells of 5. The + 1 below makes that 11 columns, so the largest
    // coordinate has a cell too.
    int32_t side = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(segments_.size()))), 1, 512);
    cell_ = extent > 0 ? extent / side : 1.0;
    x0_ = minX;
    y0_ = minY;
    nx_ = std::clamp(static_cast<int32_t>((maxX - minX) / cell_) + 1, 1, 1024);
    ny_ = std::clamp(static_cast<int32_t>((maxY - minY) / cell_) + 1, 1, 1024);
    // Covers the rounding of the cell numbers and of the distances against the true geometry.
    double scale = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY), extent});
    margin_ = scale * 1e-9 + cell_ * 1e-9;
    std::vector<int32_t> counts(static_cast<size_t>(nx_) * ny_ + 1, 0);
    auto forCells = [&](const Segment& s, auto&& visit) {
        int32_t i0, j0, i1, j1;
        CellOf(std::min(s.x1, s.x2), std::min(s.y1, s.y2), &i0, &j0);
        CellOf(std::max(s.x1, s.x2), std::max(s.y1, s.y2), &i1, &j1);
        for (int32_t j = j0; j <= j1; ++j)
            for (int32_t i = i0; i <= i1; ++i)
                visit(j * nx_ + i);
    };
    for (const Segment& s : segments_)
        forCells(s, [&](int32_t cell) { ++counts[cell + 1]; });
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    // Saved before the filling below, which moves counts forward as write positions.
    cellStart_ = counts;
    cellItems_.assign(counts.back(), 0);
    for (size_t s = 0; s < segments_.size(); ++s)
        forCells(segments_[s], [&](int32_t cell) { cellItems_[counts[cell]++] = static_cast<int32_t>(s); });
}

void AMG_SegmentGrid::CellOf(double x, double y, int32_t* ci, int32_t* cj) const
{
    double fx = std::floor((x - x0_) / cell_);
    double fy = std::floor((y - y0_) / cell_);
    fx = fx >= 0 ? fx : 0.0; // also for a coordinate that is not a number
    fy = fy >= 0 ? fy : 0.0;
    *ci = static_cast<int32_t>(std::clamp(fx, 0.0, static_cast<double>(nx_ - 1)));
    *cj = static_cast<int32_t>(std::clamp(fy, 0.0, static_cast<double>(ny_ - 1)));
}

double AMG_SegmentGrid::CellLowerBound(double px, double py, int32_t ci, int32_t cj, int32_t r) const
{
    return RangeLowerBound(px, py, px, py, ci, cj, ci, cj, r);
}

// Sides with no grid cells left beyond the range drop out; -1 means none are left at all. With
// cells of 1 starting at 0, a point at x = 3.4 in cell 3 with r = 1 is 1.4 from the left limit 2
// and 1.6 from the right limit 5, so x gives 1.4.
double AMG_SegmentGrid::RangeLowerBound(double bx0, double by0, double bx1, double by1, int32_t i0, int32_t j0,
                                        int32_t i1, int32_t j1, int32_t r) const
{
    // Distance from the box to the nearest cell outside the visited range that is still in the grid.
    double bound = -1;
    auto side = [&](bool inside, double distance) {
        if (inside) {
            double d = std::max(distance, 0.0);
            bound = bound < 0 ? d : std::min(bound, d);
        }
    };
    side(i0 - r > 0, bx0 - (x0_ + (i0 - r) * cell_));
    side(i1 + r < nx_ - 1, x0_ + (i1 + r + 1) * cell_ - bx1);
    side(j0 - r > 0, by0 - (y0_ + (j0 - r) * cell_));
    side(j1 + r < ny_ - 1, y0_ + (j1 + r + 1) * cell_ - by1);
    if (bound < 0)
        return -1;
    return std::max(bound - margin_, 0.0);
}
