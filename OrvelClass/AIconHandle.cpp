/*
 * Measures the handle's toolkit object and places a rectangle of that size around a given point.
 */
#include "AIconHandle.h"

void AIconHandle::QuerySize(int16_t* width, int16_t* height) const
{
    RES_Box box;
    if (GetObject())
        RES_QueryBox(GetObject(), &box);
    *width = box.w;
    *height = box.h;
}

AScreenPoint16 AIconHandle::GetSize() const
{
    AScreenPoint16 size;
    QuerySize(&size.x, &size.y);
    return size;
}

void AIconHandle::PlaceAt(AScreenRect16* rect, AScreenPoint16 point, int32_t alignment) const
{
    int16_t w = 0;
    int16_t h = 0;
    QuerySize(&w, &h);
    int16_t x = point.x;
    int16_t y = point.y;
    // The low four bits align horizontally, the next four vertically; other values keep the point
    // as left or top edge. A 10 by 20 icon at (100, 100) with alignment 68 (64 + 4) is centred at
    // x 95, y 90.
    switch (alignment & 0x0f) {
    case 2: x = static_cast<int16_t>(point.x - w); break;
    case 4: x = static_cast<int16_t>(point.x - w / 2); break;
    default: break;
    }
    switch (alignment & 0xf0) {
    case 32:
    case 128: y = static_cast<int16_t>(point.y - h); break;
    case 64: y = static_cast<int16_t>(point.y - h / 2); break;
    default: break;
    }
    *rect = AScreenRect16{x, y, w, h};
}
