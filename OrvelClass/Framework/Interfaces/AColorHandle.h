#pragma once
// A resource handle on a toolkit colour, with its components as 16-bit
// values in RGB and HSV.

#include <cstdint>

#include "AResourceHandle.h"

class AColorHandle : public AResourceHandle {
public:
    AColorHandle() = default;
    explicit AColorHandle(RES_Obj object) : AResourceHandle(object) {}
    AColorHandle(const String& module, const String& name) : AResourceHandle(module, name) {}
    // The toolkit's colour of that number.
    explicit AColorHandle(int32_t number);

    RES_Obj GetColor() const { return GetObject(); }

    uint16_t GetRed() const;
    uint16_t GetGreen() const;
    uint16_t GetBlue() const;
    void SetRgb(uint16_t red, uint16_t green, uint16_t blue);
    uint16_t GetHue() const;
    uint16_t GetSaturation() const;
    uint16_t GetBrightness() const;
    void SetHsv(uint16_t hue, uint16_t saturation, uint16_t value);
};

// The five standard colours of the drawing code.
AColorHandle StandardColor0();
AColorHandle StandardColor1();
// Background of normal drawing; exchanged with the foreground for inverted drawing.
AColorHandle StandardBackColor();
AColorHandle StandardForeColor();
AColorHandle StandardColor4();
