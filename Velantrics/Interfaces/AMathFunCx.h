#pragma once

#include "AStringMapFunCx.h"

// The general functions every expression may use: arithmetic, trigonometry,
// If, Index, Interpolate and the coordinates of the evaluation point.
class AMathFunCx : public AStringMapFunCx {
public:
    AMathFunCx();

    // Depth of the stack of evaluation modes saved by Interpolate calls in progress.
    static int32_t SavedModeCount();
};
