// Shows in real FLTK windows what its second argument names and writes to
// the file named by the first what the user did there:
//   about    the about dialog of the resource file: the characters typed
//            into it, and "pressed" once its OK button is pressed;
//   confirm  the save confirmation: the answer of the button chosen;
//   menu     the main window with its menubar: the id of the item chosen;
//   drag     the main window: a press and drag show an inverted rectangle
//            from the press to the pointer, erased at the release; the
//            corners, once a key is pressed after the release;
//   popup    the main window: a press opens a popup menu made by adding
//            "Domain Outline", "Mesh", a separator and "Grid": the label chosen;
//   paint    the main window: after a click, a checkered rectangle at 300,300 and a
//            sparse one at 300,380 (64 by 64, black on white), and the ruler's glyph
//            "8" stretched to 32 by 32 at 400,300; it ends at the next key;
//   save     the file chooser for saving, proposing "model.tsb": the name chosen;
//   question the question "Name of the layer:" proposing "Mesh": its answer, or
//            "cancelled";
//   clipboard the main window: the clipboard holds "probe\t1.5" from the start; at
//            each key, what the clipboard holds then; it ends at the key "q";
//   image    the main window: after a click, "picture.png" of the folder drawn at
//            100,100 stretched to 64 by 32, and mirrored left to right at 200,100;
//            it ends at the next key;
//   cursor   the main window in stock cursor 2; the key "w" shows the wait cursor,
//            the digits 0 to 9 that stock cursor, "n" the next of the tools' cursors
//            of the resource file (kToolCursors); it ends at the key "q";
//   print    the main window, its contents printed: "printed" or "cancelled".
#include "BackendRegistry.h"
#include "DRAW.h"
#include "ALRTW.h"
#include "ASKW.h"
#include "CURS.h"
#include "FILE.h"
#include "IMAGE.h"
#include "PRINT.h"
#include "WGT.h"
#include "COLOR.h"
#include "ERR.h"
#include "EVENT.h"
#include "FILEW.h"
#include "MBAR.h"
#include "MENU.h"
#include "PATT.h"
#include "RES.h"
#include "RLIB.h"
#include "WIN.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

