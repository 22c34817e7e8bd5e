// Cursors: shared resources by number; 0 is the arrow and 1 the watch.
#pragma once

#include "RES.h"

#include <cstdint>

// Stock cursors 0 to 31. Raises the layer's failure for another number.
RES_Obj CURS_LoadById(int32_t id);
int32_t CURS_GetId(RES_Obj cursor);
