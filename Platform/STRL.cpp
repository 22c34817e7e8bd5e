// String lists and strings of resource modules.
#include "STRL.h"

#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"
#include "STR.h"

namespace {

// Gives null for an unknown module, an unknown name, or a name that belongs to a resource of
// another kind.
const ResObject* Find(const std::string& module, const std::string& name, ResKind kind)
{
    const ResModule* found = ResLibrary::FindModule(module);
    const ResObject* object = found ? found->Definition(name) : nullptr;
    return object && object->kind == kind ? object : nullptr;
}

} // namespace

// The index counts from 0. The returned pointer refers to the module's own string, so it holds
// only while that string list stays unchanged.
const char* STRL_FindNthStr(const std::string& module, const std::string& list, int32_t index)
{
    const ResObject* strings = Find(module, list, ResKind::StringList);
    if (!strings || index < 0 || static_cast<size_t>(index) >= strings->strings.size())
        return nullptr;
    return strings->strings[static_cast<size_t>(index)].c_str();
}

// An empty list gives 0, a missing one -1.
int32_t STRL_GetNumStr(const std::string& module, const std::string& list)
{
    const ResObject* strings = Find(module, list, ResKind::StringList);
    return strings ? static_cast<int32_t>(strings->strings.size()) : -1;
}

// A missing string and an empty one look the same to the caller.
std::string STR_LoadStr(const std::string& module, const std::string& name)
{
    const ResObject* string = Find(module, name, ResKind::String);
    return string ? string->label : std::string();
}
