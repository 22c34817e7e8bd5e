/*
 * Holds one break request, which can be posted only while breaking is enabled.
 */
#include "BreakState.h"

#include <cstdint>

namespace {
int32_t gBreakRequested = 0;
int32_t gBreakEnabled = 0;
} // namespace

bool SetBreakEnabled(bool on)
{
    bool previous = gBreakEnabled != 0;
    gBreakEnabled = on ? 1 : 0;
    // Disabling drops a pending request; enabling again while enabled keeps it.
    gBreakRequested = (gBreakRequested && on) ? 1 : 0;
    return previous;
}

bool IsBreakEnabled()
{
    return gBreakEnabled != 0;
}

bool IsBreakRequested()
{
    return gBreakRequested != 0;
}

void PostBreakRequest()
{
    if (gBreakEnabled)
        gBreakRequested = 1;
}
