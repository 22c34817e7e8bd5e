// Resource objects: deep copies, the live set and deferred destruction.
#include "ResObject.h"

#include "EventQueue.h"
#include "PlatformFailure.h"
#include "ResHandleTable.h"
#include "ResModule.h"
#include "WindowList.h"

#include <algorithm>

namespace {

// Copies object trees, finds objects by handle and destroys them in two steps. Destroy first
// withdraws the handles of the whole tree and unlinks it, then moves it to the graveyard, where
// the memory stays valid while a notification runs. Outside notifications the graveyard is emptied
// at once. An object with a parent is owned by that parent or its holder, while a top-level object
// is owned by nobody but the live set.
std::vector<std::unique_ptr<ResObject>>& Graveyard()
{
    static auto* graveyard = new std::vector<std::unique_ptr<ResObject>>;
    return *graveyard;
}

// Withdraws the handles of the whole tree, including submenus and a menubar, which hang outside
// the children. The memory is untouched, so running handlers can still read it.
void MarkDead(ResObject* object)
{
    ResHandleTable::Get().Remove(object->handle);
    for (auto& child : object->children)
        MarkDead(child.get());
    for (MenuItem& item : object->items)
        if (item.submenu)
            MarkDead(item.submenu.get());
    if (object->window && object->window->menuBar)
        MarkDead(object->window->menuBar.get());
}

} // namespace

ResObject::ResObject(ResKind kind, std::string className, std::string name)
    : handle(ResHandleTable::Get().Add(this)),
      kind(kind),
      className(std::move(className)),
      name(std::move(name)),
      nfy(RES_DefNfy)
{}

// After MarkDead the handle is no longer found and this does nothing; it matters for objects freed
// without Destroy.
ResObject::~ResObject()
{
    ResHandleTable::Get().Remove(handle);
}

// Copies the content of the tree but not its history: the copy gets new handles and the default
// notification procedure, and module, shares and client data are not taken over.
std::unique_ptr<ResObject> ResObject::Clone() const
{
    auto copy = std::make_unique<ResObject>(kind, className, name);
    copy->box = box;
    copy->resBox = resBox;
    copy->label = label;
    copy->text = text;
    copy->font = font;
    // The copy has not seen NFY_INIT yet, so the flag must not come along.
    copy->flags = flags & ~RES_FLAG_INITIALIZED;
    copy->value = value;
    copy->id = id;
    copy->props = props;
    copy->strings = strings;
    copy->numbers = numbers;
    for (const auto& child : children)
        copy->AddChild(child->Clone());
    for (const MenuItem& item : items) {
        // Items are copied field by field because an item owns its submenu, which needs a clone of
        // its own.
        MenuItem& added = copy->items.emplace_back();
        added.id = item.id;
        added.label = item.label;
        added.separator = item.separator;
        added.enabled = item.enabled;
        added.visible = item.visible;
        added.checked = item.checked;
        added.active = item.active;
        added.checkMode = item.checkMode;
        added.clientData = item.clientData;
        added.uncheckedIcon = item.uncheckedIcon;
        added.font.Set(item.font.Get());
        if (item.submenu) {
            added.submenu = item.submenu->Clone();
            // The parent link lets searches upward pass from a submenu to its menu, although the
            // submenu is not in the children.
            added.submenu->parent = copy.get();
        }
    }
    if (window) {
        // Only the icon label and the menubar are carried over; visibility, focus and links to
        // other windows start afresh.
        copy->window = std::make_unique<WindowState>();
        copy->window->iconLabel = window->iconLabel;
        if (window->menuBar) {
            copy->window->menuBar = window->menuBar->Clone();
            copy->window->menuBar->parent = copy.get();
        }
    }
    if (alert)
        copy->alert = std::make_unique<AlertState>(*alert);
    return copy;
}

void ResObject::AddChild(std::unique_ptr<ResObject> child)
{
    child->parent = this;
    children.push_back(std::move(child));
}

