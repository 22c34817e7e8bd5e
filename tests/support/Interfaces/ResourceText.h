#pragma once
// Loads a resource library from text, as the tests write their own modules.

#include <cstdint>
#include <string>

#include "RLIB.h"

// Writes the text to a temporary file, loads it as the library and removes the
// file; answers RLIB_LoadLibFile's result, or -1 when no file could be made.
int32_t LoadResourceText(const std::string& library, const std::string& text);
