// The installed back end.
#include "Backend.h"

#include "GraphicsDriver.h"
#include "SystemDriver.h"
#include "WindowDriver.h"

namespace {

WindowDriver plainWindow;
GraphicsDriver plainGraphics;
SystemDriver plainSystem;
// These start at the plain drivers, so the accessors work before any Install.
WindowDriver* window = &plainWindow;
GraphicsDriver* graphics = &plainGraphics;
SystemDriver* systemDriver = &plainSystem;

} // namespace

// A null driver selects the plain one for that part. Installed drivers are not owned and must
// outlive their use here.
void Backend::Install(WindowDriver* w, GraphicsDriver* g, SystemDriver* s)
{
    window = w ? w : &plainWindow;
    graphics = g ? g : &plainGraphics;
    systemDriver = s ? s : &plainSystem;
}

WindowDriver& Backend::Window()
{
    return *window;
}

GraphicsDriver& Backend::Graphics()
{
    return *graphics;
}

SystemDriver& Backend::System()
{
    return *systemDriver;
}
