// Windows: loading from a resource module, showing, the active window, the
// modal loop, frames, labels, child windows and termination.
#pragma once

#include "RES.h"

#include <cstdint>
#include <string>

using WIN_Obj = RES_Obj;

// A new instance of the window resource, not yet initialised or shown. Raises
// the layer's failure when there is no such window.
WIN_Obj WIN_Load(const std::string& module, const std::string& name);
// Sends notify code 0 to the window and its objects unless it is initialised.
void WIN_Init(WIN_Obj window);
// Shows the window (160) and makes it the active one (118 to the one before, 117 to it).
void WIN_Show(WIN_Obj window);
void WIN_Hide(WIN_Obj window);
bool WIN_IsVisible(WIN_Obj window);
// The front window that is shown and not minimised; null when none.
WIN_Obj WIN_GetActiveWin();
// 1 for a modal window, else 0.
int32_t WIN_GetMode(WIN_Obj window);

// Runs the events until WIN_ModalReturn ends this loop of the window; answers
// the value given there, or 0 when the window was terminated. Input for other
// windows is refused with a beep meanwhile. When no input is queued and the
// back end has none to give, raises the layer's failure rather than waiting.
int32_t WIN_ModalProcess(WIN_Obj window);
// Ends the innermost modal loop of the window with the value.
void WIN_ModalReturn(WIN_Obj window, int32_t value);
bool WIN_IsInModalProcess(WIN_Obj window);

void WIN_SetLabel(WIN_Obj window, const std::string& label);
std::string WIN_GetLabel(WIN_Obj window);
void WIN_SetIconLabel(WIN_Obj window, const std::string& label);
std::string WIN_GetIconLabel(WIN_Obj window);
RES_Obj WIN_GetMenuBar(WIN_Obj window);

// The frame in display coordinates.
void WIN_QueryAbsFrame(WIN_Obj window, RES_Box* frame);
// Moves the window to origin and, when size is given, resizes it (w and h of
// size); sends 172 after a move and 110 after a resize.
void WIN_ConfigureAbsFrame(WIN_Obj window, const RES_Box* origin, const RES_Box* size);
void WIN_Minimize(WIN_Obj window);
bool WIN_IsMinimized(WIN_Obj window);
void WIN_Maximize(WIN_Obj window);
bool WIN_IsMaximized(WIN_Obj window);
// Brings the window to the front (restoring it when minimised) and activates it.
void WIN_PopToFront(WIN_Obj window);

// The child window goes with its parent; asking it to close minimises it in
// the framework's handling.
void WIN_AddChildWin(WIN_Obj parent, WIN_Obj child, int32_t flag);
WIN_Obj WIN_GetParentWin(WIN_Obj window);

// Asks the window to close (114, whose default handling sends 161); answers
// true when the window is gone afterwards.
bool WIN_TerminateGetStatus(WIN_Obj window);
// Terminates the window: it is hidden, ends its modal loops with 0, takes its
// child windows with it and is freed once no notification runs.
void WIN_SelfTerminate(WIN_Obj window);
// The toolkit's handling of a window notification (161 terminates).
void WIN_DefNfy(WIN_Obj window, int32_t code);

// The About procedure, called for the back end's About request.
using WIN_AboutProc = void (*)(intptr_t data);
void WIN_SetAboutProcDS(WIN_AboutProc proc, intptr_t data);
// Calls the About procedure (the back end's About request arrives here).
void WIN_CallAboutProc();

// Every window instance, front first.
int32_t WIN_GetNumWindows();
WIN_Obj WIN_GetNthWindow(int32_t index);

// The standard-dialog library and the layer's end.
int32_t GW_LibInstall();
int32_t GW_LibLoadInit();
// Terminates every window and frees every resource library.
void VGM_LibExit();
