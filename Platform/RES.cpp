// Resource object calls.
#include "RES.h"

#include "NotifyCodes.h"
#include "PlatformFailure.h"
#include "ResClass.h"
#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"

namespace {

// Resolves the handles that callers hold into live objects, then reads, changes or notifies them.
// A null or freed handle fails in Check under the name of the call that received it. Loading finds
// or makes an object and sends it NFY_INIT through its notification procedure; the default
// procedure marks it initialised and passes the code on to its children and menubar. Running
// notifications are counted in a depth shared with ResObject, so objects destroyed by a handler
// keep their memory until the outermost notification returns.
ResObject* Live(RES_Obj object, const char* call)
{
    return ResObject::Check(object, call);
}

// Keeps deletions deferred while a notification runs, also when it fails.
struct NotifyScope {
    NotifyScope() { ++ResObject::NotifyDepth(); }
    ~NotifyScope()
    {
        // With one notification inside another the depth goes 2, 1, 0, and only the last step
        // frees the waiting objects. Outer handlers may therefore still hold pointers to them.
        if (--ResObject::NotifyDepth() == 0)
            ResObject::CollectGarbage();
    }
};

} // namespace

RES_Obj RES_LoadInit(const std::string& module, const std::string& name)
{
    ResModule* found = ResLibrary::FindModule(module);
    if (!found)
        PLATFORM_Fail("RES_LoadInit: no resource module " + module + " is loaded");
    ResObject* object = found->Load(name);
    if (!object)
        PLATFORM_Fail("RES_LoadInit: module " + module + " has no resource " + name);
    // The handle is taken before the notification, because a handler may destroy the object and
    // the pointer would then dangle.
    const RES_Obj handle = object->handle;
    // A shared resource that was loaded before comes back with the flag set and is not initialised
    // a second time.
    if (!(object->flags & RES_FLAG_INITIALIZED))
        RES_Notify(handle, NFY_INIT);
    return handle;
}

RES_Obj RES_Use(RES_Obj object)
{
    ++Live(object, "RES_Use")->shares;
    return object;
}

// Gives one share back. The count stops at 0, and a release that finds it at 0 already still goes
// on to the destruction test below.
void RES_Release(RES_Obj object)
{
    ResObject* live = Live(object, "RES_Release");
    if (live->shares > 0)
        --live->shares;
    // Windows, menus, menubars, widgets and alerts outlive their last share. An object with a
    // parent does too, since the parent owns it.
    bool shared = live->kind != ResKind::Window && live->kind != ResKind::Menu && live->kind != ResKind::MenuBar &&
                  live->kind != ResKind::Widget && live->kind != ResKind::Alert;
    if (live->shares == 0 && shared && !live->parent) {
        if (live->module)
            live->module->Forget(live);
        ResObject::Destroy(live);
    }
}

int32_t RES_GetShareCount(RES_Obj object)
{
    return Live(object, "RES_GetShareCount")->shares;
}

// The pointer leads into the object's own string, so it must not be kept past the object's life or
// a change of its name.
const char* RES_GetName(RES_Obj object)
{
    return Live(object, "RES_GetName")->name.c_str();
}

bool RES_IsNamed(RES_Obj object)
{
    return !Live(object, "RES_IsNamed")->name.empty();
}

const char* RES_GetClass(RES_Obj object)
{
    return Live(object, "RES_GetClass")->className.c_str();
}

ResKind RES_GetKind(RES_Obj object)
{
    return Live(object, "RES_GetKind")->kind;
}

int32_t RES_GetNumChildren(RES_Obj object)
{
    return static_cast<int32_t>(Live(object, "RES_GetNumChildren")->children.size());
}

// An index below 0 or past the last child gives null, but a dead handle still fails.
RES_Obj RES_GetNthChild(RES_Obj object, int32_t index)
{
    ResObject* live = Live(object, "RES_GetNthChild");
    if (index < 0 || static_cast<size_t>(index) >= live->children.size())
        return nullptr;
    return live->children[static_cast<size_t>(index)]->handle;
}

