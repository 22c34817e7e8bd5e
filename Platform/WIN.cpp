// Window calls.
#include "WIN.h"

#include "Backend.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "RLIB.h"
#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"
#include "SystemDriver.h"
#include "WindowDriver.h"
#include "WindowList.h"

#include <algorithm>

namespace {

// Resolves a handle to its object and insists that it is a window, which is what lets the callers
// use live->window without testing it. The call text names the calling function in the failure
// message, followed by the object's name, or its class name when the name is empty.
ResObject* Win(WIN_Obj window, const char* call)
{
    ResObject* live = ResObject::Check(window, call);
    if (live->kind != ResKind::Window)
        PLATFORM_Fail(std::string(call) + ": " + (live->name.empty() ? live->className : live->name) +
                      " is not a window");
    return live;
}

// Set together with aboutData by WIN_SetAboutProcDS; while it is null, WIN_CallAboutProc does
// nothing.
WIN_AboutProc aboutProc = nullptr;
intptr_t aboutData = 0;

// Pops the modal frame whatever way the loop ends.
struct ModalScope {
    explicit ModalScope(ModalFrame* frame) : frame(frame) { WindowList::Get().Modal().push_back(frame); }
    ~ModalScope()
    {
        auto& modal = WindowList::Get().Modal();
        // Erases by value instead of popping the last entry, so the scope takes out its own frame
        // wherever that stands in the list.
        modal.erase(std::remove(modal.begin(), modal.end(), frame), modal.end());
    }
    ModalFrame* frame;
};

} // namespace

WIN_Obj WIN_Load(const std::string& module, const std::string& name)
{
    ResModule* found = ResLibrary::FindModule(module);
    if (!found)
        PLATFORM_Fail("WIN_Load: no resource module " + module + " is loaded");
    // The definition is checked before anything is loaded, so a missing name or an object of
    // another kind fails here without creating an object.
    const ResObject* definition = found->Definition(name);
    if (!definition || definition->kind != ResKind::Window)
        PLATFORM_Fail("WIN_Load: module " + module + " has no window " + name);
    return HandleOf(found->Load(name));
}

void WIN_Init(WIN_Obj window)
{
    // The flag is only tested here, not set; once it is set, further calls send nothing.
    if (!(Win(window, "WIN_Init")->flags & RES_FLAG_INITIALIZED))
        RES_Notify(window, NFY_INIT);
}

void WIN_Show(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_Show");
    WindowState& state = *live->window;
    // The native window is opened on the first show, not on load. The mark is set before Open, so
    // a nested show would not open a second one, and WIN_SelfTerminate reads it to decide whether
    // there is a native window to close.
    if (!state.native) {
        state.native = true;
        Backend::Window().Open(live);
    }
    // Kept before the state changes, so NFY_SHOW goes out only when a hidden window appears.
    // Showing a visible window still raises it.
    bool wasVisible = state.visible;
    state.visible = true;
    live->flags &= ~RES_FLAG_HIDDEN;
    Backend::Window().SetVisible(live, true);
    WindowList::Get().Raise(live);
    if (!wasVisible)
        RES_Notify(window, NFY_SHOW);
    // The NFY_SHOW handler may have terminated the window, so from here on only the handle may be
    // tested, not live.
    if (ResObject::IsLive(window))
        WindowList::Get().UpdateActive();
}

void WIN_Hide(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_Hide");
    // Must be cleared before UpdateActive, which passes over invisible windows and so hands
    // activation to the next one in the order.
    live->window->visible = false;
    Backend::Window().SetVisible(live, false);
    WindowList::Get().UpdateActive();
}

bool WIN_IsVisible(WIN_Obj window)
{
    return Win(window, "WIN_IsVisible")->window->visible;
}

WIN_Obj WIN_GetActiveWin()
{
    return HandleOf(WindowList::Get().Active());
}

int32_t WIN_GetMode(WIN_Obj window)
{
    return (Win(window, "WIN_GetMode")->flags & RES_FLAG_MODAL) ? 1 : 0;
}

// Runs a nested event loop until WIN_ModalReturn or the window's termination marks this call's
// frame as done. Each call has its own frame, so modal loops can nest, even on one window.
int32_t WIN_ModalProcess(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_ModalProcess");
    // Declared before the scope, so the scope is destroyed first and takes the pointer out of the
    // modal list while the frame still exists.
    ModalFrame frame{HandleOf(live)};
    ModalScope scope(&frame);
    if (!live->window->visible)
        WIN_Show(window);
    else
        WIN_PopToFront(window);
    while (!frame.done && ResObject::IsLive(window)) {
        // Pending events are handled one at a time before any wait, because each of them may
        // finish the frame or destroy the window, and the loop condition has to see that.
        if (EVENT_IsPending()) {
            EVENT_ProcessNext();
            continue;
        }
        // Copied before the wait, so the failure message does not depend on the object still being
        // there afterwards.
        std::string name = live->name;
        if (!Backend::System().WaitForInput(WaitKind::Modal, "the modal window " + name))
            PLATFORM_Fail("the modal window " + name + " waits for input that never comes (no script answers it)");
    }
    // A window that went away without a result gives 0.
    return frame.done ? frame.value : 0;
}

