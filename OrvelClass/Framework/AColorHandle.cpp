/*
 * Reads and writes a toolkit colour in RGB or HSV form. Each getter queries the whole triple again
 * and picks one component, so changes made elsewhere to the same colour show up at once. The
 * setters replace all three components together.
 */
#include "AColorHandle.h"

#include "COLOR.h"

AColorHandle::AColorHandle(int32_t number) : AResourceHandle(COLOR_LoadById(number)) {}

namespace {

COLOR_Rgb Rgb(RES_Obj color)
{
    COLOR_Rgb rgb;
    COLOR_QueryRgb(color, &rgb);
    return rgb;
}

COLOR_Hsv Hsv(RES_Obj color)
{
    COLOR_Hsv hsv;
    COLOR_QueryHsv(color, &hsv);
    return hsv;
}

} // namespace

uint16_t AColorHandle::GetRed() const
{
    return Rgb(GetColor()).red;
}

uint16_t AColorHandle::GetGreen() const
{
    return Rgb(GetColor()).green;
}

uint16_t AColorHandle::GetBlue() const
{
    return Rgb(GetColor()).blue;
}

// To change just one component, pass the current values of the other two.
void AColorHandle::SetRgb(uint16_t red, uint16_t green, uint16_t blue)
{
    COLOR_Rgb rgb{red, green, blue};
    COLOR_SetRgb(GetColor(), &rgb);
}

uint16_t AColorHandle::GetHue() const
{
    return Hsv(GetColor()).hue;
}

uint16_t AColorHandle::GetSaturation() const
{
    return Hsv(GetColor()).saturation;
}

uint16_t AColorHandle::GetBrightness() const
{
    return Hsv(GetColor()).value;
}

void AColorHandle::SetHsv(uint16_t hue, uint16_t saturation, uint16_t value)
{
    COLOR_Hsv hsv{hue, saturation, value};
    COLOR_SetHsv(GetColor(), &hsv);
}

AColorHandle StandardColor0()
{
    // The explicit int32_t selects the constructor that loads by number; a bare 0 is also a null
    // pointer constant.
    return AColorHandle(int32_t{0});
}

AColorHandle StandardColor1()
{
    return AColorHandle(int32_t{1});
}

AColorHandle StandardBackColor()
{
    return AColorHandle(int32_t{2});
}

AColorHandle StandardForeColor()
{
    return AColorHandle(int32_t{3});
}

AColorHandle StandardColor4()
{
    return AColorHandle(int32_t{4});
}
