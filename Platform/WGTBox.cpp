// Widget boxes, coordinates, state, fonts, pens and cursors.
#include "WGT.h"

#include "Backend.h"
#include "CURS.h"
#include "DRAW.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "WIN.h"
#include "WidgetInput.h"
#include "WindowDriver.h"

#include <algorithm>

// Places, shows, enables and styles widgets, with windows passing through the same calls. Handles
// are checked first; then box, flag or style changes are stored and the affected area is
// invalidated. Positions are relative to the parent, so window and absolute coordinates come from
// summing boxes up the tree. Windows hand geometry and visibility to the WIN calls.
ResObject* WGT_Checked(RES_Obj widget, const char* call)
{
    ResObject* live = ResObject::Check(widget, call);
    if (live->kind != ResKind::Widget && live->kind != ResKind::Window)
        PLATFORM_Fail(std::string(call) + ": the object is not a widget");
    return live;
}

void WGT_OffsetInWindow(ResObject* widget, int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
    // Stops below the window, whose own position isn't counted. A child at x 5 in a group at x 20
    // gives 25, and a window itself gives 0.
    for (ResObject* o = widget; o && o->kind != ResKind::Window; o = o->parent) {
        *x += o->box.x;
        *y += o->box.y;
    }
}

void WGT_InvalInParent(ResObject* widget)
{
    if (widget->kind == ResKind::Window) {
        RES_Box whole{0, 0, widget->box.w, widget->box.h};
        DRAW_InvalRect(HandleOf(widget), &whole);
    } else if (widget->parent && widget->Window()) {
        // The parent is invalidated because the widget's box is in the parent's coordinates and
        // what lies behind it must be drawn too. A widget outside a window is skipped.
        DRAW_InvalRect(HandleOf(widget->parent), &widget->box);
    }
}

void WGT_GetBox(RES_Obj widget, RES_Box* box)
{
    *box = WGT_Checked(widget, "WGT_GetBox")->box;
}

void WGT_SetBox(RES_Obj widget, const RES_Box* box)
{
    ResObject* live = WGT_Checked(widget, "WGT_SetBox");
    // The one box serves as both origin and size.
    WGT_Configure(HandleOf(live), box, box);
}

void WGT_GetResBox(RES_Obj widget, RES_Box* box)
{
    *box = WGT_Checked(widget, "WGT_GetResBox")->resBox;
}

// Either box may be null for a widget, leaving its position or size as it was. The origin box
// supplies just x and y, the size box just w and h.
void WGT_Configure(RES_Obj widget, const RES_Box* origin, const RES_Box* size)
{
    ResObject* live = WGT_Checked(widget, "WGT_Configure");
    if (live->kind == ResKind::Window) {
        WIN_ConfigureAbsFrame(HandleOf(live), origin, size);
        return;
    }
    // Invalidates the old place; the call after the change covers the new one. Without this one a
    // moved widget would leave its old image behind.
    WGT_InvalInParent(live);
    if (origin) {
        live->box.x = origin->x;
        live->box.y = origin->y;
    }
    // Compared before storing, so that a pure move or an unchanged size sends no NFY_SIZE.
    bool resized = size && (size->w != live->box.w || size->h != live->box.h);
    if (resized) {
        live->box.w = size->w;
        live->box.h = size->h;
    }
    WGT_InvalInParent(live);
    Backend::Window().WidgetChanged(live);
    // Last, so that a handler finds the box stored and the window driver informed.
    if (resized)
        RES_Notify(HandleOf(live), NFY_SIZE);
}

void WGT_ConvertWgtToAbs(RES_Obj widget, int16_t* x, int16_t* y)
{
    ResObject* live = WGT_Checked(widget, "WGT_ConvertWgtToAbs");
    int32_t dx, dy;
    WGT_OffsetInWindow(live, &dx, &dy);
    RES_Box frame;
    if (ResObject* window = live->Window())
        WIN_QueryAbsFrame(HandleOf(window), &frame);
    *x = static_cast<int16_t>(*x + dx + frame.x);
    *y = static_cast<int16_t>(*y + dy + frame.y);
}

void WGT_ConvertAbsToWgt(RES_Obj widget, int16_t* x, int16_t* y)
{
    ResObject* live = WGT_Checked(widget, "WGT_ConvertAbsToWgt");
    int32_t dx, dy;
    WGT_OffsetInWindow(live, &dx, &dy);
    RES_Box frame;
    if (ResObject* window = live->Window())
        WIN_QueryAbsFrame(HandleOf(window), &frame);
    *x = static_cast<int16_t>(*x - dx - frame.x);
    *y = static_cast<int16_t>(*y - dy - frame.y);
}

namespace {

// Common path for the enabled and hidden bits of a widget.
void SetFlag(ResObject* live, uint32_t flag, bool on)
{
    uint32_t flags = on ? (live->flags | flag) : (live->flags & ~flag);
    // Repeating a call costs no redraw and no driver call.
    if (flags == live->flags)
        return;
    if (flag == RES_FLAG_HIDDEN && on)
        WGT_InvalInParent(live); // what it covered shows again
    live->flags = flags;
    // For a window just the bit is stored.
    if (live->kind == ResKind::Widget) {
        WGT_InvalInParent(live);
        Backend::Window().WidgetChanged(live);
    }
}

} // namespace

void WGT_Enable(RES_Obj widget)
{
    SetFlag(WGT_Checked(widget, "WGT_Enable"), RES_FLAG_DISABLED, false);
}

