// Shows a dialog of the resource file in a real FLTK window and writes to
// the file named by its argument what the user did: the characters typed
// into the dialog, and "pressed" once its OK button is pressed.
#include "BackendRegistry.h"
#include "ERR.h"
#include "EVENT.h"
#include "RES.h"
#include "RLIB.h"
#include "WIN.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string typed;
bool pressed = false;

void WindowNotified(RES_Obj window, int32_t code)
{
    if (code == NFY_KEY)
        typed += EVENT_GetKbAsciiChar();
    RES_DefNfy(window, code);
}

void OkNotified(RES_Obj button, int32_t code)
{
    RES_DefNfy(button, code);
    if (code == NFY_PRESS)
        pressed = true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fltk_probe RESULT-FILE\n");
        return 2;
    }
    auto backend = BackendRegistry::Start("fltk");
    ERR_Master();
    ERR_Init();
    if (!backend || !RLIB_LoadLibFile("Tessorand", "Tessornd.dat")) {
        std::fprintf(stderr, "fltk_probe: no back end or no resource file\n");
        return 2;
    }
    RES_Obj dialog = RES_LoadInit("DialogMod", "dAboutDBox");
    RES_SetNfyProcDS(dialog, WindowNotified, 0);
    RES_SetNfyProcDS(RES_FindChild(dialog, "Ok*TButton"), OkNotified, 0);
    WIN_Show(dialog);
    while (!pressed && EVENT_ProcessNext()) {
    }
    std::ofstream(argv[1]) << "keys=" << typed << "\n" << (pressed ? "pressed\n" : "");
    WIN_SelfTerminate(dialog);
    RLIB_UnloadAll();
    return pressed ? 0 : 1;
}
