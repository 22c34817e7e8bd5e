#pragma once
// Minimum and maximum answer the first argument when the two are equal (and,
// for doubles, when they cannot be compared).

#include <cstdint>

inline double Min(double a, double b)
{
    return b < a ? b : a;
}

inline int16_t Min(int16_t a, int16_t b)
{
    return b < a ? b : a;
}

inline int32_t Min(int32_t a, int32_t b)
{
    return b < a ? b : a;
}

inline int16_t Max(int16_t a, int16_t b)
{
    return a < b ? b : a;
}

inline int32_t Max(int32_t a, int32_t b)
{
    return a < b ? b : a;
}

// The smallest number is its own absolute value, as in two's complement.
inline int32_t Abs(int32_t a)
{
    return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a;
}
