// Widget calls of the window model: focus, the key-handled mark and the wait
// cursor. The widget family (boxes, state, fonts) joins it.
#pragma once

#include "RES.h"

// The window's keys go to this widget first.
void WGT_GainFocus(RES_Obj widget);
RES_Obj WGT_GetFocus(RES_Obj window);
// Marks the current key event handled, so that the window leaves it.
void WGT_KeyHandled(RES_Obj widget);
bool WGT_IsKeyHandled(RES_Obj widget);
// The wait cursor on the widget's window until the next event is processed.
void WGT_UseWaitCursor(RES_Obj widget);
