// Resource libraries: a resource file of named modules.
#pragma once

#include <cstdint>
#include <string>

// Loads the resource file under the library name. A relative file name is
// looked for through the TESSORAND_RESOURCES setting (the full path of the
// file), else beside the program; never in the working directory. Answers 1
// on success, 0 on failure with RLIB_GetLastError telling why. Loading a
// library name again replaces it.
int32_t RLIB_LoadLibFile(const std::string& library, const std::string& fileName);
// Frees the library, its loaded resources and the windows made from it.
void RLIB_UnloadLib(const std::string& library);
void RLIB_UnloadAll();
bool RLIB_HasModule(const std::string& module);
// Where a relative resource file name is looked for.
std::string RLIB_FindResourceFile(const std::string& fileName);
const std::string& RLIB_GetLastError();
