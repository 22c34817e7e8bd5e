// A screenshot's pixels, for the display tests that look at what the program drew.
#pragma once

#include "DisplayShell.h"

#include <cstdint>
#include <cstdio>
#include <string>

// A screenshot's pixels, read back as text from ImageMagick.
class Picture {
public:
    explicit Picture(const std::string& path)
    {
        std::string size = Shell("identify -format '%w %h' " + path + " 2>/dev/null").output;
        std::sscanf(size.c_str(), "%d %d", &width_, &height_);
        std::string bytes = Shell("convert " + path + " -depth 8 rgb:- 2>/dev/null").output;
        if (bytes.size() == size_t(width_) * size_t(height_) * 3)
            rgb_ = bytes;
    }
    bool Valid() const { return !rgb_.empty(); }
    // 0xRRGGBB; white outside.
    uint32_t At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgb_.empty())
            return 0xFFFFFF;
        size_t at = (size_t(y) * size_t(width_) + size_t(x)) * 3;
        return uint32_t(uint8_t(rgb_[at])) << 16 | uint32_t(uint8_t(rgb_[at + 1])) << 8 | uint8_t(rgb_[at + 2]);
    }
    bool Dark(int x, int y) const
    {
        uint32_t p = At(x, y);
        return ((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96;
    }
    // The pixels of the box that pass the test.
    template <typename Test>
    int Count(int x, int y, int w, int h, Test test) const
    {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                count += test(At(i, j)) ? 1 : 0;
        return count;
    }
    int DarkIn(int x, int y, int w, int h) const
    {
        return Count(x, y, w, h,
                     [](uint32_t p) { return ((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96; });
    }

private:
    int width_ = 0, height_ = 0;
    std::string rgb_;
};
