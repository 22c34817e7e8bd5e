/*
 * Constructing a registrar appends a function's address, as an integer, to the given list.
 */
#include "AFunctionRegistrar.h"

#include <cstdint>

AFunctionRegistrar::AFunctionRegistrar(AFunctionList& list, AStartupFunction function)
{
    list.Append(reinterpret_cast<intptr_t>(function));
}
