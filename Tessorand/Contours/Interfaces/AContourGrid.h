// A bucket grid of the bounding rectangles of a family's contours, so that
// point and box queries test only the contours that can answer. Slots are the
// contours' positions in the family's array at the time of the build.
#pragma once

#include <cstdint>
#include <vector>

#include "ARect.h"
#include "YBlock.h"

class AContour;

class AContourGrid {
public:
    // With closedOnly, only the closed contours are entered.
    void Build(const YBlock<AContour*>& contours, bool closedOnly);
    void Clear();
    // The slots, ascending, of every entered contour whose cells meet the box.
    void Query(double x0, double y0, double x1, double y1, std::vector<int32_t>& out) const;

private:
    int32_t Column(double x) const;
    int32_t Row(double y) const;

    double minX_ = 0;
    double minY_ = 0;
    double scaleX_ = 0;
    double scaleY_ = 0;
    int32_t columns_ = 1;
    int32_t rows_ = 1;
    std::vector<std::vector<int32_t>> cells_;
    // Contours spanning many cells, or with coordinates that are not finite.
    std::vector<int32_t> wide_;
};
