/*
 * Keeps a table of named back-end factories with priorities. Registrars fill it during static
 * initialisation; afterwards a caller picks a name, by choice or through DefaultName, and Start
 * runs its factory to make the session.
 */
#include "BackendRegistry.h"

#include <algorithm>

namespace {

struct Entry {
    std::string name;
    int priority;
    BackendFactory factory;
};

// Built on first use: registrars run during static initialisation in any order.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

const Entry* Find(const std::string& name)
{
    for (const Entry& entry : Entries()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

void BackendRegistry::Register(const std::string& name, int priority, BackendFactory factory)
{
    // The first registration of a name wins; a later one is ignored.
    if (!factory || Find(name)) {
        return;
    }
    Entries().push_back({name, priority, factory});
}

std::string BackendRegistry::DefaultName()
{
    const std::vector<Entry>& entries = Entries();
    // On equal priorities max_element keeps the one registered first, so ties depend on
    // registration order.
    auto best = std::max_element(entries.begin(), entries.end(),
                                 [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    return best == entries.end() ? std::string() : best->name;
}

std::vector<std::string> BackendRegistry::Names()
{
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

std::unique_ptr<BackendSession> BackendRegistry::Start(const std::string& name)
{
    const Entry* entry = Find(name);
    // An unknown name gives a null session, which the caller must check for.
    return entry ? entry->factory() : nullptr;
}
