// The smallest element size of a run and the sizes of small features in the size raster.
#pragma once

#include "AMG_Types.h"

#include <cstdint>

double AMG_EstimateMinimumSize(const AMG_SizeSources& sources);
int32_t AMG_ApplyFeatureSizes(const AMG_SizeSources& sources);
// Records measure × f at the cell of (x, y) when the size there × a exceeds the measure.
int32_t AMG_ApplyPointSize(double x, double y, double measure, double a, double f);
void AMG_FreeRasterBuffers();
