// Resource modules.
#include "ResModule.h"

#include "ResObject.h"
#include "WindowList.h"

// Keeps the definitions read from a resource file and makes usable objects by cloning them.
// Windows, menus, menubars and widgets are cloned on each load; other kinds are cloned once and
// handed out again from a table until they are destroyed.
ResModule::ResModule(std::string name, ResLibrary* library) : name_(std::move(name)), library_(library) {}

ResModule::~ResModule()
{
    std::map<std::string, ResObject*> shared;
    shared.swap(shared_);
    // Forget takes a destroyed object out of the table, so each one exists.
    for (auto& [name, object] : shared) {
        // Clearing the module keeps Destroy from calling Forget on a module that is going away.
        object->module = nullptr;
        ResObject::Destroy(object);
    }
}

bool ResModule::Define(std::unique_ptr<ResObject> definition)
{
    // The key is copied now because the definition is moved away before the key is used last.
    std::string key = definition->name;
    // Its handles are withdrawn, so a definition is not found as a live object.
    ResObject::MakeDefinition(definition.get());
    bool added = definitions_.emplace(key, std::move(definition)).second;
    if (added)
        order_.push_back(key);
    return added;
}

const ResObject* ResModule::Definition(const std::string& name) const
{
    auto it = definitions_.find(name);
    return it == definitions_.end() ? nullptr : it->second.get();
}

ResObject* ResModule::Load(const std::string& name)
{
    const ResObject* definition = Definition(name);
    if (!definition)
        return nullptr;
    bool instance = definition->kind == ResKind::Window || definition->kind == ResKind::Menu ||
                    definition->kind == ResKind::MenuBar || definition->kind == ResKind::Widget;
    if (!instance) {
        auto it = shared_.find(name);
        if (it != shared_.end() && ResObject::IsLive(HandleOf(it->second)))
            return it->second;
    }
    // Release gives up the smart pointer; from here the object is freed through
    // ResObject::Destroy.
    ResObject* object = definition->Clone().release();
    object->module = this;
    if (object->kind == ResKind::Window)
        WindowList::Get().Add(object);
    if (!instance)
        shared_[name] = object;
    return object;
}

void ResModule::Forget(ResObject* shared)
{
    auto it = shared_.find(shared->name);
    if (it == shared_.end())
        return;
    // Another object may be stored under the same name by now, and its entry must stay.
    if (it->second == shared)
        shared_.erase(it);
}
