// Menus, read and changed through an item cursor: every Cur call works on the
// item under the cursor and does nothing (or answers a zero value) when the
// cursor is on no item.
#pragma once

#include "RES.h"

#include <cstdint>
#include <string>

using MENU_Obj = RES_Obj;

// A new empty popup menu; freed with MENU_Terminate.
MENU_Obj MENU_Create();
void MENU_Terminate(MENU_Obj menu);
void MENU_DefNfy(MENU_Obj menu, int32_t code);
int32_t MENU_GetNumItems(MENU_Obj menu);

void MENU_GoFirst(MENU_Obj menu);
void MENU_GoNext(MENU_Obj menu);
void MENU_GoLast(MENU_Obj menu);
void MENU_GoIndex(MENU_Obj menu, int32_t index);
// The first item with the label; answers whether there is one.
bool MENU_GoLabel(MENU_Obj menu, const std::string& label);
// The first item of this menu with the id; answers whether there is one.
bool MENU_GoId(MENU_Obj menu, int16_t id);
bool MENU_IsOk(MENU_Obj menu);

int32_t MENU_CurGetIndex(MENU_Obj menu);
bool MENU_CurIsSeparator(MENU_Obj menu);
bool MENU_CurIsVisible(MENU_Obj menu);
bool MENU_CurIsEnabled(MENU_Obj menu);
bool MENU_CurIsActive(MENU_Obj menu);
bool MENU_CurIsChecked(MENU_Obj menu);
MENU_Obj MENU_CurGetSubMenu(MENU_Obj menu);
std::string MENU_CurGetLabel(MENU_Obj menu);
void MENU_CurSetLabel(MENU_Obj menu, const std::string& label);
intptr_t MENU_CurGetClientData(MENU_Obj menu);
void MENU_CurSetClientData(MENU_Obj menu, intptr_t data);
int16_t MENU_CurGetId(MENU_Obj menu);
void MENU_CurSetId(MENU_Obj menu, int16_t id);
void MENU_CurSetChecked(MENU_Obj menu, bool checked);
int16_t MENU_CurGetCheckMode(MENU_Obj menu);
void MENU_CurSetCheckedMode(MENU_Obj menu, int16_t mode);
RES_Obj MENU_CurGetUncheckedIcon(MENU_Obj menu);
void MENU_CurSetUncheckedIcon(MENU_Obj menu, RES_Obj icon);
// The font of the current item's label (the font of its menu widget); null
// for the toolkit's default. The item holds a share of the font it is given,
// so the caller may release its own at once.
RES_Obj MENU_CurGetFont(MENU_Obj menu);
void MENU_CurSetFont(MENU_Obj menu, RES_Obj font);
void MENU_CurSetEnabled(MENU_Obj menu, bool enabled);
void MENU_CurSetVisibility(MENU_Obj menu, bool visible);
void MENU_CurSetActive(MENU_Obj menu, bool active);

// Insert before the current item (at the end when the cursor is on none);
// the new entry becomes current.
void MENU_AddItem(MENU_Obj menu, const std::string& label = std::string());
// An item that opens a new empty submenu (MENU_CurGetSubMenu), freed with it.
void MENU_AddSubMenu(MENU_Obj menu, const std::string& label);
void MENU_AddSeparator(MENU_Obj menu);
// Removes the current item; the cursor goes to the item that followed it.
void MENU_RemoveElt(MENU_Obj menu);

// Opens the popup menu (152 first) and runs it until the user chooses or
// dismisses it. A choice in a submenu is the menu's choice: its label and
// client word, at the index of the item that holds the submenu.
void MENU_OpenProcess(MENU_Obj menu);
bool MENU_HasChoice(MENU_Obj menu);
std::string MENU_ChosenGetLabel(MENU_Obj menu);
intptr_t MENU_ChosenGetClientData(MENU_Obj menu);
void MENU_SetPosMode(MENU_Obj menu, int16_t mode);
void MENU_SetMenuOrigin(MENU_Obj menu, int16_t x, int16_t y);
