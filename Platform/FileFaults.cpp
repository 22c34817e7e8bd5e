// Injected file failures.
#include "FileFaults.h"

namespace {
// Holds one error per Kind, which Take returns once and resets to 0; a second FailNext overwrites
// it.
int pending[FileFaults::KindCount] = {};
}

void FileFaults::FailNext(Kind kind, int error)
{
    pending[kind] = error;
}

int FileFaults::Take(Kind kind)
{
    int error = pending[kind];
    pending[kind] = 0;
    return error;
}

void FileFaults::Clear()
{
    for (int& error : pending)
        error = 0;
}
