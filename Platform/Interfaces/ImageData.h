// A decoded image: straight RGBA pixels, row by row from the top, and the
// scan flags a caller keeps with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ImageData {
public:
    // The largest image the layer decodes, per side and in pixels.
    static constexpr int32_t kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB
    int32_t scanFlags = 0;
    // A bitmap's opaque pixels take the fore colour it is drawn with (an icon's bits).
    bool bitmap = false;

    // False when the size is outside the limits (the image stays as it was).
    bool Resize(int32_t w, int32_t h);
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
