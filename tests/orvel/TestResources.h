#pragma once
// Loads a resource library from text written to a temporary file.

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "RLIB.h"

inline int32_t LoadResourceText(const std::string& library, const std::string& text)
{
    char name[] = "/tmp/orvel-res-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        return 0;
    close(fd);
    std::ofstream(name) << text;
    int32_t result = RLIB_LoadLibFile(library, name);
    std::remove(name);
    return result;
}
