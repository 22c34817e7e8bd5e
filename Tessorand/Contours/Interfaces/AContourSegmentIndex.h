#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ARect.h"

class AContour;
class AContourFamily;

// The contours of a family by the cells of a hash grid that their points and
// segments, grown by the family's nearness, meet: a rectangle is met only by
// the contours with a point or a segment near it, however long the others are.
// A segment that spans many cells, and coordinates that are not finite, put
// their contour in a list that every query returns.
class AContourSegmentIndex {
public:
    explicit AContourSegmentIndex(const AContourFamily& family);

    // Every contour with a point or segment whose grown rectangle can meet the
    // rectangle, once each, in no particular order.
    void Query(const ARect& rect, std::vector<AContour*>& out);

private:
    void Add(AContour* contour, int32_t id);
    void AddBox(int32_t id, double x0, double y0, double x1, double y1);
    int64_t CellOf(double v) const;
    static uint64_t Key(int64_t column, int64_t row);

    double cell_ = 1;
    std::vector<AContour*> contours_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
    std::vector<int32_t> wide_;
    // The query that last returned each contour, so that it returns it once.
    std::vector<uint32_t> seen_;
    uint32_t query_ = 0;
};
