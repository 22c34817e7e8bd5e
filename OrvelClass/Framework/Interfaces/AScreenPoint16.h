#pragma once
// A point in the toolkit's 16-bit coordinates. Passed by value it travels as
// one 32-bit word, x in the low half and y in the high half.

#include <cstdint>

struct AScreenPoint16 {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const AScreenPoint16&) const = default;

    uint32_t Pack() const { return static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16); }
    static AScreenPoint16 Unpack(uint32_t word)
    {
        return AScreenPoint16{static_cast<int16_t>(word & 0xffff), static_cast<int16_t>(word >> 16)};
    }
};
