// Drawing on the canvases of native windows with FLTK's calls, and measuring
// text in FLTK's fonts.
#pragma once

#include "GraphicsDriver.h"

class FltkWindowDriver;

class FltkGraphicsDriver : public GraphicsDriver {
public:
    explicit FltkGraphicsDriver(FltkWindowDriver& windows) : windows_(windows) {}
    void Draw(ResObject* window, const DrawCall& call) override;
    void Flush(ResObject* window) override;
    void MeasureText(const std::string& font, int32_t size, const std::string& text, int16_t* width,
                     int16_t* height) override;

private:
    FltkWindowDriver& windows_;
};
