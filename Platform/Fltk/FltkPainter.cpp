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
#include <functional>
#include <vector>

namespace {

// Whether fl_ calls draw with X on the display (a printer page has no X drawable).
bool OnDisplay()
{
    return Fl_Surface_Device::surface() == Fl_Display_Device::display_device() && fl_gc;
}

// The X drawing function; a printer page has none and draws plainly.
void SetFunction(int function)
{
    if (OnDisplay())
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

// The pattern as an X bitmap, whose bytes hold the leftmost pixel in bit 0; inverted, the
// bits that take the background.
Pixmap Stipple(uint64_t pattern, bool inverted)
{
    char bits[8];
    for (int row = 0; row < 8; ++row) {
        uint8_t byte = uint8_t(pattern >> ((7 - row) * 8));
        if (inverted)
            byte = uint8_t(~byte);
        uint8_t reversed = 0;
        for (int col = 0; col < 8; ++col)
            if ((byte >> (7 - col)) & 1)
                reversed = uint8_t(reversed | (1 << col));
        bits[row] = char(reversed);
    }
    return XCreateBitmapFromData(fl_display, fl_window, bits, 8, 8);
}

// The width X draws the pen with: pen 0 is X's thinnest line, one pixel wide.
int LineWidth(const DrawCall& call)
{
    return std::max(call.penWidth, 0);
}

// Fills through the pattern: the background on its clear bits, then the foreground on its
// set bits, each as an X stipple anchored at the pattern origin. Where X is not drawing,
// mostly set bits fill with the fore colour. The empty pattern fills with the background.
void Patterned(const DrawCall& call, const std::function<void()>& fill)
{
    if (call.patternEmpty) {
        if (UseColor(call.back))
            fill();
        return;
    }
    if (call.pattern == ~0ull || call.pattern == 0 || !OnDisplay()) {
        int bits = __builtin_popcountll(call.pattern);
        if (UseColor(bits >= 32 ? call.fore : call.back))
            fill();
        return;
    }
    for (bool back : {true, false}) {
        if (!UseColor(back ? call.back : call.fore))
            continue;
        Pixmap stipple = Stipple(call.pattern, back);
        XSetStipple(fl_display, fl_gc, stipple);
        XSetTSOrigin(fl_display, fl_gc, call.patternX, call.patternY);
        XSetFillStyle(fl_display, fl_gc, FillStippled);
        fill();
        XSetFillStyle(fl_display, fl_gc, FillSolid);
        XSetTSOrigin(fl_display, fl_gc, 0, 0);
        XFreePixmap(fl_display, stipple);
    }
}

void Rect(const DrawCall& call)
{
    const RES_Box& b = call.box;
    // A one-pixel outline covers the box's edge: the fill stays inside it, so that every
    // pixel is drawn once and an inverting outline over an inverting fill inverts it once.
    if (call.fore.transparent || LineWidth(call) > 1)
        Patterned(call, [&] { fl_rectf(b.x, b.y, b.w, b.h); });
    else if (b.w > 2 && b.h > 2)
        Patterned(call, [&] { fl_rectf(b.x + 1, b.y + 1, b.w - 2, b.h - 2); });
    if (UseColor(call.fore)) {
        fl_line_style(FL_SOLID, LineWidth(call));
        fl_rect(b.x, b.y, b.w, b.h);
    }
}

void Polygon(const DrawCall& call)
{
    bool fill = call.mode == DRAW_POLY_FILL || call.mode == DRAW_POLY_FILL_FRAME;
    bool frame = call.mode != DRAW_POLY_FILL;
    if (fill)
        Patterned(call, [&] {
            fl_begin_complex_polygon();
            for (const DrawPoint& p : call.points)
                fl_vertex(p.x, p.y);
            fl_end_complex_polygon();
        });
    if (!frame || !UseColor(call.fore))
        return;
    fl_line_style(FL_SOLID, LineWidth(call));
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
    if (!arc)
        Patterned(call, [&] { fl_pie(b.x, b.y, b.w, b.h, from, to); });
    if (UseColor(call.fore)) {
        fl_line_style(FL_SOLID, LineWidth(call));
        fl_arc(b.x, b.y, b.w, b.h, from, to);
    }
}

// Draws one row's run of opaque pixels: their colours (a bitmap's the fore colour), or
// inverted for an inverting fore colour.
void ImageRun(const DrawCall& call, const uchar* rgb, int x, int y, int length)
{
    if (call.fore.invert) {
        SetFunction(GXinvert);
        fl_rectf(x, y, length, 1);
        return;
    }
    if (call.image->bitmap) {
        if (UseColor(call.fore))
            fl_rectf(x, y, length, 1);
        return;
    }
    SetFunction(GXcopy);
    fl_draw_image(rgb, x, y, length, 1, 3);
}

// The source part stretched into the box; pixels under half opacity (an icon's mask) and
// outside the image leave the window as it is.
void Image(const DrawCall& call)
{
    const ImageData& image = *call.image;
    const RES_Box& s = call.source;
    const RES_Box& b = call.box;
    if (b.w <= 0 || b.h <= 0 || s.w <= 0 || s.h <= 0)
        return;
    std::vector<uchar> rgb(size_t(b.w) * 3);
    std::vector<bool> opaque(size_t(b.w));
    for (int y = 0; y < b.h; ++y) {
        int sy = y * s.h / b.h;
        if (call.mirror & IMAGE_MIRROR_Y)
            sy = s.h - 1 - sy;
        sy += s.y;
        for (int x = 0; x < b.w; ++x) {
            int sx = x * s.w / b.w;
            if (call.mirror & IMAGE_MIRROR_X)
                sx = s.w - 1 - sx;
            sx += s.x;
            bool inside = sx >= 0 && sy >= 0 && sx < image.width && sy < image.height;
            uint32_t pixel = inside ? image.At(sx, sy) : 0;
            opaque[size_t(x)] = (pixel >> 24) >= 128;
            uchar* out = &rgb[size_t(x) * 3];
            out[0] = uchar(pixel >> 16);
            out[1] = uchar(pixel >> 8);
            out[2] = uchar(pixel);
        }
        for (int x = 0; x < b.w;) {
            int end = x;
            while (end < b.w && opaque[size_t(end)] == opaque[size_t(x)])
                ++end;
            if (opaque[size_t(x)])
                ImageRun(call, &rgb[size_t(x) * 3], b.x + x, b.y + y, end - x);
            x = end;
        }
    }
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
        if (call.points.size() == 2 && UseColor(call.fore)) {
            fl_line_style(FL_SOLID, LineWidth(call));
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
