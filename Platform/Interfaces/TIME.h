// Time values on the millisecond clock of the installed back end.
#pragma once

#include <cstdint>

// A point in time or a duration, in milliseconds of the layer's clock.
struct TIME_Val {
    int64_t millis = 0;
};

void TIME_QueryCurVal(TIME_Val* now);
void TIME_MillisecsToVal(int64_t millis, TIME_Val* out);
// value += addend.
void TIME_ValAdd(TIME_Val* value, const TIME_Val* addend);
// 1 when a is later than b, 0 when equal, -1 when earlier.
int32_t TIME_ValCmp(const TIME_Val* a, const TIME_Val* b);
// Milliseconds since the clock's origin (wraps after about 49 days).
uint32_t TIME_GetCurMillisecs();
