// Colours: shared resources of three 16-bit components. Stock colours come by
// number and live as long as the layer; the transparent colour leaves pixels
// alone and an inverting colour inverts them, so that a figure drawn twice in
// it restores the picture.
#pragma once

#include "RES.h"

#include <cstdint>

struct COLOR_Rgb {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

struct COLOR_Hsv {
    uint16_t hue = 0; // 0 to 65535 around the circle
    uint16_t saturation = 0;
    uint16_t value = 0;
};

// Stock colours 0 to 15: 0 black, 1 white, 2 the background (white), 3 the
// foreground (black), 4 light grey, then red, green, blue, cyan, magenta,
// yellow, dark grey, grey, dark red, dark green, dark blue. Raises the layer's
// failure for another number.
RES_Obj COLOR_LoadById(int32_t id);
RES_Obj COLOR_Transparent();
// The colour that inverts what it is drawn on (the same object for the same colour).
RES_Obj COLOR_Invert(RES_Obj color);
bool COLOR_IsTransparent(RES_Obj color);
bool COLOR_IsInverting(RES_Obj color);
void COLOR_QueryRgb(RES_Obj color, COLOR_Rgb* rgb);
void COLOR_SetRgb(RES_Obj color, const COLOR_Rgb* rgb);
void COLOR_QueryHsv(RES_Obj color, COLOR_Hsv* hsv);
void COLOR_SetHsv(RES_Obj color, const COLOR_Hsv* hsv);
