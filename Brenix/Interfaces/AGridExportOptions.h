#pragma once

#include <cstdint>

#include "String.h"

// The grid text export's options: the delimiter between the values of a line, whether the
// title lines are written and whether the parameter tables are.
struct AGridExportOptions {
    // "^t" or "^T" stands for a tab.
    String delimiter = String(" ");
    int32_t titles = 0;
    int32_t data = 1;
};
