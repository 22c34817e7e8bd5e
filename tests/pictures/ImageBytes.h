#pragma once
// Image files for the tests: a 4 by 2 PNG, and BMP files of any size whose
// pixel (x, y), counted from the top left, is 0xXXYY00.

#include <cstddef>
#include <cstdint>
#include <vector>

inline const std::vector<uint8_t> kSmallPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xf0, 0xca, 0xea,
    0x34, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xc0,
    0x00, 0xc6, 0xff, 0x61, 0xe4, 0xff, 0x86, 0x86, 0x06, 0x20, 0x13, 0x00, 0x8a, 0x17, 0x0a, 0x78,
    0xc1, 0x5c, 0xab, 0xdb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

inline std::vector<uint8_t> Bmp(int32_t width, int32_t height)
{
    const int32_t row = (width * 3 + 3) / 4 * 4;
    const int32_t size = 54 + row * height;
    std::vector<uint8_t> b(size_t(size), 0);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Rows from the bottom; blue, green, red.
            const size_t at = 54 + size_t(height - 1 - y) * size_t(row) + size_t(x) * 3;
            b[at + 1] = uint8_t(y);
            b[at + 2] = uint8_t(x);
        }
    return b;
}