RES_Obj RES_GetParent(RES_Obj object)
{
    return HandleOf(Live(object, "RES_GetParent")->parent);
}

RES_Obj RES_FindChild(RES_Obj object, const std::string& name)
{
    return HandleOf(Live(object, "RES_FindChild")->FindDescendant(name));
}

intptr_t RES_GetClientData(RES_Obj object)
{
    return Live(object, "RES_GetClientData")->client;
}

void RES_SetClientData(RES_Obj object, intptr_t data)
{
    Live(object, "RES_SetClientData")->client = data;
}

// A null procedure puts the default one back, so nfy can be called without a test.
void RES_SetNfyProcDS(RES_Obj object, RES_NfyProc proc, intptr_t data)
{
    ResObject* live = Live(object, "RES_SetNfyProcDS");
    live->nfy = proc ? proc : RES_DefNfy;
    live->nfyData = data;
}

RES_NfyProc RES_GetNfyProc(RES_Obj object)
{
    return Live(object, "RES_GetNfyProc")->nfy;
}

intptr_t RES_GetNfyData(RES_Obj object)
{
    return Live(object, "RES_GetNfyData")->nfyData;
}

void RES_Notify(RES_Obj object, int32_t code)
{
    ResObject* live = Live(object, "RES_Notify");
    // The scope opens after the check, so a dead handle leaves the depth untouched.
    NotifyScope scope;
    live->nfy(HandleOf(live), code);
}

// NFY_INIT is handled here for objects of any class; other codes go to the behaviour registered
// for the object's class name.
void RES_DefNfy(RES_Obj object, int32_t code)
{
    ResObject* live = Live(object, "RES_DefNfy");
    if (code != NFY_INIT) {
        ResClass::Of(live->className).DefaultNotify(live, code);
        return;
    }
    // The flag is set before the children run, so a child's handler that asks about the parent
    // finds it initialised.
    live->flags |= RES_FLAG_INITIALIZED;
    // Children are initialised in order; the count is read again after each,
    // as a handler may change the tree.
    for (size_t i = 0; ResObject::IsLive(object) && i < live->children.size(); ++i) {
        ResObject* child = live->children[i].get();
        if (!(child->flags & RES_FLAG_INITIALIZED))
            RES_Notify(HandleOf(child), NFY_INIT);
    }
    // The menubar is held by the window state and not among the children, so the loop above misses
    // it. Liveness is tested again because a child's handler may have destroyed the window.
    if (ResObject::IsLive(object) && live->window && live->window->menuBar) {
        ResObject* bar = live->window->menuBar.get();
        if (!(bar->flags & RES_FLAG_INITIALIZED))
            RES_Notify(HandleOf(bar), NFY_INIT);
    }
}

uint32_t RES_GetFlags(RES_Obj object)
{
    return Live(object, "RES_GetFlags")->flags;
}

bool RES_IsInitialized(RES_Obj object)
{
    return (Live(object, "RES_IsInitialized")->flags & RES_FLAG_INITIALIZED) != 0;
}

void RES_QueryBox(RES_Obj object, RES_Box* box)
{
    *box = Live(object, "RES_QueryBox")->box;
}

void RES_QueryResBox(RES_Obj object, RES_Box* box)
{
    *box = Live(object, "RES_QueryResBox")->resBox;
}

std::string RES_GetLabel(RES_Obj object)
{
    return Live(object, "RES_GetLabel")->label;
}

void RES_SetLabel(RES_Obj object, const std::string& label)
{
    Live(object, "RES_SetLabel")->label = label;
}

std::string RES_GetFontName(RES_Obj object)
{
    return Live(object, "RES_GetFontName")->font;
}

std::string RES_GetProperty(RES_Obj object, const std::string& key)
{
    ResObject* live = Live(object, "RES_GetProperty");
    auto it = live->props.find(key);
    // A missing key and a key set to an empty text look the same to the caller.
    return it == live->props.end() ? std::string() : it->second;
}

// Takes a null or stale handle without failing, so a caller can test a handle after running code
// that may destroy the object.
bool RES_IsLive(RES_Obj object)
{
    return ResObject::IsLive(object);
}
