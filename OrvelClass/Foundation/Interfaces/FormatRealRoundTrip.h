#pragma once

#include <cstdint>

#include "String.h"

// The text of `value` in "%g" form at the smallest precision from 6 up to 17 that reads
// back as the same double, in the C locale whatever the process's locale. Infinities
// and NaNs come out as "%g" writes them. For numbers that the program reads back.
String FormatRealRoundTrip(double value);
// The same text written into the buffer, without allocating; answers its length.
int32_t FormatRealRoundTrip(double value, char (&text)[64]);
