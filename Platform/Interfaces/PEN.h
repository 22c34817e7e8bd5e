// Pens: shared resources with a width. Stock pens come by number and live as
// long as the layer.
#pragma once

#include "RES.h"

#include <cstdint>

// Stock pens 0 to 15: 0 draws no outline, 3 is 2 pixels wide, 5 is 3 pixels
// wide, every other one 1 pixel. Raises the layer's failure for another number.
RES_Obj PEN_LoadById(int32_t id);
// The solid pen of 1 pixel.
RES_Obj PEN_Solid();
int32_t PEN_GetWidth(RES_Obj pen);
