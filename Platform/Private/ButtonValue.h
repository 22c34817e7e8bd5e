// A button's value keeps its selection state in the low 16 bits; the high
// bits are the caller's and survive selecting and unselecting.
#pragma once

#include <cstdint>

inline int32_t ButtonValueSelected(int32_t value)
{
    return static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFF0000u) | 1u);
}

inline int32_t ButtonValueUnselected(int32_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFF0000u);
}

inline bool ButtonValueIsSelected(int32_t value)
{
    return (value & 0xFFFF) != 0;
}
