// The handled marks of the current event and pointer motion over widgets.
#include "WGT.h"

#include "EVENT.h"
#include "LBOX.h"
#include "ListBoxClass.h"
#include "ResClass.h"
#include "ResObject.h"
#include "ToolkitEvent.h"
#include "WidgetInput.h"

namespace {

struct Marks {
    bool mouse = false;
    bool cursor = false;
    bool focus = false;
};

Marks& Current()
{
    static Marks marks;
    return marks;
}

ResObject* Under(ResObject* object, int x, int y)
{
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
        ResObject* child = it->get();
        const RES_Box& b = child->box;
        if (child->kind != ResKind::Widget || (child->flags & RES_FLAG_HIDDEN) || x < b.x || y < b.y ||
            x >= b.x + b.w || y >= b.y + b.h)
            continue;
        ResObject* deeper = Under(child, x - b.x, y - b.y);
        return deeper ? deeper : child;
    }
    return nullptr;
}

} // namespace

void WGT_ClearMarks()
{
    Current() = Marks();
}

void WGT_MouseHandled(RES_Obj)
{
    Current().mouse = true;
}

bool WGT_IsMouseHandled(RES_Obj)
{
    return Current().mouse;
}

void WGT_CursorHandled(RES_Obj)
{
    Current().cursor = true;
}

bool WGT_IsCursorHandled(RES_Obj)
{
    return Current().cursor;
}

void WGT_FocusHandled(RES_Obj)
{
    Current().focus = true;
}

bool WGT_IsFocusHandled(RES_Obj)
{
    return Current().focus;
}

void EVENT_SetMouseEventProcessed(int32_t processed)
{
    Current().mouse = processed != 0;
}

void WGT_DispatchMotion(ResObject* window, const ToolkitEvent& event)
{
    WGT_ClearMarks();
    const RES_Obj target = HandleOf(Under(window, event.x, event.y));
    RES_Obj& hovered = STATE_Of(window).hovered;
    if (hovered != target) {
        ResObject* left = ResObject::Find(hovered);
        hovered = target;
        if (left && left->Window() == window)
            RES_Notify(left->handle, NFY_POINTER_LEFT);
    }
    const ResObject* live = ResObject::Find(target);
    if (!live || (live->flags & RES_FLAG_DISABLED))
        return;
    bool held = event.mods & (EVENT_BUTTON1 | EVENT_BUTTON2 | EVENT_BUTTON3);
    RES_Notify(target, held ? NFY_POINTER_DRAG : NFY_POINTER);
}

void WGT_FocusMoved(ResObject* window, RES_Obj from, RES_Obj to)
{
    const RES_Obj windowHandle = window->handle;
    if (ResObject* left = ResObject::Find(from); left && left->Window() == window)
        RES_Notify(from, NFY_FOCUS_LOST);
    if (!ResObject::IsLive(windowHandle))
        return;
    ResObject* gaining = ResObject::Find(to);
    if (gaining && window->window->focus == to && dynamic_cast<const ListBoxClass*>(&ResClass::Of(gaining->className)))
        RES_Notify(to, NFY_LBOX_FOCUS);
}
