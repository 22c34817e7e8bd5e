// A bucket grid over the interpolator's sorted samples: each cell lists the
// indices of its samples in ascending order, so a query can find the samples
// near a point without walking the whole band of the sorted array.
#pragma once

#include <cstdint>
#include <vector>

#include "ATaggedPoint.h"

class ASampleGrid {
public:
    void Build(const ATaggedPoint* samples, int32_t count);
    void Clear();
    bool IsUsable() const { return usable_; }
    // Number of cells the box [x0, x1] x [y0, y1] covers.
    int64_t CellsIn(double x0, double y0, double x1, double y1) const;
    // Appends the indices of every sample in the cells the box covers.
    void Collect(double x0, double y0, double x1, double y1, std::vector<int32_t>& out) const;

private:
    int32_t Column(double x) const;
    int32_t Row(double y) const;

    bool usable_ = false;
    double minX_ = 0;
    double minY_ = 0;
    double scaleX_ = 0;
    double scaleY_ = 0;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<int32_t> cellStart_;
    std::vector<int32_t> indices_;
};
