// Overviews: a small picture of a scroll area's whole total area.
#pragma once

#include "RES.h"

#include <cstdint>

// Links the overview with the area (null unlinks); the area answers it.
void SOVER_LinkSArea(RES_Obj overview, RES_Obj area);
RES_Obj SOVER_GetSArea(RES_Obj overview);
// A point of the area's total area to the overview's coordinates (scaled to
// the overview's box; the origin when no area is linked or it is empty).
void SOVER_Point32ToPoint(RES_Obj overview, int32_t x, int32_t y, int16_t* outX, int16_t* outY);
