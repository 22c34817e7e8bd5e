/*
 * Keeps one pseudo-random sequence for the whole process, with values from 0 to 32767 and a way to
 * restart it, and raises the out-of-memory error.
 */
#include "YBlock.h"

#include "APendingError.h"

namespace {

// The classic portable linear congruential sequence, seed 1.
uint32_t gRandomState = 1;

} // namespace

int YBlockRandom()
{
    gRandomState = gRandomState * 1103515245u + 12345u;
    return static_cast<int>((gRandomState / 65536u) % 32768u);
}

void YBlockResetRandom()
{
    gRandomState = 1;
}

void YBlockRaiseMemoryFailure()
{
    APendingError::Raise(APendingError::kError, APendingError::kOutOfMemoryError, 0);
}
