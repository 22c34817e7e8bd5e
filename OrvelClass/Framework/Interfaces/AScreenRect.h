#pragma once
// A logical rectangle of the visual tree: origin and size.

#include <cstdint>

struct AScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const AScreenRect&) const = default;
};
