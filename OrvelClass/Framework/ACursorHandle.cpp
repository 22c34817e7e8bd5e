/*
 * Loads a cursor by number for the AResourceHandle base to hold.
 */
#include "ACursorHandle.h"

#include "CURS.h"

ACursorHandle::ACursorHandle(int32_t number) : AResourceHandle(CURS_LoadById(number)) {}
