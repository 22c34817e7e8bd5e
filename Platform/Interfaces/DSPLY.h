// The display: its extent, the look of the windows, the bell.
#pragma once

#include <cstdint>

void DSPLY_QueryExt(int16_t* width, int16_t* height);
// The look of the windows (0 to 5); the back end may show it.
void DSPLY_SetLook(int32_t look);
int32_t DSPLY_GetLook();
void DSPLY_Beep();
