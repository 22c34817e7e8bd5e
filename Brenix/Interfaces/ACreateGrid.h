#pragma once

#include <cstdint>

#include "ARectTracker.h"

class AGridLayer;

// Builds a new grid in the dragged rectangle with square cells of the largest
// power of ten not above its shorter side and gives it to the grid layer.
// Not undoable.
class ACreateGrid : public ARectTracker {
public:
    ACreateGrid(AGridLayer* view, const AScreenPoint& point);

    void Do() override;
    // Do with the tracked points given.
    void DoFrom(const AScreenPoint& start, const AScreenPoint& current);

    // The largest power of ten not above the length, as the double nearest it.
    static double PowerOfTenBelow(double length);
    // The estimate of the question rounded to the nearest thousand.
    static int64_t RoundedEstimate(int64_t estimate);

private:
    AGridLayer* fView;
};
