#pragma once

#include "APictRectTracker.h"

// "Create Circle": the circle in the square of side 2r that has the press
// point as a corner and lies toward the release point, r half the smaller
// of the two distances along the axes.
class ACreateCircle : public APictRectTracker {
public:
    using APictRectTracker::APictRectTracker;

    APictObject* MakeObject(const APoint& p, const APoint& q) override;
    String GetName() override;
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override;
};
