// The generator core's driver.
#pragma once

#include "AMG_Types.h"

#include <cstdint>

// Runs the phases on the current input (AMG_SetInput): 0, -1, -2 or -9. On success the working
// arrays stay for the phases that follow; AMG_EndRun frees them.
int32_t AMG_Run(const AMG_Preferences& preferences);
void AMG_EndRun();
// The whole run: AMG_Run, then the count question, the boundary nodes, the front and the
// completion. On success only the points, triangles and node flags stay, for the mesh
// building; AMG_EndRun frees them. -9 also when the count question is declined.
int32_t AMG_RunToTriangles(const AMG_Preferences& preferences);
// The growth factor and size sources a run takes from the preferences.
double AMG_GrowthFactor(const AMG_Preferences& preferences);
AMG_SizeSources AMG_SourcesOf(const AMG_Preferences& preferences);
