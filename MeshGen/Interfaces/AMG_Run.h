// The generator core's driver.
#pragma once

#include "AMG_Types.h"

#include <cstdint>

// Runs the phases on the current input (AMG_SetInput): 0, -1, -2 or -9. On success the working
// arrays stay for the phases that follow; AMG_EndRun frees them.
int32_t AMG_Run(const AMG_Preferences& preferences);
void AMG_EndRun();
// The growth factor and size sources a run takes from the preferences.
double AMG_GrowthFactor(const AMG_Preferences& preferences);
AMG_SizeSources AMG_SourcesOf(const AMG_Preferences& preferences);
