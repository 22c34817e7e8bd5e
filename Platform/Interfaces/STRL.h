// String lists of resource modules.
#pragma once

#include <cstdint>
#include <string>

// Entry index (from 0) of the list; null when the module, the list or the
// entry does not exist. The text lives as long as its library.
const char* STRL_FindNthStr(const std::string& module, const std::string& list, int32_t index);
// Number of entries; -1 when there is no such list.
int32_t STRL_GetNumStr(const std::string& module, const std::string& list);
