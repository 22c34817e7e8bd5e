// Rectangular regions.
#include "RGN.h"

// Keeps one box per region, allocated by RGN_New and owned by the caller until RGN_Dispose. A box
// without positive width and height is stored as a default box.
struct DrawRegion {
    RES_Box bounds;
};

RGN_Obj RGN_New()
{
    return new DrawRegion;
}

void RGN_Dispose(RGN_Obj region)
{
    delete region;
}

void RGN_SetRect(RGN_Obj region, const RES_Box* box)
{
    region->bounds = *box;
    if (box->w <= 0 || box->h <= 0)
        region->bounds = RES_Box();
}

void RGN_QueryBounds(RGN_Obj region, RES_Box* box)
{
    *box = region->bounds;
}

bool RGN_IsEmpty(RGN_Obj region)
{
    return region->bounds.w <= 0 || region->bounds.h <= 0;
}
