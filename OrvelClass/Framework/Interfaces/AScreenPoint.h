#pragma once
// A logical point of the visual tree.

#include <cstdint>

struct AScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const AScreenPoint&) const = default;
};