namespace {

std::string typed;
bool pressed = false;
int16_t chosenId = 0;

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

int RunAbout(std::ostream& result)
{
    RES_Obj dialog = RES_LoadInit("DialogMod", "dAboutDBox");
    RES_SetNfyProcDS(dialog, WindowNotified, 0);
    RES_SetNfyProcDS(RES_FindChild(dialog, "Ok*TButton"), OkNotified, 0);
    WIN_Show(dialog);
    while (!pressed && EVENT_ProcessNext()) {
    }
    result << "keys=" << typed << "\n" << (pressed ? "pressed\n" : "");
    WIN_SelfTerminate(dialog);
    return pressed ? 0 : 1;
}

void MainNotified(RES_Obj window, int32_t code)
{
    RES_DefNfy(window, code);
    if (code == NFY_MENU_CHOSEN)
        chosenId = MBAR_ChosenGetId(WIN_GetMenuBar(window));
}

int RunMenu(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    RES_SetNfyProcDS(window, MainNotified, 0);
    WIN_Show(window);
    while (chosenId == 0 && EVENT_ProcessNext()) {
    }
    result << "chosen=" << chosenId << "\n";
    WIN_SelfTerminate(window);
    return chosenId ? 0 : 1;
}

// The box between two points.
RES_Box Spanned(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    RES_Box box;
    box.x = std::min(x0, x1);
    box.y = std::min(y0, y1);
    box.w = static_cast<int16_t>(std::abs(x1 - x0));
    box.h = static_cast<int16_t>(std::abs(y1 - y0));
    return box;
}

int RunDrag(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    while (EVENT_GetCurEventType() != EVENT_TYPE_BUTTON_DOWN)
        if (!EVENT_ProcessNext())
            return 1;
    int16_t x0 = 0, y0 = 0, x = 0, y = 0;
    EVENT_QueryWgtLoc(window, &x0, &y0);
    x = x0;
    y = y0;
    RES_Box shown = Spanned(x0, y0, x, y);
    EVENT_TrackDownBegin(window);
    while (EVENT_TrackDown(window)) {
        DRAW_InvertRect(window, &shown); // drawing it again erases it
        EVENT_QueryWgtLoc(window, &x, &y);
        shown = Spanned(x0, y0, x, y);
        DRAW_InvertRect(window, &shown);
    }
    EVENT_TrackDownEnd(window);
    DRAW_InvertRect(window, &shown);
    while (EVENT_GetCurEventType() != EVENT_TYPE_KEY_DOWN)
        if (!EVENT_ProcessNext())
            return 1;
    result << "from=" << x0 << "," << y0 << " to=" << x << "," << y << "\n";
    WIN_SelfTerminate(window);
    return 0;
}

int RunPopup(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    while (EVENT_GetCurEventType() != EVENT_TYPE_BUTTON_DOWN)
        if (!EVENT_ProcessNext())
            return 1;
    MENU_Obj menu = MENU_Create();
    MENU_AddItem(menu, "Domain Outline");
    MENU_AddItem(menu, "Mesh");
    MENU_AddSeparator(menu);
    MENU_AddItem(menu, "Grid");
    MENU_OpenProcess(menu);
    result << "chosen=" << (MENU_HasChoice(menu) ? MENU_ChosenGetLabel(menu) : std::string("none")) << "\n";
    MENU_Terminate(menu);
    WIN_SelfTerminate(window);
    return 0;
}

bool WaitFor(int32_t type)
{
    do
        if (!EVENT_ProcessNext())
            return false;
    while (EVENT_GetCurEventType() != type);
    return true;
}

int RunPaint(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    if (!WaitFor(EVENT_TYPE_BUTTON_DOWN))
        return 1;
    DRAW_SetColors(window, COLOR_LoadById(3), COLOR_LoadById(2));
    const std::pair<int32_t, int16_t> patterns[] = {{1, 300}, {2, 380}};
    for (const auto& [pattern, y] : patterns) {
        DRAW_SetPattern(window, PATT_LoadById(pattern));
        RES_Box box{300, y, 64, 64};
        DRAW_Rect(window, &box);
    }
    RES_Box glyph{400, 300, 32, 32};
    DRAW_Icon(window, &glyph, RES_LoadInit("Zoom", "Number8"));
    result << "painted\n";
    bool ended = WaitFor(EVENT_TYPE_KEY_DOWN);
    WIN_SelfTerminate(window);
    return ended ? 0 : 1;
}

int RunConfirm(std::ostream& result)
{
    result << "answer=" << ALRTW_Process(ALRTW_DefConfirmAlrtW(), "Save changes to Untitled 1?") << "\n";
    return 0;
}

int RunSave(std::ostream& result)
{
    FILEW_SearchPattern pattern;
    FILEW_ResetSearchPattern(&pattern);
    pattern.mode = FILEW_MODE_SAVE;
    FILEW_SearchPatternAddFilter(&pattern, "Tessorand Files (*.tsb)", "*.tsb", "TSBF");
    result << "file=" << FILEW_GetFileName("Save As", 0, "model.tsb", &pattern) << "\n";
    return 0;
}

int RunQuestion(std::ostream& result)
{
    std::string answer = "Mesh";
    if (ASKW_Dialog("Name of the layer:", answer))
        result << "answer=" << answer << "\n";
    else
        result << "cancelled\n";
    return 0;
}

int RunClipboard(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    if (!EVENT_SetClipboardStr(window, "probe\t1.5"))
        return 1;
    while (WaitFor(EVENT_TYPE_KEY_DOWN) && EVENT_GetKbAsciiChar() != 'q') {
        std::string text;
        result << (EVENT_GetClipboardStr(window, &text) ? "read=" + text : std::string("unread")) << "\n";
        result.flush();
    }
    WIN_SelfTerminate(window);
    return 0;
}

int RunImage(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    if (!WaitFor(EVENT_TYPE_BUTTON_DOWN))
        return 1;
    FILE_Obj file = FILE_New();
    FILE_SetSpecName(file, "picture.png");
    IMAGE_Obj image = IMAGE_FileLoad(file, IMAGE_FileFindFmt(file));
    int16_t width = 0, height = 0;
    IMAGE_QuerySize(image, &width, &height);
    RES_Box part{0, 0, width, height};
    for (const auto& [x, mirror] : {std::pair<int16_t, int32_t>{100, 0}, {200, IMAGE_MIRROR_X}}) {
        RES_Box box{x, 100, 64, 32};
        DRAW_Image(window, image, &part, &box, mirror);
    }
    result << "image=" << width << "x" << height << "\n";
    result.flush();
    bool ended = WaitFor(EVENT_TYPE_KEY_DOWN);
    IMAGE_Dispose(image);
    FILE_Dispose(file);
    WIN_SelfTerminate(window);
    return ended ? 0 : 1;
}

// Cursors of the resource file with stock numbers from 11 on, by module and name.
const std::pair<const char*, const char*> kToolCursors[] = {
    {"TessorandMod", "crLasso"},        {"Brenix", "crDeleteCursorActive"}, {"Mesh", "crActiveWand"},
    {"Mesh", "crDetachCursor"},         {"Brenix", "crDeleteCursorInactive"}, {"Mesh", "crInactiveWand"},
};

int RunCursor(std::ostream& result)
{
    size_t nextTool = 0;
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    WGT_UseCursor(window, CURS_LoadById(2));
    while (WaitFor(EVENT_TYPE_KEY_DOWN) && EVENT_GetKbAsciiChar() != 'q') {
        char key = EVENT_GetKbAsciiChar();
        if (key == 'w')
            WGT_UseWaitCursor(window);
        else if (key >= '0' && key <= '9')
            WGT_UseCursor(window, CURS_LoadById(key - '0'));
        else if (key == 'n' && nextTool < std::size(kToolCursors)) {
            const auto& [module, name] = kToolCursors[nextTool++];
            WGT_UseCursor(window, RES_LoadInit(module, name));
        }
        result << "key=" << key << "\n";
        result.flush();
    }
    WIN_SelfTerminate(window);
    return 0;
}

int RunPrint(std::ostream& result)
{
    RES_Obj window = RES_LoadInit("TessorandMod", "MainWin");
    WIN_Show(window);
    result << (PRINT_WgtContents(window) ? "printed" : "cancelled") << "\n";
    WIN_SelfTerminate(window);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fltk_probe RESULT-FILE "
                             "about|confirm|menu|drag|popup|paint|save|question|clipboard|image|cursor|print\n");
        return 2;
    }
    auto backend = BackendRegistry::Start("fltk");
    ERR_Master();
    ERR_Init();
    if (!backend || !RLIB_LoadLibFile("Tessorand", "Tessornd.dat")) {
        std::fprintf(stderr, "fltk_probe: no back end or no resource file\n");
        return 2;
    }
    std::ofstream result(argv[1]);
    std::string mode = argv[2];
    const std::pair<const char*, int (*)(std::ostream&)> modes[] = {
        {"question", RunQuestion}, {"clipboard", RunClipboard}, {"image", RunImage},
        {"cursor", RunCursor},     {"print", RunPrint},
    };
    for (const auto& [name, run] : modes)
        if (mode == name) {
            int status = run(result);
            RLIB_UnloadAll();
            return status;
        }
    int status =
        mode == "about"
            ? RunAbout(result)
            : (mode == "confirm"
                   ? RunConfirm(result)
                   : (mode == "menu" ? RunMenu(result)
                                     : (mode == "drag" ? RunDrag(result)
                                                       : (mode == "popup" ? RunPopup(result)
                                                                          : (mode == "paint" ? RunPaint(result)
                                                                                             : RunSave(result))))));
    RLIB_UnloadAll();
    return status;
}
