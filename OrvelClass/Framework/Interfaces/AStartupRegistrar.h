#pragma once
// The start-up registry: functions that run once, after the application has
// opened its resource file and before the first event. A module that loads
// named resources defines one static registrar:
//     static AStartupRegistrar gLoadColours(LoadColours);

#include <cstdint>

#include "AFunctionRegistrar.h"

class AStartupRegistrar : public AFunctionRegistrar {
public:
    explicit AStartupRegistrar(AStartupFunction function);
};

// Made on first use, so registrars of any source file may run first.
AFunctionList& StartupRegistry();
// Calls every registered function in registration order, including those
// registered while it runs; answers how many ran.
int32_t RunStartupFunctions();
