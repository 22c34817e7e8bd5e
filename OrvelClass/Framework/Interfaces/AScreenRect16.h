#pragma once
// A rectangle in the toolkit's 16-bit coordinates.

#include <cstdint>

#include "AScreenPoint16.h"

struct AScreenRect16 {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    bool operator==(const AScreenRect16&) const = default;
};
