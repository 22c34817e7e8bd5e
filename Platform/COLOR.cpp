// Colours: stock numbers, transparency, inversion and the HSV view.
#include "COLOR.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "StockResource.h"

#include <algorithm>
#include <cmath>

namespace {

ResObject* Color(RES_Obj color, const char* call)
{
    ResObject* live = ResObject::Check(color, call);
    if (live->kind != ResKind::Color)
        PLATFORM_Fail(std::string(call) + ": the object is not a colour");
    while (live->numbers.size() < 3)
        live->numbers.push_back(0);
    return live;
}

} // namespace

RES_Obj COLOR_LoadById(int32_t id)
{
    static const uint16_t table[16][3] = {
        {0, 0, 0},         {65535, 65535, 65535}, {65535, 65535, 65535}, {0, 0, 0},         {49152, 49152, 49152},
        {65535, 0, 0},     {0, 65535, 0},         {0, 0, 65535},         {0, 65535, 65535}, {65535, 0, 65535},
        {65535, 65535, 0}, {16384, 16384, 16384}, {32768, 32768, 32768}, {32768, 0, 0},     {0, 32768, 0},
        {0, 0, 32768}};
    if (id < 0 || id > 15)
        PLATFORM_Fail("COLOR_LoadById: there is no stock colour " + std::to_string(id));
    // Every drawing call asks for a widget's default colours: the table's answer is kept while
    // it lives, as the table keeps it.
    static RES_Obj known[16] = {};
    if (ResObject::IsLive(known[id]))
        return known[id];
    return known[id] = STOCK_Get(ResKind::Color, std::to_string(id), [id](ResObject* c) {
        c->id = static_cast<int16_t>(id);
        c->numbers = {table[id][0], table[id][1], table[id][2]};
        // Stock colour 0 is no colour: as a background it leaves the pixels, as the light
        // hatch outside the drawing, a label's text and a see-through grid want it.
        if (id == 0)
            c->props["transparent"] = "1";
        // Stock colour 1 inverts: a highlight that shows on any picture (a grid's selected
        // blocks, a flashed position) and that the same drawing done again takes away.
        if (id == 1)
            c->props["invert"] = "1";
    });
}

RES_Obj COLOR_Transparent()
{
    return STOCK_Get(ResKind::Color, "transparent", [](ResObject* c) {
        c->numbers = {0, 0, 0};
        c->props["transparent"] = "1";
    });
}

RES_Obj COLOR_Invert(RES_Obj color)
{
    ResObject* live = Color(color, "COLOR_Invert");
    if (COLOR_IsInverting(HandleOf(live)))
        return HandleOf(live);
    std::string key = "invert " + std::to_string(live->numbers[0]) + " " + std::to_string(live->numbers[1]) + " " +
                      std::to_string(live->numbers[2]) + (COLOR_IsTransparent(HandleOf(live)) ? " t" : "");
    std::vector<int32_t> rgb = live->numbers;
    return STOCK_Get(ResKind::Color, key, [rgb](ResObject* c) {
        c->numbers = rgb;
        c->props["invert"] = "1";
    });
}

bool COLOR_IsTransparent(RES_Obj color)
{
    return Color(color, "COLOR_IsTransparent")->props.count("transparent") != 0;
}

bool COLOR_IsInverting(RES_Obj color)
{
    return Color(color, "COLOR_IsInverting")->props.count("invert") != 0;
}

void COLOR_QueryRgb(RES_Obj color, COLOR_Rgb* rgb)
{
    ResObject* live = Color(color, "COLOR_QueryRgb");
    rgb->red = static_cast<uint16_t>(live->numbers[0]);
    rgb->green = static_cast<uint16_t>(live->numbers[1]);
    rgb->blue = static_cast<uint16_t>(live->numbers[2]);
}

void COLOR_SetRgb(RES_Obj color, const COLOR_Rgb* rgb)
{
    ResObject* live = Color(color, "COLOR_SetRgb");
    live->numbers[0] = rgb->red;
    live->numbers[1] = rgb->green;
    live->numbers[2] = rgb->blue;
}

void COLOR_QueryHsv(RES_Obj color, COLOR_Hsv* hsv)
{
    ResObject* live = Color(color, "COLOR_QueryHsv");
    double r = live->numbers[0] / 65535.0, g = live->numbers[1] / 65535.0, b = live->numbers[2] / 65535.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
    double hue = 0;
    if (span > 0) {
        if (high == r)
            hue = std::fmod((g - b) / span + 6.0, 6.0);
        else if (high == g)
            hue = (b - r) / span + 2.0;
        else
            hue = (r - g) / span + 4.0;
    }
    hsv->hue = static_cast<uint16_t>(std::lround(hue / 6.0 * 65536.0) % 65536);
    hsv->saturation = static_cast<uint16_t>(high > 0 ? std::lround(span / high * 65535.0) : 0);
    hsv->value = static_cast<uint16_t>(std::lround(high * 65535.0));
}

void COLOR_SetHsv(RES_Obj color, const COLOR_Hsv* hsv)
{
    ResObject* live = Color(color, "COLOR_SetHsv");
    double h = hsv->hue / 65536.0 * 6.0, s = hsv->saturation / 65535.0, v = hsv->value / 65535.0;
    int sector = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int i = 0; i < 3; ++i)
        live->numbers[static_cast<size_t>(i)] = static_cast<int32_t>(std::lround(rgb[sector][i] * 65535.0));
}
