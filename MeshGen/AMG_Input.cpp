/*
 * Keeps a process-wide input pointer and mode; the input is not copied, so it must outlive its
 * use.
 */
#include "AMG_Input.h"

namespace {
const AMG_Input* gInput = nullptr;
AMG_Mode gMode = AMG_Mode::kFast;
} // namespace

void AMG_SetInput(const AMG_Input* input)
{
    gInput = input;
}

const AMG_Input* AMG_GetInput()
{
    return gInput;
}

void AMG_SetMode(AMG_Mode mode)
{
    gMode = mode;
}

AMG_Mode AMG_GetMode()
{
    return gMode;
}
