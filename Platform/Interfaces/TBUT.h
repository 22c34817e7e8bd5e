// Text buttons: a label and a value whose low 16 bits are the state (1 selected).
#pragma once

#include "RES.h"

#include <cstdint>
#include <string>

std::string TBUT_GetLabel(RES_Obj button);
void TBUT_SetLabel(RES_Obj button, const std::string& label);
int32_t TBUT_GetValue(RES_Obj button);
void TBUT_SetValue(RES_Obj button, int32_t value);
void TBUT_Select(RES_Obj button);
void TBUT_Unselect(RES_Obj button);
bool TBUT_IsSelected(RES_Obj button);
