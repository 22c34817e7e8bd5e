// Regions: rectangular areas that drawing queries fill.
#pragma once

#include "RES.h"

struct DrawRegion;
using RGN_Obj = DrawRegion*;

RGN_Obj RGN_New();
void RGN_Dispose(RGN_Obj region);
void RGN_SetRect(RGN_Obj region, const RES_Box* box);
void RGN_QueryBounds(RGN_Obj region, RES_Box* box);
bool RGN_IsEmpty(RGN_Obj region);