void WIN_ModalReturn(WIN_Obj window, int32_t value)
{
    ResObject* live = Win(window, "WIN_ModalReturn");
    auto& modal = WindowList::Get().Modal();
    // Searches from the newest frame, so of two loops on the same window the first call ends the
    // inner one and the second call the outer one. Skipping done frames also keeps a second call
    // from overwriting a value that its loop has not returned yet. Without a matching frame
    // nothing happens.
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        if ((*it)->window == live->handle && !(*it)->done) {
            (*it)->done = true;
            (*it)->value = value;
            return;
        }
}

bool WIN_IsInModalProcess(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_IsInModalProcess");
    // A finished frame stays in the list until its loop unwinds, so the done mark has to be tested
    // as well.
    for (ModalFrame* frame : WindowList::Get().Modal())
        if (frame->window == live->handle && !frame->done)
            return true;
    return false;
}

void WIN_SetLabel(WIN_Obj window, const std::string& label)
{
    ResObject* live = Win(window, "WIN_SetLabel");
    live->label = label;
    Backend::Window().SetTitle(live, label);
}

std::string WIN_GetLabel(WIN_Obj window)
{
    return Win(window, "WIN_GetLabel")->label;
}

void WIN_SetIconLabel(WIN_Obj window, const std::string& label)
{
    Win(window, "WIN_SetIconLabel")->window->iconLabel = label;
}

std::string WIN_GetIconLabel(WIN_Obj window)
{
    return Win(window, "WIN_GetIconLabel")->window->iconLabel;
}

RES_Obj WIN_GetMenuBar(WIN_Obj window)
{
    // The window keeps ownership of the menu bar; the caller gets a handle only.
    return HandleOf(Win(window, "WIN_GetMenuBar")->window->menuBar.get());
}

void WIN_QueryAbsFrame(WIN_Obj window, RES_Box* frame)
{
    *frame = Win(window, "WIN_QueryAbsFrame")->box;
}

void WIN_ConfigureAbsFrame(WIN_Obj window, const RES_Box* origin, const RES_Box* size)
{
    ResObject* live = Win(window, "WIN_ConfigureAbsFrame");
    // Both comparisons must come before the box is written, or the old values would be lost. A
    // null origin or size leaves that half alone, and an origin equal to the current position
    // sends no NFY_MOVE.
    bool moved = origin && (origin->x != live->box.x || origin->y != live->box.y);
    bool resized = size && (size->w != live->box.w || size->h != live->box.h);
    if (origin) {
        live->box.x = origin->x;
        live->box.y = origin->y;
    }
    if (size) {
        // A negative size is stored as 0, so -5 becomes 0. The explicit int16_t is needed because
        // the literal 0 is an int.
        live->box.w = std::max<int16_t>(size->w, 0);
        live->box.h = std::max<int16_t>(size->h, 0);
    }
    Backend::Window().SetFrame(live);
    if (moved)
        RES_Notify(window, NFY_MOVE);
    // The NFY_MOVE handler may have terminated the window.
    if (resized && ResObject::IsLive(window))
        RES_Notify(window, NFY_SIZE);
}

void WIN_Minimize(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_Minimize");
    // Minimizing twice must not notify twice.
    if (live->window->minimized)
        return;
    live->window->minimized = true;
    Backend::Window().SetFrame(live);
    RES_Notify(HandleOf(live), NFY_MINIMIZE);
    // Passes activation on, since minimized windows cannot be active. It does not use live, which
    // the handler may have destroyed.
    WindowList::Get().UpdateActive();
}

bool WIN_IsMinimized(WIN_Obj window)
{
    return Win(window, "WIN_IsMinimized")->window->minimized;
}

void WIN_Maximize(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_Maximize");
    live->window->maximized = true;
    Backend::Window().SetFrame(live);
}

bool WIN_IsMaximized(WIN_Obj window)
{
    return Win(window, "WIN_IsMaximized")->window->maximized;
}

void WIN_PopToFront(WIN_Obj window)
{
    ResObject* live = Win(window, "WIN_PopToFront");
    WindowList::Get().Raise(live);
    Backend::Window().Raise(live);
    // NFY_MINIMIZE is sent on restoring as well as on minimizing, so a handler must ask
    // WIN_IsMinimized which of the two happened.
    if (live->window->minimized) {
        live->window->minimized = false;
        Backend::Window().SetFrame(live);
        RES_Notify(window, NFY_MINIMIZE);
    }
    if (ResObject::IsLive(window))
        WindowList::Get().UpdateActive();
}

