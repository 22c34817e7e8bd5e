// Widget calls of the window model: focus, the key-handled mark and the wait
// cursor. The widget family (boxes, state, fonts) joins it.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

// The window's keys go to this widget first.
void WGT_GainFocus(RES_Obj widget);
RES_Obj WGT_GetFocus(RES_Obj window);
// Marks the current key event handled, so that the window leaves it.
void WGT_KeyHandled(RES_Obj widget);
bool WGT_IsKeyHandled(RES_Obj widget);
// The wait cursor on the widget's window until the next event is processed.
void WGT_UseWaitCursor(RES_Obj widget);

// The box relative to the parent; a new size sends 110.
void WGT_GetBox(RES_Obj widget, RES_Box* box);
void WGT_SetBox(RES_Obj widget, const RES_Box* box);
void WGT_GetResBox(RES_Obj widget, RES_Box* box);
// Moves to the origin's x and y and, when size is given, takes its width and height.
void WGT_Configure(RES_Obj widget, const RES_Box* origin, const RES_Box* size);
// Widget coordinates to display coordinates and back, in place.
void WGT_ConvertWgtToAbs(RES_Obj widget, int16_t* x, int16_t* y);
void WGT_ConvertAbsToWgt(RES_Obj widget, int16_t* x, int16_t* y);

void WGT_Enable(RES_Obj widget);
void WGT_Disable(RES_Obj widget);
void WGT_SetEnabled(RES_Obj widget, bool enabled);
bool WGT_IsEnabled(RES_Obj widget);
void WGT_SetVisible(RES_Obj widget);
void WGT_SetInvisible(RES_Obj widget);
bool WGT_IsVisible(RES_Obj widget);
// Marks the box for the next update; a non-zero erase word clears it first
// (every update clears what it redraws, so the word only matters to back ends).
// A menu is accepted and has nothing to redraw once it is closed.
void WGT_Inval(RES_Obj widget, int32_t erase);

void WGT_SetFont(RES_Obj widget, RES_Obj font);
void WGT_SetPen(RES_Obj widget, RES_Obj pen);
// The cursor shown while the pointer is over the widget's window.
void WGT_UseCursor(RES_Obj widget, RES_Obj cursor);

// Marks of the event being handled: the press, the cursor query and the focus
// offer were handled; the toolkit then does not handle them itself.
void WGT_MouseHandled(RES_Obj widget);
bool WGT_IsMouseHandled(RES_Obj widget);
void WGT_CursorHandled(RES_Obj widget);
bool WGT_IsCursorHandled(RES_Obj widget);
void WGT_FocusHandled(RES_Obj widget);
bool WGT_IsFocusHandled(RES_Obj widget);
