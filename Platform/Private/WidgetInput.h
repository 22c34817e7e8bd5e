// The widget side of input: the marks of the event being handled, pointer
// motion over widgets, and the checks of the widget families.
#pragma once

#include "RES.h"

#include <string>

struct ToolkitEvent;
class ResObject;

// Pointer motion outside tracking: 103 to the widget it left, then 101 or 102
// to the widget under it.
void WGT_DispatchMotion(ResObject* window, const ToolkitEvent& event);
// The focus went from one widget to another (either may be null): 113 to the
// one that lost it, 200 to a list box that took it.
void WGT_FocusMoved(ResObject* window, RES_Obj from, RES_Obj to);
// The user resized the window by dw, dh: widgets whose "grow" property holds
// "w" or "h" (or both) grow with it and are told with 111, depth first; the
// window is redrawn.
void WGT_FollowWindow(ResObject* window, int32_t dw, int32_t dh);
// Clears the handled marks; every new press or motion starts with none.
void WGT_ClearMarks();
// The widget, or the layer's failure when it is not live or not a widget.
ResObject* WGT_Checked(RES_Obj widget, const char* call);
// The parent's area of the widget's box goes to the next update.
void WGT_InvalInParent(ResObject* widget);
// The widget's position in its window.
void WGT_OffsetInWindow(ResObject* widget, int32_t* x, int32_t* y);