void WGT_Disable(RES_Obj widget)
{
    SetFlag(WGT_Checked(widget, "WGT_Disable"), RES_FLAG_DISABLED, true);
}

void WGT_SetEnabled(RES_Obj widget, bool enabled)
{
    SetFlag(WGT_Checked(widget, "WGT_SetEnabled"), RES_FLAG_DISABLED, !enabled);
}

bool WGT_IsEnabled(RES_Obj widget)
{
    return !(WGT_Checked(widget, "WGT_IsEnabled")->flags & RES_FLAG_DISABLED);
}

void WGT_SetVisible(RES_Obj widget)
{
    ResObject* live = WGT_Checked(widget, "WGT_SetVisible");
    // A window's visibility belongs to the WIN calls, not to the hidden flag.
    if (live->kind == ResKind::Window)
        WIN_Show(HandleOf(live));
    else
        SetFlag(live, RES_FLAG_HIDDEN, false);
}

void WGT_SetInvisible(RES_Obj widget)
{
    ResObject* live = WGT_Checked(widget, "WGT_SetInvisible");
    if (live->kind == ResKind::Window)
        WIN_Hide(HandleOf(live));
    else
        SetFlag(live, RES_FLAG_HIDDEN, true);
}

bool WGT_IsVisible(RES_Obj widget)
{
    ResObject* live = WGT_Checked(widget, "WGT_IsVisible");
    if (live->kind == ResKind::Window)
        return WIN_IsVisible(HandleOf(live));
    // Reports the widget's own flag; a hidden parent doesn't change the answer.
    return !(live->flags & RES_FLAG_HIDDEN);
}

void WGT_Inval(RES_Obj widget, int32_t)
{
    // A popup menu shows only while it runs, in a native window of its own
    // that the window system repairs: once it is closed nothing of it is left
    // to redraw.
    if (ResObject::Check(widget, "WGT_Inval")->kind == ResKind::Menu)
        return;
    // Menus have left by now; they would fail this check, which accepts widgets and windows.
    ResObject* live = WGT_Checked(widget, "WGT_Inval");
    RES_Box whole{0, 0, live->box.w, live->box.h};
    DRAW_InvalRect(HandleOf(live), &whole);
}

void WGT_SetFont(RES_Obj widget, RES_Obj font)
{
    ResObject* live = WGT_Checked(widget, "WGT_SetFont");
    DRAW_SetFont(HandleOf(live), font);
    // The name is kept beside the drawing font, and a null font empties it.
    live->font = font ? ResObject::Check(font, "WGT_SetFont")->name : std::string();
    WGT_Inval(HandleOf(live), 1);
}

void WGT_SetPen(RES_Obj widget, RES_Obj pen)
{
    ResObject* live = WGT_Checked(widget, "WGT_SetPen");
    DRAW_SetPen(HandleOf(live), pen);
    WGT_Inval(HandleOf(live), 1);
}

void WGT_UseCursor(RES_Obj widget, RES_Obj cursor)
{
    ResObject* live = WGT_Checked(widget, "WGT_UseCursor");
    // Without a cursor, id 0 is passed to the window driver.
    int32_t id = cursor ? CURS_GetId(cursor) : 0;
    ObjectState& state = STATE_Of(live);
    // The new cursor is taken before the old one is released. When both are the same object, the
    // other order could drop its last share.
    if (cursor)
        RES_Use(cursor);
    if (ResObject::IsLive(state.cursor))
        RES_Release(state.cursor);
    state.cursor = cursor;
    if (ResObject* window = live->Window())
        Backend::Window().SetCursor(window, id);
}

namespace {

// Passes a size change down the tree. A child takes part if its "grow" property contains w, h or
// both; one without the property is skipped together with everything below it.
void Follow(ResObject* object, int32_t dw, int32_t dh)
{
    const RES_Obj objectHandle = object->handle;
    // Goes by index because handlers can change the list, which would invalidate iterators.
    for (size_t i = 0; i < object->children.size(); ++i) {
        ResObject* child = object->children[i].get();
        auto grow = child->props.find("grow");
        if (child->kind != ResKind::Widget || grow == child->props.end())
            continue;
        bool w = grow->second.find('w') != std::string::npos, h = grow->second.find('h') != std::string::npos;
        // Sizes stop at 0: a width of 50 with a change of -80 becomes 0, not -30.
        if (w)
            child->box.w = static_cast<int16_t>(std::max(0, child->box.w + dw));
        if (h)
            child->box.h = static_cast<int16_t>(std::max(0, child->box.h + dh));
        // A direction in which the child doesn't grow passes on 0, so its own children keep that
        // size. They are resized before the child is notified.
        Follow(child, w ? dw : 0, h ? dh : 0);
        // A child whose growing directions have no change gets no notification.
        if ((w && dw) || (h && dh)) {
            Backend::Window().WidgetChanged(child);
            RES_Notify(HandleOf(child), NFY_USER_SIZE);
        }
        if (!ResObject::IsLive(objectHandle) || i >= object->children.size() || object->children[i].get() != child)
            return; // a handler changed the tree
    }
}

} // namespace

void WGT_FollowWindow(ResObject* window, int32_t dw, int32_t dh)
{
    const RES_Obj windowHandle = window->handle;
    Follow(window, dw, dh);
    // One redraw of the whole window at the end covers the boxes changed above, provided a handler
    // hasn't destroyed it.
    if (ResObject::IsLive(windowHandle))
        WGT_InvalInParent(window);
}
