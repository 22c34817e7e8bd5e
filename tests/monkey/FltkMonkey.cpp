// The monkey on the real program in FLTK windows.
#include "Monkey.h"

#include <cstdio>

int RunFltkMonkey(const MonkeyRun&)
{
    std::fprintf(stderr, "monkey: the FLTK run is not there yet\n");
    return 2;
}
