// One drawing primitive as the model hands it to a back end: every value
// resolved, coordinates in the window's pixels, cut to the clip rectangle.
#pragma once

#include "RES.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ImageData;

struct DrawColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    bool transparent = false; // leaves the pixels as they are
    bool invert = false;      // inverts the pixels: drawing twice restores them
    bool operator==(const DrawColor&) const = default;
};

struct DrawPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const DrawPoint&) const = default;
};

enum : int32_t {
    DRAW_SHAPE_ERASE = 0,   // the box filled with the background colour
    DRAW_SHAPE_LINE = 1,    // points[0] to points[1]
    DRAW_SHAPE_RECT = 2,    // the box: outline with the pen, inside with the pattern
    DRAW_SHAPE_POLYGON = 3, // the points, with the polygon mode
    DRAW_SHAPE_ELLIPSE = 4, // inscribed in the box
    DRAW_SHAPE_ARC = 5,     // of the ellipse in the box, between the rays to arc[0..1] and arc[2..3]
    DRAW_SHAPE_IMAGE = 6,   // source part of the image stretched into the box, mirrored
    DRAW_SHAPE_TEXT = 7,    // text from points[0] (top left)
    DRAW_SHAPE_INVERT = 8,  // every pixel of the box inverted
};

// Polygon modes: outline closed, filled, open polyline, filled and outlined.
enum : int32_t {
    DRAW_POLY_FRAME = 0,
    DRAW_POLY_FILL = 1,
    DRAW_POLY_OPEN = 2,
    DRAW_POLY_FILL_FRAME = 3,
};

struct DrawCall {
    std::string call;         // the toolkit call that drew it, "DRAW_Line", ...
    RES_Obj widget = nullptr; // the widget it was drawn on (not owned; may be gone)
    std::string widgetName;
    int32_t shape = DRAW_SHAPE_ERASE;
    std::vector<DrawPoint> points;
    RES_Box box;
    int32_t mode = 0;
    int16_t arc[4] = {0, 0, 0, 0};
    RES_Box clip; // never empty: what a clip refuses is not drawn at all
    DrawColor fore;
    DrawColor back;
    // Pen width 0 is the thinnest line, one pixel wide; the empty pattern fills with the
    // background colour (nothing when that is transparent).
    int32_t penWidth = 1;
    bool patternEmpty = false;
    uint64_t pattern = ~0ull; // 8 rows of 8 bits, top row in the high byte; 1 fore, 0 back
    int16_t patternX = 0;     // pattern origin, in window pixels
    int16_t patternY = 0;
    std::string text;
    std::string fontName;
    int32_t fontSize = 12;
    std::shared_ptr<const ImageData> image;
    RES_Box source;
    int32_t mirror = 0; // IMAGE_MIRROR_ bits
};
