/*
 * Draws a ruler strip, horizontal or vertical, along the edge of its owner's toolkit widget. Draw
 * asks the scale which world range is visible, ChooseUnitsPerDivision picks a round step for it,
 * and each step becomes one labelled tick with smaller ticks after it. Labels are drawn as icons,
 * character by character, from glyph tables that all rulers share and that are loaded once at
 * start-up. Without an owner widget or a scale nothing is drawn.
 */
#include "ARuler.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "AColorHandle.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "AInterfaceObject.h"
#include "APenHandle.h"
#include "ARulerScale.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "COLOR.h"
#include "DRAW.h"
#include "PEN.h"
#include "RLIB.h"

namespace {

constexpr int32_t kGlyphCount = 255;
constexpr int32_t kMinimumSpacing = 70;
constexpr int32_t kMajorTick = 6;
constexpr int32_t kMinorTick = 3;
constexpr int32_t kMarkerTick = 10;
// Glyphs stand 6 pixels apart; a horizontal label starts 2 pixels right of its tick.
constexpr int64_t kGlyphAdvance = 6;
constexpr int64_t kLabelGap = 2;

// Shared by every ruler; filled at start-up.
AStaticHandle<AIconHandle> gUpright[kGlyphCount];
// The same characters turned for vertical rulers; both tables are indexed by character code.
AStaticHandle<AIconHandle> gRotated[kGlyphCount];
AStaticHandle<AFontHandle> gUnitsFont;

void LoadRulerGlyphs()
{
    ARuler::LoadGlyphs();
}

AStartupRegistrar gLoadRulerGlyphs(LoadRulerGlyphs);

RES_Obj GlyphFor(bool rotated, char c)
{
    // A plain char may be negative, so it is made unsigned before it serves as an index. Code 255
    // lies just past the tables and gets no icon.
    auto code = static_cast<unsigned char>(c);
    if (code >= kGlyphCount)
        return nullptr;
    return (rotated ? gRotated : gUpright)[code].Object();
}

std::string Label(double value)
{
    char text[32];
    int n = std::snprintf(text, sizeof text, "%.2f", value);
    if (n < 0)
        return std::string();
    // The returned length leaves out the closing zero, so at most 31 characters fit. A value such
    // as 1e30 needs 34 and is printed again into a string of the right size.
    if (static_cast<size_t>(n) < sizeof text)
        return std::string(text, static_cast<size_t>(n));
    std::string longer(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(longer.data(), longer.size(), "%.2f", value);
    // Drops the extra place that was needed for the closing zero.
    longer.resize(static_cast<size_t>(n));
    return longer;
}

int16_t To16(int64_t value)
{
    // Positions are added up in 64 bits and narrowed only here, so the sums themselves cannot
    // overflow.
    return static_cast<int16_t>(value);
}

} // namespace

ARuler::ARuler(AInterfaceObject* owner, int32_t orientation) : orientation(orientation), owner(owner) {}

void ARuler::LoadGlyphs()
{
    // Without the module the tables stay as they are, and the rest of the ruler can still draw its
    // ticks.
    if (!RLIB_HasModule("Zoom"))
        return;
    // Each character starts as a space and the listed ones are then replaced, so this loop must
    // come first. A character that has no glyph of its own shows as a gap.
    for (int32_t i = 0; i < kGlyphCount; ++i) {
        LoadStaticHandle(gUpright[i], "Zoom", "NumberSpace");
        LoadStaticHandle(gRotated[i], "Zoom", "RotNumberSpace");
    }
    const struct {
        char c;
        const char* upright;
        const char* rotated;
    } glyphs[] = {
        {'0', "Number0", "RotNumber0"},       {'1', "Number1", "RotNumber1"},
        {'2', "Number2", "RotNumber2"},       {'3', "Number3", "RotNumber3"},
        {'4', "Number4", "RotNumber4"},       {'5', "Number5", "RotNumber5"},
        {'6', "Number6", "RotNumber6"},       {'7', "Number7", "RotNumber7"},
        {'8', "Number8", "RotNumber8"},       {'9', "Number9", "RotNumber9"},
        {'E', "NumberExp", "RotNumberExp"},   {'e', "NumberExp", "RotNumberExp"},
        {'.', "NumberDot", "RotNumberDot"},   {'-', "NumberMinus", "RotNumberMinus"},
        {'+', "NumberPlus", "RotNumberPlus"},
    };
    for (const auto& glyph : glyphs) {
        LoadStaticHandle(gUpright[static_cast<unsigned char>(glyph.c)], "Zoom", glyph.upright);
        LoadStaticHandle(gRotated[static_cast<unsigned char>(glyph.c)], "Zoom", glyph.rotated);
    }
    LoadStaticHandle(gUnitsFont, "Zoom", "UnitsFont");
}

double ARuler::ChooseUnitsPerDivision(int32_t minSpacing, double pixelsPerUnit, int32_t* subdivisions)
{
    *subdivisions = 0;
    // A scale that is not a positive finite number has no division; drawing
    // stops rather than stepping by -1 for ever.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        return -1;
    // The aim is a little wider than the minimum: 70 gives 100.1, rounded up to 101 pixels.
    const double reference = std::ceil(1.43 * minSpacing);
    const double e = std::floor(std::log10(pixelsPerUnit));
    const double f = std::floor(std::log10(reference));
    // The power of ten that brings a division to the same order of magnitude as the reference. At
    // 1 pixel per unit, e is 0 and f is 2, so base is 100.
    const double base = std::pow(10.0, f - e);
    const double candidates[] = {1, 2, 0.5, 5, 0.2};
    // Minor parts for the candidate at the same index; the two arrays must stay in step.
    const int32_t parts[] = {5, 2, 5, 5, 2};
    double distances[5];
    for (int32_t k = 0; k < 5; ++k)
        distances[k] = std::fabs(std::log(pixelsPerUnit * base * candidates[k]) - std::log(reference));
    for (int32_t k = 0; k < 5; ++k) {
        bool nearest = true;
        for (int32_t other = 0; other < 5; ++other)
            if (!(distances[k] <= distances[other]))
                nearest = false;
        if (!nearest)
            continue;
        auto units = static_cast<double>(static_cast<float>(base * candidates[k]));
        // The narrowing to float can end in zero or infinity, and neither could serve as a step.
        if (!(units > 0) || !std::isfinite(units))
            return -1;
        *subdivisions = parts[k];
        return units;
    }
    return -1;
}

void ARuler::SetScaleManager(ARulerScale* newScale)
{
    scale = newScale;
}

void ARuler::ClipOnly(const AScreenRect16& rect)
{
    RES_Obj widget = owner ? owner->GetToolkitWidget() : nullptr;
    if (!widget)
        return;
    RES_Box box{rect.x, rect.y, rect.width, rect.height};
    // Nothing is drawn between the two calls. The clip is ended only if it was begun, the same
    // pairing that Draw keeps.
    if (DRAW_ClipRect(widget, &box))
        DRAW_ClipEnd(widget);
}

void ARuler::Draw(const AScreenRect16& part, const AScreenPoint& origin)
{
    RES_Obj widget = owner ? owner->GetToolkitWidget() : nullptr;
    if (!widget || !scale)
        return;
    RES_Box box{part.x, part.y, part.width, part.height};
    if (!DRAW_ClipRect(widget, &box))
        return;
    const double pixels = scale->GetPixelsPerUnit();
    ARect world;
    // The origin is the screen position that falls on the strip's corner, so this is the world
    // range now in view.
    scale->ScreenRectToWorld(AScreenRect{origin.x, origin.y, part.width, part.height}, &world);
    const double start = orientation == 0 ? world.GetX() : world.GetY();
    const double extent = orientation == 0 ? world.GetWidth() : world.GetHeight();
    int32_t subdivisions = 0;
    const double units = ChooseUnitsPerDivision(kMinimumSpacing, pixels, &subdivisions);
    if (units == -1) {
        std::cout << " Unable to set u_per_d! Aborting!" << std::endl;
        // The clip has begun by now, so this early exit has to end it as well.
        DRAW_ClipEnd(widget);
        return;
    }
    AColorHandle fore = StandardForeColor();
    AColorHandle back = StandardBackColor();
    DRAW_SetColors(widget, fore.GetColor(), back.GetColor());
    APenHandle pen = APenHandle::Solid();
    DRAW_SetPen(widget, pen.GetPen());

    // Starts at a whole multiple of the step before the visible range, so that minor ticks and
    // labels reaching in from the left are not missed. With start 250 and units 100 the quotient
    // truncates to 2, and the first position is 100.
    double position = (std::trunc((start - 1e-10 * units) / units) - 1) * units;
    DrawDivision(part, origin, position, units, subdivisions);
    // Continues until a division at or past the far end is drawn; from 100 with an end at 550 the
    // last one is 600. The clip hides what falls outside.
    while (start + extent > position) {
        // A step too small to move the position (far from the origin) ends the ruler.
        double next = position + units;
        if (!(next > position))
            break;
        position = next;
        DrawDivision(part, origin, position, units, subdivisions);
    }
    DRAW_ClipEnd(widget);
}

void ARuler::DrawDivision(const AScreenRect16& part, const AScreenPoint& origin, double position, double units,
                          int32_t subdivisions)
{
    DrawTick(part, origin, position, kMajorTick, false);
    // Starts at 1 because the major tick already stands at 0. Position 200 with units 100 and 5
    // parts gives 220, 240, 260 and 280.
    for (int32_t j = 1; j < subdivisions; ++j)
        DrawTick(part, origin, position + j * units / subdivisions, kMinorTick, true);
}

void ARuler::DrawTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length, bool noLabel)
{
    if (orientation == 0)
        DrawHorizontalTick(part, origin, value, length, noLabel);
    else
        DrawVerticalTick(part, origin, value, length, noLabel);
}

