// What a window object holds besides the common resource fields.
#pragma once

#include "RES.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ResObject;

struct WindowState {
    std::string iconLabel;
    std::unique_ptr<ResObject> menuBar; // the window's own menubar instance, or none
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool native = false;               // the back end has opened its window
    ResObject* parentWindow = nullptr; // set by WIN_AddChildWin
    std::vector<ResObject*> childWindows;
    RES_Obj focus = nullptr;     // the widget that takes keys first
    int32_t waitCursorCount = 0; // WGT_UseWaitCursor calls, for the back end
};
