// Image pixels within the layer's size limits.
#include "ImageData.h"

bool ImageData::Resize(int32_t w, int32_t h)
{
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels)
        return false;
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h), 0);
    return true;
}
