// C-string helpers and resource strings.
#pragma once

#include <cstddef>
#include <string>

// Copies src into dst of dstSize bytes, cut to fit and always terminated
// (nothing is written when dstSize is 0); answers dst.
char* STR_Cpy(char* dst, const char* src, size_t dstSize);
// The string resource name of the module; empty when there is none.
std::string STR_LoadStr(const std::string& module, const std::string& name);