void WIN_AddChildWin(WIN_Obj parent, WIN_Obj child, int32_t)
{
    ResObject* p = Win(parent, "WIN_AddChildWin");
    ResObject* c = Win(child, "WIN_AddChildWin");
    if (p == c)
        return;
    // Walks from the new parent to the top. If A is the parent of B, adding A to B meets A on the
    // way and fails; a cycle would make the walks over parentWindow, here and in
    // WindowList::IsBlocked, endless.
    for (ResObject* up = p; up; up = up->window->parentWindow)
        if (up == c)
            PLATFORM_Fail("WIN_AddChildWin: a window cannot be a child of its own child");
    // Leaving the old parent first keeps the child in one list only. Adding it again to the same
    // parent moves it to the end.
    if (ResObject* old = c->window->parentWindow) {
        auto& list = old->window->childWindows;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    c->window->parentWindow = p;
    p->window->childWindows.push_back(c);
}

WIN_Obj WIN_GetParentWin(WIN_Obj window)
{
    return HandleOf(Win(window, "WIN_GetParentWin")->window->parentWindow);
}

// Asks the window to close and reports whether it did. By default the query leads through
// NFY_CLOSE to WIN_SelfTerminate; a handler that does not pass it on keeps the window, and the
// result is false.
bool WIN_TerminateGetStatus(WIN_Obj window)
{
    RES_Notify(HandleOf(Win(window, "WIN_TerminateGetStatus")), NFY_CLOSE_QUERY);
    return !ResObject::IsLive(window);
}

void WIN_SelfTerminate(WIN_Obj window)
{
    // A stale handle is accepted quietly, which the loops over collected handles here and in
    // VGM_LibExit rely on.
    if (!ResObject::IsLive(window))
        return;
    ResObject* live = Win(window, "WIN_SelfTerminate");
    // Handles, not the objects: terminating one child may free another.
    std::vector<RES_Obj> children;
    for (const ResObject* child : live->window->childWindows)
        children.push_back(child->handle);
    // Children go first, while their parent still exists, because each one takes itself out of the
    // parent's childWindows.
    for (RES_Obj child : children)
        WIN_SelfTerminate(child);
    for (ModalFrame* frame : WindowList::Get().Modal())
        if (frame->window == live->handle && !frame->done) {
            frame->done = true;
            frame->value = 0;
        }
    if (ResObject* parent = live->window->parentWindow) {
        auto& list = parent->window->childWindows;
        list.erase(std::remove(list.begin(), list.end(), live), list.end());
    }
    // Has to be read before WindowList::Remove, which clears the active window.
    bool wasActive = WindowList::Get().Active() == live;
    live->window->visible = false;
    if (live->window->native)
        Backend::Window().Close(live);
    // The list must drop its pointer before the object is destroyed. Activation is updated only
    // after that, so the handlers it calls cannot find this window in the list.
    WindowList::Get().Remove(live);
    ResObject::Destroy(live);
    if (wasActive)
        WindowList::Get().UpdateActive();
}

void WIN_DefNfy(WIN_Obj window, int32_t code)
{
    RES_DefNfy(HandleOf(Win(window, "WIN_DefNfy")), code);
}

void WIN_SetAboutProcDS(WIN_AboutProc proc, intptr_t data)
{
    aboutProc = proc;
    aboutData = data;
}

void WIN_CallAboutProc()
{
    if (aboutProc)
        aboutProc(aboutData);
}

int32_t WIN_GetNumWindows()
{
    return static_cast<int32_t>(WindowList::Get().Windows().size());
}

WIN_Obj WIN_GetNthWindow(int32_t index)
{
    const auto& windows = WindowList::Get().Windows();
    if (index < 0 || static_cast<size_t>(index) >= windows.size())
        return nullptr;
    return windows[static_cast<size_t>(index)]->handle;
}

int32_t GW_LibInstall()
{
    return 1;
}

int32_t GW_LibLoadInit()
{
    return 1;
}

void VGM_LibExit()
{
    // A window terminated with its parent is skipped by its stale handle.
    std::vector<RES_Obj> windows;
    // Handles are collected first because each termination changes the list being walked.
    for (const ResObject* window : WindowList::Get().Windows())
        windows.push_back(window->handle);
    for (RES_Obj window : windows)
        WIN_SelfTerminate(window);
    // Cleared after the terminations, so that events queued by them are dropped too.
    EVENT_ClearQueue();
    RLIB_UnloadAll();
}
