#pragma once

#include <cstdint>

#include "String.h"

// The options of a layer's delimited text export that the document keeps for
// the mesh and grid exports.
struct ATextExportOptions {
    int32_t selectionOnly = 0;
    String delimiter = String(" ");
    int32_t titles = 0;
    int32_t data = 1;
    String elemPrefix = String("E");
    String nodePrefix = String("N");
};
