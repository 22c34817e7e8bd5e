#pragma once

#include <cstdint>

class AEvalContext;
class AExpression;
class ALayer;
class APointList;

// What the block aggregates ask of a contour layer, whose kind this library
// cannot see: a total over the layer's contours in a block. A library that
// sees contours installs the answer; without one no layer holds contours.
class ABlockContourTotals {
public:
    enum Total : int32_t { kCount, kSum, kWeightedSum };
    // Bits of the kind filter.
    static constexpr int32_t kOnePoint = 1;
    static constexpr int32_t kOpen = 2;
    static constexpr int32_t kClosed = 4;

    virtual ~ABlockContourTotals() = default;

    // Over the layer's contours of a kind in the filter that cross, touch or lie
    // inside the block (a closed five-point rectangle), in family order: their
    // number, the sum of the parameter's values, or that sum with each line's
    // value weighted by its length inside the block. A value is the contour's
    // override, else the parameter computed in a copy of the caller's context
    // for that contour. False when the layer holds no contours; a failed value
    // raises.
    virtual bool Compute(ALayer& layer, const APointList& block, int32_t filter, Total total, AExpression* parameter,
                         const AEvalContext& caller, double* result) = 0;

    // The installed totals, or null.
    static ABlockContourTotals* Installed();
    static void Install(ABlockContourTotals* totals);
};
