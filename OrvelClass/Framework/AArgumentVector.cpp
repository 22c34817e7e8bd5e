/*
 * Cuts commandLine apart in place at spaces, so slots point into the caller's buffer, and slot 0
 * into out->path; a nullptr ends the list.
 */
#include "AArgumentVector.h"

void SplitCommandLine(const std::string& programPath, char* commandLine, AArgumentVector* out)
{
    out->path = programPath;
    out->slots.clear();
    out->slots.push_back(out->path.data());
    char* p = commandLine;
    while (p && *p) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        out->slots.push_back(p);
        while (*p && *p != ' ')
            ++p;
        if (*p)
            *p++ = '\0';
    }
    out->slots.push_back(nullptr);
}
