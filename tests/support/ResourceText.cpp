/*
 * Hands text to a loader that takes a path; the unnamed stream flushes at its statement's end,
 * before the load.
 */
#include "ResourceText.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

int32_t LoadResourceText(const std::string& library, const std::string& text)
{
    char name[] = "/tmp/tessorand-res-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        return -1;
    close(fd);
    std::ofstream(name) << text;
    int32_t result = RLIB_LoadLibFile(library, name);
    std::remove(name);
    return result;
}
