// Focus, handled keys and the wait cursor.
#include "WGT.h"

#include "Backend.h"
#include "EventQueue.h"
#include "ResObject.h"
#include "WidgetInput.h"
#include "WindowDriver.h"

// Keeps each window's focus, the queue's handled-key flag and the wait cursor. A change of focus
// is stored first and then announced through WGT_FocusMoved, so handlers see the new owner.
void WGT_GainFocus(RES_Obj widget)
{
    ResObject* live = ResObject::Check(widget, "WGT_GainFocus");
    ResObject* window = live->Window();
    if (!window)
        return;
    RES_Obj old = window->window->focus;
    // Giving focus to the window itself clears it.
    window->window->focus = live == window ? nullptr : live->handle;
    // A former owner that has since died is passed as null.
    if (old != window->window->focus)
        WGT_FocusMoved(window, ResObject::IsLive(old) ? old : nullptr, window->window->focus);
}

RES_Obj WGT_GetFocus(RES_Obj window)
{
    ResObject* live = ResObject::Check(window, "WGT_GetFocus")->Window();
    // The stored handle can outlive its widget, so it is tested before it is returned.
    if (!live || !ResObject::IsLive(live->window->focus))
        return nullptr;
    return live->window->focus;
}

void WGT_KeyHandled(RES_Obj)
{
    // One flag serves the whole queue; the widget argument is ignored.
    EventQueue::Get().KeyHandled() = true;
}

bool WGT_IsKeyHandled(RES_Obj)
{
    return EventQueue::Get().KeyHandled();
}

void WGT_UseWaitCursor(RES_Obj widget)
{
    ResObject* window = ResObject::Check(widget, "WGT_UseWaitCursor")->Window();
    if (!window)
        return;
    ++window->window->waitCursorCount;
    Backend::Window().SetCursor(window, 1);
    EventQueue::Get().WaitCursorUsed();
}
