// Text areas: a label shown as it is.
#pragma once

#include "RES.h"

#include <string>

std::string TAREA_GetLabel(RES_Obj area);
// Sets the label and redraws the area.
void TAREA_SetLabel(RES_Obj area, const std::string& label);
