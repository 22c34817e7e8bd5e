// Display calls.
#include "DSPLY.h"

#include "Backend.h"
#include "SystemDriver.h"

namespace {
// Only stored and handed back; no display call here changes its behaviour by it.
int32_t look = 0;
}

void DSPLY_QueryExt(int16_t* width, int16_t* height)
{
    Backend::System().DisplayExtent(width, height);
}

void DSPLY_SetLook(int32_t value)
{
    look = value;
}

int32_t DSPLY_GetLook()
{
    return look;
}

void DSPLY_Beep()
{
    Backend::System().Beep();
}
