#pragma once
// Objects of one type by name, in name order; a second object of a name
// replaces the first. It does not own them.

#include <type_traits>

#include "Map.h"
#include "String.h"

template <class T>
class ANamedRegistry {
public:
    void Add(const String& name, T* item) { items_[name] = item; }

    // Null when there is none of that name.
    T* Find(const String& name)
    {
        auto found = items_.Find(name);
        return found.Entry() ? found.Value() : nullptr;
    }

    // Calls visit (name, item) for each in name order; a visit that answers a
    // bool ends the walk by answering false.
    template <class Visit>
    void ForEach(Visit visit)
    {
        MapIterator<String, T*> it(items_);
        for (auto* entry = it.Next(); entry; entry = it.Next()) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit, const String&, T*>, bool>) {
                if (!visit(entry->key, entry->value))
                    return;
            } else {
                visit(entry->key, entry->value);
            }
        }
    }

    void Clear() { items_.Clear(); }

private:
    Map<String, T*> items_;
};