void ARuler::DrawMarker(const AScreenRect16& part, const AScreenPoint& origin)
{
    // Only a horizontal ruler has a marker.
    if (orientation != 0)
        return;
    RES_Obj widget = owner ? owner->GetToolkitWidget() : nullptr;
    if (!widget || !scale)
        return;
    RES_Obj transparent = COLOR_Transparent();
    // The marker sets its own colours and pen, so it does not depend on what Draw left behind.
    DRAW_SetColors(widget, COLOR_Invert(transparent), transparent);
    APenHandle pen(PEN_LoadById(2));
    DRAW_SetPen(widget, pen.GetPen());
    DrawHorizontalTick(part, origin, markerPosition, kMarkerTick, false);
    DrawHorizontalTick(part, origin, markerPosition, kMarkerTick, false);
}

void ARuler::DrawHorizontalTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length,
                                bool noLabel)
{
    RES_Obj widget = owner ? owner->GetToolkitWidget() : nullptr;
    if (!widget || !scale)
        return;
    AScreenPoint screen;
    scale->WorldToScreen(APoint(value, 0), &screen);
    // From world to widget: with the strip at 20, a screen position of 350 and an origin of 300,
    // the tick stands at 70.
    const int64_t x = int64_t{part.x} + screen.x - origin.x;
    const int64_t baseline = int64_t{part.y} + part.height;
    // The tick grows upwards from the strip's bottom edge.
    DRAW_Line(widget, To16(x), To16(baseline), To16(x), To16(baseline - length));
    if (noLabel)
        return;
    // The label stands right of its tick, clear of it and of the minor ticks below it; one
    // that does not fit inside the strip whole is left out rather than cut.
    const std::string text = Label(value);
    // For a tick at 70 the label "100.00" runs from 72 to 72 + 6 * 6 = 108, so a strip that ends
    // before 108 shows the tick alone.
    const int64_t left = x + kLabelGap, right = left + kGlyphAdvance * static_cast<int64_t>(text.size());
    if (left < part.x || right > int64_t{part.x} + part.width)
        return;
    RES_Box glyph{To16(left), To16(baseline - 11), 8, 8};
    for (char c : text) {
        if (RES_Obj icon = GlyphFor(false, c))
            DRAW_Icon(widget, &glyph, icon);
        // Moves on even when the character had no icon, which keeps the spacing the width was
        // worked out with.
        glyph.x = To16(int64_t{glyph.x} + 6);
    }
}

