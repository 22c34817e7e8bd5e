// The handled marks of the current event and pointer motion over widgets.
#include "WGT.h"

#include "EVENT.h"
#include "LBOX.h"
#include "ListBoxClass.h"
#include "ResClass.h"
#include "ResObject.h"
#include "SAREA.h"
#include "ScrollAreaClass.h"
#include "ToolkitEvent.h"
#include "WidgetInput.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Holds one set of handled marks for the whole program and routes wheel, motion and focus changes
// to widgets. Motion clears the marks before notifying; handlers set them and later code reads
// them, with the widget argument ignored. Handlers may destroy objects, so handles are looked up
// again after notifications.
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

// Finds the deepest visible widget at a point given in the object's own coordinates, or null.
// Disabled widgets are found too.
ResObject* Under(ResObject* object, int x, int y)
{
    // From last to first, so where siblings overlap the later one wins.
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
        ResObject* child = it->get();
        const RES_Box& b = child->box;
        if (child->kind != ResKind::Widget || (child->flags & RES_FLAG_HIDDEN) || x < b.x || y < b.y ||
            x >= b.x + b.w || y >= b.y + b.h)
            continue;
        // Child boxes are relative to their parent: x 30 in a child at x 20 becomes 10.
        ResObject* deeper = Under(child, x - b.x, y - b.y);
        return deeper ? deeper : child;
    }
    return nullptr;
}

template <typename Class>
bool Is(const ResObject* widget)
{
    return dynamic_cast<const Class*>(&ResClass::Of(widget->className)) != nullptr;
}

} // namespace

// Turns wheel notches into button clicks on a scroll bar, so scrolling takes the same path as a
// press there. Returns false if nothing scrollable lies under the pointer.
bool EVENT_PostWheel(RES_Obj window, int16_t x, int16_t y, int32_t dx, int32_t dy, int32_t mods)
{
    ResObject* model = ResObject::Check(window, "EVENT_PostWheel");
    ResObject* widget = Under(model, x, y);
    // Climbs from the widget hit to the nearest scroll area or list.
    while (widget && widget != model && !Is<ScrollAreaClass>(widget) && !Is<ListBoxClass>(widget))
        widget = widget->parent;
    if (!widget || widget == model)
        return false;
    const bool list = Is<ListBoxClass>(widget);
    // A list scrolls up and down only.
    const bool down = dy != 0 || list;
    const int32_t notches = down ? dy : dx;
    RES_Box bar{0, 0, 0, 0};
    if (list)
        bar = ListBoxClass::ScrollBar(widget);
    else
        SAREA_PartToRect(widget->handle, down ? SAREA_PART_VBAR : SAREA_PART_HBAR, &bar);
    // An empty bar has no place to click.
    if (notches == 0 || bar.w <= 0 || bar.h <= 0)
        return false;
    int32_t left, top;
    WGT_OffsetInWindow(widget, &left, &top);
    // Clicks land one pixel inside the bar's end, on its middle line. For a vertical bar 100 high,
    // a negative notch hits row 1 and a positive one row 98.
    const int32_t at = left + bar.x + (down ? bar.w / 2 : (notches < 0 ? 1 : bar.w - 2));
    const int32_t height = top + bar.y + (down ? (notches < 0 ? 1 : bar.h - 2) : bar.h / 2);
    const auto px = static_cast<int16_t>(std::clamp(at, -32768, 32767));
    const auto py = static_cast<int16_t>(std::clamp(height, -32768, 32767));
    // Each notch is a full press and release. The window is tested every time because a click may
    // close it.
    for (int32_t notch = 0; notch < std::abs(notches) && ResObject::IsLive(window); ++notch) {
        EVENT_PostButton(window, true, px, py, 1, mods);
        EVENT_PostButton(window, false, px, py, 1, mods);
    }
    return true;
}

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
        // Stored before the notification, so a handler that causes more motion already finds the
        // new target.
        hovered = target;
        if (left && left->Window() == window)
            RES_Notify(left->handle, NFY_POINTER_LEFT);
    }
    // Looked up afresh, since the handler above may have destroyed the target. A disabled widget
    // is remembered as hovered but gets no motion.
    const ResObject* live = ResObject::Find(target);
    if (!live || (live->flags & RES_FLAG_DISABLED))
        return;
    // Motion with a button down is reported as a drag.
    bool held = event.mods & (EVENT_BUTTON1 | EVENT_BUTTON2 | EVENT_BUTTON3);
    RES_Notify(target, held ? NFY_POINTER_DRAG : NFY_POINTER);
}

// Tells the old owner first, then the new one if it is a list box; other classes get no gain
// notice here.
void WGT_FocusMoved(ResObject* window, RES_Obj from, RES_Obj to)
{
    const RES_Obj windowHandle = window->handle;
    if (ResObject* left = ResObject::Find(from); left && left->Window() == window)
        RES_Notify(from, NFY_FOCUS_LOST);
    if (!ResObject::IsLive(windowHandle))
        return;
    ResObject* gaining = ResObject::Find(to);
    // The focus is compared again because the loss handler may have moved it elsewhere.
    if (gaining && window->window->focus == to && dynamic_cast<const ListBoxClass*>(&ResClass::Of(gaining->className)))
        RES_Notify(to, NFY_LBOX_FOCUS);
}
