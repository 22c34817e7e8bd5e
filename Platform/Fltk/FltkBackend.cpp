// Registers the FLTK back end under the name "fltk", the default on a desktop.
#include "Backend.h"
#include "BackendRegistry.h"
#include "FltkGraphicsDriver.h"
#include "FltkSystemDriver.h"
#include "FltkWindowDriver.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

class FltkBackend : public BackendSession {
public:
    FltkBackend() : graphics_(windows_) { Backend::Install(&windows_, &graphics_, &system_); }
    ~FltkBackend() override { Backend::Install(nullptr, nullptr, nullptr); }

private:
    FltkWindowDriver windows_;
    FltkGraphicsDriver graphics_;
    FltkSystemDriver system_;
};

// FLTK would end the process on a display it cannot open; the program says
// so in its own line instead.
std::unique_ptr<BackendSession> StartFltk()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "Tessorand: cannot open the display \"%s\" (DISPLAY); run it under xvfb-run or set "
                     "TESSORAND_BACKEND=headless\n",
                     name ? name : "");
        std::exit(1);
    }
    fl_open_display(display);
    // FLTK's display set-up may take the user's locale; numbers stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    return std::make_unique<FltkBackend>();
}

// Above the headless back end: a desktop runs in real windows.
const BackendRegistrar registrar("fltk", 10, StartFltk);

} // namespace