// Searches depth first, each child before its own subtree and that before the next sibling. With
// children A, holding B, and a second B, the one inside A is found. The object itself is not
// tested.
ResObject* ResObject::FindDescendant(const std::string& wanted)
{
    for (auto& child : children) {
        if (child->name == wanted)
            return child.get();
        if (ResObject* found = child->FindDescendant(wanted))
            return found;
    }
    return nullptr;
}

// A window returns itself; an object with no window above it gives null.
ResObject* ResObject::Window()
{
    ResObject* object = this;
    while (object && object->kind != ResKind::Window)
        object = object->parent;
    return object;
}

ResObject* ResObject::Find(RES_Obj handle)
{
    return ResHandleTable::Get().Find(handle);
}

ResObject* ResObject::Check(RES_Obj handle, const char* call)
{
    ResObject* object = Find(handle);
    if (!object)
        PLATFORM_Fail(std::string(call) + ": the object does not exist (null or already freed)");
    return object;
}

void ResObject::MakeDefinition(ResObject* object)
{
    MarkDead(object);
}

// One counter for the whole program, raised and lowered by the scope in RES_Notify; while it is
// above 0, Destroy only queues.
int32_t& ResObject::NotifyDepth()
{
    static int32_t depth = 0;
    return depth;
}

void ResObject::Destroy(ResObject* object)
{
    // The object is live or waits in the graveyard, marked dead already.
    if (!object || Find(object->handle) != object)
        return;
    // From here the handle is dead, so a second Destroy of the same object returns at the test
    // above.
    MarkDead(object);
    // Only a top-level object can be in its module's shared table.
    if (object->module && !object->parent)
        object->module->Forget(object);
    // The queue must drop the object before its memory can go.
    EventQueue::Get().Forget(object);
    if (object->window) {
        WindowList::Get().Remove(object);
        // Destroying a window unlinks it from its parent and children, so the
        // links only ever name objects that still exist.
        if (ResObject* parentWindow = object->window->parentWindow) {
            auto& list = parentWindow->window->childWindows;
            list.erase(std::remove(list.begin(), list.end(), object), list.end());
        }
        // Child windows are only unlinked by this loop, not destroyed.
        for (ResObject* child : object->window->childWindows)
            child->window->parentWindow = nullptr;
    }
    std::unique_ptr<ResObject> owned;
    if (ResObject* parent = object->parent) {
        for (auto it = parent->children.begin(); it != parent->children.end(); ++it)
            if (it->get() == object) {
                // Ownership is taken before the erase, which would otherwise free the object at
                // once.
                owned = std::move(*it);
                parent->children.erase(it);
                break;
            }
        if (!owned)
            return; // a submenu or a window's menubar: its holder frees it
        object->parent = nullptr;
    } else {
        owned.reset(object); // a top-level object is owned by the live set
    }
    Graveyard().push_back(std::move(owned));
    if (NotifyDepth() == 0)
        CollectGarbage();
}

void ResObject::DestroyAll()
{
    DestroyRoots([](const ResObject*) { return true; });
}

// Handles are collected before anything is destroyed, since a pointer could dangle after an
// earlier step. Find then gives null for a root already gone, which Destroy ignores.
void ResObject::DestroyRoots(const std::function<bool(const ResObject*)>& which)
{
    std::vector<RES_Obj> roots;
    for (const ResObject* object : ResHandleTable::Get().LiveObjects())
        if (!object->parent && !object->permanent && which(object))
            roots.push_back(object->handle);
    // Destroying one root may destroy another (a window takes its children).
    for (RES_Obj root : roots)
        Destroy(Find(root));
}

void ResObject::CollectGarbage()
{
    // Freeing an object may not free another, so one swap empties the yard.
    std::vector<std::unique_ptr<ResObject>> dead;
    // The local vector frees the objects when it goes out of scope.
    dead.swap(Graveyard());
}
