// The installed back end: one window, graphics and system driver. Without
// one, plain drivers answer: no windows, no input, a 1024 x 768 display.
#pragma once

class WindowDriver;
class GraphicsDriver;
class SystemDriver;

class Backend {
public:
    // Installs the drivers (not owned); null restores the plain ones.
    static void Install(WindowDriver* window, GraphicsDriver* graphics, SystemDriver* system);
    static WindowDriver& Window();
    static GraphicsDriver& Graphics();
    static SystemDriver& System();
};
