// Primitives with fl_ calls. Inverting colours draw with the X server's
// invert function, so that drawing twice restores the pixels.
#include "FltkPainter.h"

#include "IMAGE.h"
#include "ImageData.h"

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace {

// The X drawing function; a printer page has none and draws plainly.
void SetFunction(int function)
{
    if (Fl_Surface_Device::surface() == Fl_Display_Device::display_device() && fl_gc)
        XSetFunction(fl_display, fl_gc, function);
}

// Sets the colour; false when it leaves the pixels alone.
bool UseColor(const DrawColor& color)
{
    if (color.transparent)
        return false;
    if (color.invert) {
        SetFunction(GXinvert);
        return true;
    }
    SetFunction(GXcopy);
    fl_color(static_cast<uchar>(color.red >> 8), static_cast<uchar>(color.green >> 8),
             static_cast<uchar>(color.blue >> 8));
    return true;
}

// The fill of a pattern: mostly set bits fill with the fore colour.
const DrawColor& FillColor(const DrawCall& call)
{
    int bits = __builtin_popcountll(call.pattern);
    return bits >= 32 ? call.fore : call.back;
}

void Outline(const DrawCall& call)
{
    if (call.penWidth > 0 && UseColor(call.fore))
        fl_line_style(FL_SOLID, call.penWidth);
}

void Rect(const DrawCall& call)
{
    const RES_Box& b = call.box;
    if (!call.patternEmpty && UseColor(FillColor(call)))
        fl_rectf(b.x, b.y, b.w, b.h);
    if (call.penWidth > 0 && UseColor(call.fore)) {
        fl_line_style(FL_SOLID, call.penWidth);
        fl_rect(b.x, b.y, b.w, b.h);
    }
}

void Polygon(const DrawCall& call)
{
    bool fill = call.mode == DRAW_POLY_FILL || call.mode == DRAW_POLY_FILL_FRAME;
    bool frame = call.mode != DRAW_POLY_FILL;
    if (fill && UseColor(FillColor(call))) {
        fl_begin_complex_polygon();
        for (const DrawPoint& p : call.points)
            fl_vertex(p.x, p.y);
        fl_end_complex_polygon();
    }
    if (!frame || call.penWidth <= 0 || !UseColor(call.fore))
        return;
    fl_line_style(FL_SOLID, call.penWidth);
    if (call.mode == DRAW_POLY_OPEN)
        fl_begin_line();
    else
        fl_begin_loop();
    for (const DrawPoint& p : call.points)
        fl_vertex(p.x, p.y);
    if (call.mode == DRAW_POLY_OPEN)
        fl_end_line();
    else
        fl_end_loop();
}

// The angle in degrees, counter-clockwise from 3 o'clock, of a point seen from the box's centre.
double AngleOf(const RES_Box& b, int16_t x, int16_t y)
{
    double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
    return std::atan2(cy - y, x - cx) * 180.0 / M_PI;
}

void Ellipse(const DrawCall& call, bool arc)
{
    const RES_Box& b = call.box;
    double from = 0, to = 360;
    if (arc) {
        from = AngleOf(b, call.arc[0], call.arc[1]);
        to = AngleOf(b, call.arc[2], call.arc[3]);
        if (to < from)
            to += 360;
    }
    if (!arc && !call.patternEmpty && UseColor(FillColor(call)))
        fl_pie(b.x, b.y, b.w, b.h, from, to);
    if (call.penWidth > 0 && UseColor(call.fore)) {
        fl_line_style(FL_SOLID, call.penWidth);
        fl_arc(b.x, b.y, b.w, b.h, from, to);
    }
}

void Image(const DrawCall& call)
{
    const ImageData& image = *call.image;
    const RES_Box& s = call.source;
    const RES_Box& b = call.box;
    if (b.w <= 0 || b.h <= 0 || s.w <= 0 || s.h <= 0)
        return;
    std::vector<uchar> rgb(size_t(b.w) * size_t(b.h) * 3);
    for (int y = 0; y < b.h; ++y) {
        int sy = s.y + y * s.h / b.h;
        if (call.mirror & IMAGE_MIRROR_Y)
            sy = s.y + s.h - 1 - y * s.h / b.h;
        for (int x = 0; x < b.w; ++x) {
            int sx = s.x + x * s.w / b.w;
            if (call.mirror & IMAGE_MIRROR_X)
                sx = s.x + s.w - 1 - x * s.w / b.w;
            uint32_t pixel =
                (sx >= 0 && sy >= 0 && sx < image.width && sy < image.height) ? image.At(sx, sy) : 0xFFFFFFFF;
            uchar* out = &rgb[(size_t(y) * size_t(b.w) + size_t(x)) * 3];
            out[0] = uchar(pixel >> 16);
            out[1] = uchar(pixel >> 8);
            out[2] = uchar(pixel);
        }
    }
    SetFunction(GXcopy);
    fl_draw_image(rgb.data(), b.x, b.y, b.w, b.h, 3);
}

void Text(const DrawCall& call)
{
    if (call.text.empty() || !UseColor(call.fore))
        return;
    FLTK_SelectFont(call.fontName, call.fontSize);
    DrawPoint at = call.points.empty() ? DrawPoint{call.box.x, call.box.y} : call.points.front();
    fl_draw(call.text.c_str(), static_cast<int>(call.text.size()), at.x, at.y + fl_height() - fl_descent());
}

} // namespace

void FLTK_SelectFont(const std::string& font, int32_t size)
{
    std::string lower = font;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    Fl_Font face = FL_HELVETICA;
    if (lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos)
        face = FL_COURIER;
    else if (lower.find("times") != std::string::npos || lower.find("serif") != std::string::npos)
        face = FL_TIMES;
    if (lower.find("bold") != std::string::npos)
        face += FL_BOLD;
    fl_font(face, size < 1 ? 12 : size);
}

void FLTK_Paint(const DrawCall& call)
{
    const RES_Box& clip = call.clip;
    fl_push_clip(clip.x, clip.y, clip.w, clip.h);
    switch (call.shape) {
    case DRAW_SHAPE_ERASE:
        if (UseColor(call.back))
            fl_rectf(call.box.x, call.box.y, call.box.w, call.box.h);
        break;
    case DRAW_SHAPE_LINE:
        if (call.points.size() == 2 && call.penWidth > 0 && UseColor(call.fore)) {
            Outline(call);
            fl_line(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y);
        }
        break;
    case DRAW_SHAPE_RECT:
        Rect(call);
        break;
    case DRAW_SHAPE_POLYGON:
        if (!call.points.empty())
            Polygon(call);
        break;
    case DRAW_SHAPE_ELLIPSE:
        Ellipse(call, false);
        break;
    case DRAW_SHAPE_ARC:
        Ellipse(call, true);
        break;
    case DRAW_SHAPE_IMAGE:
        if (call.image)
            Image(call);
        break;
    case DRAW_SHAPE_TEXT:
        Text(call);
        break;
    case DRAW_SHAPE_INVERT:
        SetFunction(GXinvert);
        fl_rectf(call.box.x, call.box.y, call.box.w, call.box.h);
        break;
    default:
        break;
    }
    SetFunction(GXcopy);
    fl_line_style(0);
    fl_pop_clip();
}
