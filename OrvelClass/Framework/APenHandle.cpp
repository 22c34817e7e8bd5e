/*
 * Loads a pen by number, or wraps the toolkit's solid pen, in a shared handle.
 */
#include "APenHandle.h"

#include "PEN.h"

APenHandle::APenHandle(int32_t number) : AResourceHandle(PEN_LoadById(number)) {}

APenHandle APenHandle::Solid()
{
    return APenHandle(PEN_Solid());
}
