// Resource libraries.
#include "ResLibrary.h"

#include "ResModule.h"

// Keeps libraries in load order and their modules by name. Module names are unique within one
// library only; between libraries, FindModule returns the module of the one loaded first.
ResLibrary::~ResLibrary() = default;

ResModule* ResLibrary::AddModule(const std::string& name)
{
    // A null entry claims the name first, so a duplicate returns null and leaves the existing
    // module alone.
    auto [it, added] = modules_.emplace(name, nullptr);
    if (!added)
        return nullptr;
    it->second = std::make_unique<ResModule>(name, this);
    return it->second.get();
}

ResModule* ResLibrary::Module(const std::string& name) const
{
    auto it = modules_.find(name);
    return it == modules_.end() ? nullptr : it->second.get();
}

std::vector<std::unique_ptr<ResLibrary>>& ResLibrary::All()
{
    static auto* libraries = new std::vector<std::unique_ptr<ResLibrary>>; // kept to the end, as the objects
    return *libraries;
}

ResModule* ResLibrary::FindModule(const std::string& name)
{
    for (const auto& library : All())
        if (ResModule* module = library->Module(name))
            return module;
    return nullptr;
}
