// Icon buttons: icons and a value whose low 16 bits are the state (1
// selected). A press sends 104, a release over the button 150; a button with
// the "toggle" property flips its state first.
#pragma once

#include "RES.h"

#include <cstdint>
#include <vector>

int32_t IBUT_GetValue(RES_Obj button);
void IBUT_SetValue(RES_Obj button, int32_t value);
void IBUT_Select(RES_Obj button);
void IBUT_Unselect(RES_Obj button);
bool IBUT_IsSelected(RES_Obj button);
// The icons; those the "icons" property names (icons of the window's module,
// separated by blanks) are loaded on the first call.
std::vector<RES_Obj> IBUT_GetIcons(RES_Obj button);
// The button holds one share of each icon.
void IBUT_SetIcons(RES_Obj button, const std::vector<RES_Obj>& icons);
