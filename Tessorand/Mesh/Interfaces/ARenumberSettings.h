#pragma once
// What the renumber dialog asks: which items to renumber, whether to optimise
// the node numbering, and the two first numbers with whether each read as one.
#include <cstdint>

struct ARenumberSettings {
    bool elements = true;
    bool nodes = true;
    bool optimize = false;
    bool elementNumberRead = true;
    bool nodeNumberRead = true;
    int32_t firstElement = 1;
    int32_t firstNode = 1;
};