void ARuler::DrawVerticalTick(const AScreenRect16& part, const AScreenPoint& origin, double value, int32_t length,
                              bool noLabel)
{
    RES_Obj widget = owner ? owner->GetToolkitWidget() : nullptr;
    if (!widget || !scale)
        return;
    AScreenPoint screen;
    scale->WorldToScreen(APoint(0, value), &screen);
    const int64_t y = int64_t{part.y} + screen.y - origin.y;
    const int64_t baseline = int64_t{part.x} + part.width;
    // The tick grows to the left from the strip's right edge.
    DRAW_Line(widget, To16(baseline), To16(y), To16(baseline - length), To16(y));
    if (noLabel)
        return;
    // The label reads upwards from just above its tick (a rotated glyph's ink lies in its
    // rows 2 to 6); one that does not fit inside the strip whole is left out.
    const std::string text = Label(value);
    // With y at 100, "100.00" has its first glyph box at 92 and its last at 92 - 30 = 62, whose
    // ink starts 2 rows lower at 64. The size is made signed before 1 is taken off, so an empty
    // text does not wrap around.
    const int64_t bottom = y - 8, top = bottom - kGlyphAdvance * (static_cast<int64_t>(text.size()) - 1) + 2;
    if (top < part.y || y > int64_t{part.y} + part.height)
        return;
    RES_Box glyph{To16(baseline - 11), To16(bottom), 8, 8};
    for (char c : text) {
        if (RES_Obj icon = GlyphFor(true, c))
            DRAW_Icon(widget, &glyph, icon);
        // Each next character stands higher, so the first one is at the bottom, next to the tick.
        glyph.y = To16(int64_t{glyph.y} - 6);
    }
}
