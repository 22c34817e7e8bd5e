#include "AStreamClassRegistrar.h"

AFunctionList& StreamClassRegistry()
{
    // Made on first use: registrars of other source files may run before this one's
    // static initialisers.
    static AFunctionList registry;
    return registry;
}

AStreamable* CreateObjectByTag(AClassTag tag)
{
    const AFunctionList& registry = StreamClassRegistry();
    for (int32_t i = 0; i + 1 < registry.Count(); i += 2) {
        if (AClassTag(registry.At(i + 1)) == tag) {
            return reinterpret_cast<AStreamCreator>(registry.At(i))();
        }
    }
    return nullptr;
}

AStreamClassRegistrar::AStreamClassRegistrar(AStreamCreator creator, AClassTag tag)
{
    AFunctionList& registry = StreamClassRegistry();
    registry.Append(reinterpret_cast<intptr_t>(creator));
    registry.Append(intptr_t(tag));
}
