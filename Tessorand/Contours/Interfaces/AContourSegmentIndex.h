#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ARect.h"

class AContour;
class AContourFamily;

// The contours of a family by the cells of a hash grid that their points and
// segments, grown by the family's nearness and a segment by its own tolerance,
// meet: a rectangle is met only by the contours with a point or a segment near
// it, however long the others are.
// A segment that spans many cells, and coordinates that are not finite, put
// their contour in a list that every query returns.
class AContourSegmentIndex {
public:
    explicit AContourSegmentIndex(const AContourFamily& family);
    // The listed contours only; a query's ids are their places in the list. With segments,
    // the index also keeps each segment for QuerySegments.
    explicit AContourSegmentIndex(std::vector<AContour*> contours, bool segments = false);

    // Every contour with a point or segment whose grown rectangle can meet the
    // rectangle, once each, in no particular order.
    void Query(const ARect& rect, std::vector<AContour*>& out);
    void QueryIds(const ARect& rect, std::vector<int32_t>& out);
    // Every segment whose grown rectangle can meet the rectangle, as the id of its contour and
    // the index of its end vertex (0 for a contour of one vertex), some more than once; true
    // when the rectangle covered every filled cell, so that every segment was visited.
    template <class F>
    bool QuerySegments(const ARect& rect, F&& visit) const;
    // The side of the grid's cells: about one point a cell.
    double CellSize() const { return cell_; }

private:
    void Build();
    template <class Take>
    void Visit(const ARect& rect, Take&& take);
    void Add(AContour* contour, int32_t id);
    void AddBox(int32_t id, int32_t vertex, double x0, double y0, double x1, double y1, double rx, double ry);
    bool Cells(const ARect& rect, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1, size_t filled) const;
    int64_t CellOf(double v) const;
    static uint64_t Key(int64_t column, int64_t row);

    double cell_ = 1;
    std::vector<AContour*> contours_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    std::vector<int32_t> wide_;
    // With segments: the contour's id in the high half, the end vertex in the low one.
    bool segments_ = false;
    std::unordered_map<uint64_t, std::vector<uint64_t>> segmentCells_;
    std::vector<uint64_t> wideSegments_;
    // The query that last returned each contour, so that it returns it once.
    std::vector<uint32_t> seen_;
    uint32_t query_ = 0;
};

template <class F>
bool AContourSegmentIndex::QuerySegments(const ARect& rect, F&& visit) const
{
    auto take = [&](uint64_t entry) { visit(int32_t(entry >> 32), int32_t(entry & 0xffffffffu)); };
    for (uint64_t entry : wideSegments_)
        take(entry);
    int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!Cells(rect, c0, c1, r0, r1, segmentCells_.size())) {
        for (const auto& cell : segmentCells_)
            for (uint64_t entry : cell.second)
                take(entry);
        return true;
    }
    for (int64_t c = c0; c <= c1; ++c)
        for (int64_t r = r0; r <= r1; ++r)
            if (auto found = segmentCells_.find(Key(c, r)); found != segmentCells_.end())
                for (uint64_t entry : found->second)
                    take(entry);
    return false;
}
