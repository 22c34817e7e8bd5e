// Uniform grids that let the fast mode skip far geometry with the same results as the full loops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Segments by the cells their boxes overlap; answers minima of per-segment distances near a point.
class AMG_SegmentGrid {
public:
    struct Segment {
        double x1, y1, x2, y2;
        int32_t a; // caller's numbers of the segment
        int32_t b;
    };

    void Build(std::vector<Segment> segments);
    bool IsEmpty() const { return segments_.empty(); }
    const std::vector<Segment>& Segments() const { return segments_; }
    // The least value of distance(segment) over all segments, where distance answers a value not
    // below the segment box's distance from (px, py), or a negative value to skip the segment.
    // Cells are visited ring by ring until no unvisited segment can be nearer.
    // With squared set, distance answers squared distances.
    template <typename Distance>
    double Minimum(double px, double py, double start, Distance distance, bool squared = false);

    // The grid cell of a point, clamped into the grid.
    void CellOf(double x, double y, int32_t* ci, int32_t* cj) const;
    // A lower bound of the distance from P to any segment outside the square of radius r
    // around cell (ci, cj); -1 when that square covers the grid.
    double CellLowerBound(double px, double py, int32_t ci, int32_t cj, int32_t r) const;
    // Calls visit(segment number) for each segment listed in the cells at ring distance r.
    template <typename Visit>
    void VisitRing(int32_t ci, int32_t cj, int32_t r, Visit visit) const
    {
        VisitRing(ci, cj, ci, cj, r, visit);
    }
    // The same around the cell range [i0, i1] x [j0, j1].
    template <typename Visit>
    void VisitRing(int32_t i0, int32_t j0, int32_t i1, int32_t j1, int32_t r, Visit visit) const;
    // A lower bound of the distance from any point of the box (x0, y0)-(x1, y1), whose cells are
    // [i0, i1] x [j0, j1], to any segment outside that range grown by r; -1 when it covers the grid.
    double RangeLowerBound(double x0, double y0, double x1, double y1, int32_t i0, int32_t j0, int32_t i1, int32_t j1,
                           int32_t r) const;

private:
    std::vector<Segment> segments_;
    std::vector<int32_t> cellStart_;
    std::vector<int32_t> cellItems_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    double x0_ = 0, y0_ = 0, cell_ = 1, margin_ = 0;
    int32_t nx_ = 1, ny_ = 1;
};

template <typename Distance>
double AMG_SegmentGrid::Minimum(double px, double py, double start, Distance distance, bool squared)
{
    double best = start;
    if (segments_.empty())
        return best;
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        query_ = 1;
    }
    int32_t ci = 0, cj = 0;
    CellOf(px, py, &ci, &cj);
    for (int32_t r = 0;; ++r) {
        VisitRing(ci, cj, r, [&](int32_t s) {
            if (stamp_[s] == query_)
                return;
            stamp_[s] = query_;
            double d = distance(segments_[s]);
            if (d >= 0 && d < best)
                best = d;
        });
        double bound = CellLowerBound(px, py, ci, cj, r);
        if (bound < 0 || (squared ? bound * bound : bound) > best)
            return best;
    }
}

template <typename Visit>
void AMG_SegmentGrid::VisitRing(int32_t i0, int32_t j0, int32_t i1, int32_t j1, int32_t r, Visit visit) const
{
    for (int32_t j = std::max(j0 - r, 0); j <= std::min(j1 + r, ny_ - 1); ++j) {
        bool edgeRow = j == j0 - r || j == j1 + r;
        int32_t step = (edgeRow || r == 0) ? 1 : (i1 - i0) + 2 * r;
        for (int32_t i = i0 - r; i <= i1 + r; i += step) {
            if (i < 0 || i >= nx_)
                continue;
            int32_t cell = j * nx_ + i;
            for (int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
                visit(cellItems_[k]);
        }
    }
}
