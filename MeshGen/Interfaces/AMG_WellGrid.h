// The fast mode's interior points in a grid: the wells whose place lies in a box, by number.
#pragma once

#include <cstdint>
#include <vector>

class AMG_WellGrid {
public:
    void Begin();
    void End();
    bool IsOn() const { return on_; }
    // The interior points without node at or above `from` inside the box, in ascending order.
    const std::vector<int32_t>& InBox(double x0, double y0, double x1, double y1, int32_t from = 0);

private:
    int32_t Column(double x) const;
    int32_t Row(double y) const;

    bool on_ = false;
    std::vector<int32_t> start_, items_, found_;
    double x0_ = 0, y0_ = 0, width_ = 1, height_ = 1;
    int32_t columns_ = 1, rows_ = 1;
};

extern AMG_WellGrid gAMG_WellGrid;
