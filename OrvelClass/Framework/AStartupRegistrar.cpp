/*
 * Collects functions from static registrars and runs them later in one pass, returning how many
 * ran.
 */
#include "AStartupRegistrar.h"

AStartupRegistrar::AStartupRegistrar(AStartupFunction function) : AFunctionRegistrar(StartupRegistry(), function) {}

AFunctionList& StartupRegistry()
{
    // Made on first use, so registrars in other files can add to it whatever their initialisation
    // order.
    static AFunctionList registry;
    return registry;
}

int32_t RunStartupFunctions()
{
    AFunctionList& registry = StartupRegistry();
    int32_t i = 0;
    // The count is read again before every call.
    for (; i < registry.Count(); ++i)
        reinterpret_cast<AStartupFunction>(registry.At(i))();
    return i;
}
