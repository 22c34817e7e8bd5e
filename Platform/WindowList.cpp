// Window order, activation and modal loops.
#include "WindowList.h"

#include "EVENT.h"
#include "ResObject.h"

#include <algorithm>

WindowList& WindowList::Get()
{
    static auto* list = new WindowList; // windows may go away while statics do
    return *list;
}

void WindowList::Add(ResObject* window)
{
    order_.push_back(window);
}

void WindowList::Remove(ResObject* window)
{
    // Ends the modal loops of the window with 0. This reads the handle, so Remove must be called
    // before the object is destroyed.
    for (ModalFrame* frame : modal_)
        if (frame->window == window->handle && !frame->done) {
            frame->done = true;
            frame->value = 0;
        }
    order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
    Forget(window);
}

void WindowList::Raise(ResObject* window)
{
    auto it = std::find(order_.begin(), order_.end(), window);
    if (it == order_.end())
        return;
    order_.erase(it);
    // The first entry is the front window; UpdateActive searches from there.
    order_.insert(order_.begin(), window);
}

void WindowList::Forget(ResObject* window)
{
    if (active_ == window)
        active_ = nullptr;
}

void WindowList::UpdateActive()
{
    ResObject* front = nullptr;
    for (ResObject* window : order_)
        if (window->window->visible && !window->window->minimized) {
            front = window;
            break;
        }
    if (front == active_)
        return;
    const RES_Obj previous = HandleOf(active_);
    const RES_Obj next = HandleOf(front);
    // Set before the notifications, so a nested UpdateActive from a handler compares against the
    // new state.
    active_ = front;
    if (ResObject::IsLive(previous))
        RES_Notify(previous, NFY_DEACTIVATE);
    // The deactivation handler may have destroyed the next window or moved activation elsewhere;
    // either way this notification would be stale.
    if (ResObject::IsLive(next) && active_ == front)
        RES_Notify(next, NFY_ACTIVATE);
}

bool WindowList::IsBlocked(ResObject* window) const
{
    if (modal_.empty())
        return false;
    // Only the innermost loop blocks. Its window and that window's descendants stay usable, which
    // the walk up the parents finds.
    const RES_Obj modal = modal_.back()->window;
    for (ResObject* w = window; w; w = w->window ? w->window->parentWindow : nullptr)
        if (w->handle == modal)
            return false;
    // A modal window that is already gone blocks nothing.
    return ResObject::IsLive(modal);
}
