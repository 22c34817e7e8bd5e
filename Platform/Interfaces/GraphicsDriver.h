// Back-end interface: drawing on a window's canvas and measuring text. The
// drawing calls join it with the widget and drawing families.
#pragma once

class GraphicsDriver {
public:
    virtual ~GraphicsDriver() = default;
};
