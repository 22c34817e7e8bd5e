// Native windows.
#include "FltkWindowDriver.h"

#include "EVENT.h"
#include "FltkCursors.h"
#include "FltkWindow.h"
#include "ResObject.h"

#include <FL/Fl.H>

// Keeps one native window per model window in a map keyed by the model pointer; the map owns the
// native side. Open adds an entry without showing it, SetVisible shows or hides it, and Close
// hides and erases it. The other calls do nothing for a model window that has no entry.
FltkWindowDriver::FltkWindowDriver() = default;

FltkWindowDriver::~FltkWindowDriver()
{
    for (auto& [model, window] : windows_)
        window->hide();
}

FltkWindow* FltkWindowDriver::Find(const ResObject* window) const
{
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

void FltkWindowDriver::Open(ResObject* window)
{
    // A repeated Open keeps the existing native window and its canvas.
    if (Find(window))
        return;
    auto native = std::make_unique<FltkWindow>(window);
    if (window->flags & RES_FLAG_MODAL)
        native->set_modal();
    windows_[window] = std::move(native);
}

void FltkWindowDriver::Close(ResObject* window)
{
    auto it = windows_.find(window);
    if (it == windows_.end())
        return;
    it->second->hide();
    windows_.erase(it);
}

void FltkWindowDriver::SetVisible(ResObject* window, bool visible)
{
    FltkWindow* native = Find(window);
    if (!native)
        return;
    if (!visible) {
        native->hide();
        return;
    }
    // Read before show(), which makes it true. FLTK's hide() drops the system window, so a window
    // shown again after hiding gets the update event too.
    bool first = !native->shown();
    native->show();
    // A window shown for the first time has an empty canvas: the model draws it all.
    if (first)
        EVENT_PostUpdate(window->handle);
}

void FltkWindowDriver::SetTitle(ResObject* window, const std::string& title)
{
    if (FltkWindow* native = Find(window))
        native->SetTitle(title);
}

void FltkWindowDriver::SetFrame(ResObject* window)
{
    if (FltkWindow* native = Find(window))
        native->SyncFrame();
}

void FltkWindowDriver::Raise(ResObject* window)
{
    // FLTK's show() raises a window that is already shown; the shown() test keeps Raise from
    // opening a hidden one.
    if (FltkWindow* native = Find(window); native && native->shown())
        native->show();
}

void FltkWindowDriver::SetCursor(ResObject* window, int32_t cursor)
{
    if (FltkWindow* native = Find(window); native && native->shown()) {
        native->cursor(FLTK_CursorOf(cursor));
        // The wait cursor shows while the program is busy, not at the next wait.
        Fl::flush();
    }
}

void FltkWindowDriver::WidgetChanged(ResObject* widget)
{
    if (FltkWindow* native = Find(widget->Window()))
        native->redraw();
}
