// A hash grid of contours by bounding rectangle that follows additions and
// removals, for the family's incremental nesting and its point queries.
// Contours spanning many cells, or with coordinates that are not finite, are
// kept in one list that every query returns.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ARect.h"

class AContour;

class AContourIndex {
public:
    // Empties the index and picks a cell size for these contours.
    void Reset(const std::vector<AContour*>& contours);
    void Insert(AContour* contour);
    void Remove(AContour* contour);
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // Every contour whose cells meet the box, once each, in no particular order.
    void Query(double x0, double y0, double x1, double y1, std::vector<AContour*>& out) const;

private:
    struct Entry {
        int32_t c0, r0, c1, r1;
        bool wide;
    };
    int32_t CellOf(double v) const;
    static uint64_t Key(int32_t column, int32_t row);

    double cell_ = 1;
    std::unordered_map<uint64_t, std::vector<AContour*>> cells_;
    std::unordered_map<AContour*, Entry> entries_;
    std::vector<AContour*> wide_;
};
