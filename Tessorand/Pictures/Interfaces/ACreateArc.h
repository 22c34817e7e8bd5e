#pragma once

#include "APictRectTracker.h"

// "Create Arc": a quarter circle from the press point toward the release
// point, its radius the larger of the two distances along the axes.
class ACreateArc : public APictRectTracker {
public:
    using APictRectTracker::APictRectTracker;

    struct QuarterArc {
        APoint centre;
        double radius = 0;
        double start = 0;
        double end = 0;
    };
    static QuarterArc ComputeQuarterArc(const APoint& p, const APoint& q);

    APictObject* MakeObject(const APoint& p, const APoint& q) override;
    String GetName() override;
    // The quarter arc in segments of about 4 degrees.
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
};
