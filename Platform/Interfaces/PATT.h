// Fill patterns: shared resources of 8 by 8 bits (1 the foreground, 0 the
// background). The empty pattern fills nothing.
#pragma once

#include "RES.h"

#include <cstdint>

RES_Obj PATT_Empty();
// Stock patterns: 0 solid, 1 half grey, 2 quarter grey, 3 diagonal lines,
// 4 a cross hatch. Raises the layer's failure for another number.
RES_Obj PATT_LoadById(int32_t id);
bool PATT_IsEmpty(RES_Obj pattern);
// The bits, the top row in the high byte.
uint64_t PATT_GetBits(RES_Obj pattern);
