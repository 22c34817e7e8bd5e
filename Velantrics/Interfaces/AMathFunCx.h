#pragma once

#include "AStringMapFunCx.h"

// The general functions every expression may use: arithmetic, trigonometry,
// If, Index, Interpolate and the coordinates of the evaluation point.
class AMathFunCx : public AStringMapFunCx {
public:
    AMathFunCx();

    // Depth of the stack of evaluation modes saved by Interpolate calls in progress.
    static int32_t SavedModeCount();

    // The functions a compiled expression computes in place of calling them; the flat program
    // numbers its operations for them by these values.
    enum Builtin : int32_t {
        kNotBuiltin = 0,
        kAbs,
        kPower,
        kSqrt,
        kExp,
        kLog,
        kLog10,
        kSin,
        kCos,
        kTan,
        kATan,
        kSinH,
        kCosH,
        kTanH,
        kIf,
        kX,
        kY,
        // One past the last.
        kBuiltinEnd
    };
    // Which of them the callback is when called with count arguments, or kNotBuiltin.
    static Builtin BuiltinOf(AEvaluationCallback callback, int32_t count);
};
