// Menubars: a cursor over the bar's menus and the chosen item.
#pragma once

#include "MENU.h"

#include <cstdint>
#include <string>

using MBAR_Obj = RES_Obj;

int32_t MBAR_GetNumMenus(MBAR_Obj bar);
void MBAR_GoFirst(MBAR_Obj bar);
void MBAR_GoNext(MBAR_Obj bar);
bool MBAR_IsOk(MBAR_Obj bar);
// The bar's id of the current menu.
int16_t MBAR_CurGetId(MBAR_Obj bar);
MENU_Obj MBAR_CurGetSubMenu(MBAR_Obj bar);
std::string MBAR_CurGetLabel(MBAR_Obj bar);
// The id of the item chosen last (the window heard 184).
int16_t MBAR_ChosenGetId(MBAR_Obj bar);
// The first item of that id: menus from the left, items from the top, an
// item before the items of its submenu, one level of submenus deep.
bool MBAR_FindItem(MBAR_Obj bar, int16_t id, MENU_Obj* menu, int32_t* index);
