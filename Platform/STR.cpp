// C-string helpers.
#include "STR.h"

#include <cstring>

// A null src copies as an empty string, and a long one is cut to dstSize - 1 characters plus the
// terminator. With dstSize 0 nothing is written.
char* STR_Cpy(char* dst, const char* src, size_t dstSize)
{
    if (dstSize == 0)
        return dst;
    size_t n = src ? std::strlen(src) : 0;
    if (n >= dstSize)
        n = dstSize - 1;
    if (n)
        std::memmove(dst, src, n);
    dst[n] = '\0';
    return dst;
}
