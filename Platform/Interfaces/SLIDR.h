// Sliders: a thumb position within a range (the "min" and "max" properties,
// 0 to 100 by default).
#pragma once

#include "RES.h"

#include <cstdint>

int32_t SLIDR_GetThumbPos(RES_Obj slider);
// Kept within the range.
void SLIDR_SetThumbPos(RES_Obj slider, int32_t position);
void SLIDR_SetRange(RES_Obj slider, int32_t minimum, int32_t maximum);
