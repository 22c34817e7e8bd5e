/*
 * Wraps toolkit patterns in handles, returned by value: the empty one, and those the toolkit loads
 * under the numbers 1 to 4.
 */
#include "APatternHandle.h"

#include "PATT.h"

APatternHandle APatternHandle::Empty()
{
    return APatternHandle(PATT_Empty());
}

APatternHandle APatternHandle::Stock1()
{
    return APatternHandle(PATT_LoadById(1));
}

APatternHandle APatternHandle::Stock2()
{
    return APatternHandle(PATT_LoadById(2));
}

APatternHandle APatternHandle::Stock3()
{
    return APatternHandle(PATT_LoadById(3));
}

APatternHandle APatternHandle::Stock4()
{
    return APatternHandle(PATT_LoadById(4));
}
