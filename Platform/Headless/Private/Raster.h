// The pixels of a headless canvas (0xRRGGBB, white at first). Each call sets
// every pixel of its figure once, so a figure drawn twice in an inverting
// colour leaves the raster as it was.
#pragma once

#include "DrawCall.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Raster {
public:
    // A larger window keeps pixels for this much of it only.
    static constexpr int32_t kMaxSide = 8192;

    Raster() = default;
    Raster(int32_t width, int32_t height);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // White outside the raster.
    uint32_t Pixel(int32_t x, int32_t y) const;
    // Keeps what fits of the old pixels at the top left.
    void Resize(int32_t width, int32_t height);
    void Apply(const DrawCall& call);
    // The lines from ends[2i] to ends[2i + 1] in the prototype's context, as Apply paints each.
    void ApplyLines(const DrawCall& prototype, const DrawPoint* ends, size_t count);
    // The raster as a binary PPM file.
    bool WritePpm(const std::string& path) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};
