#pragma once
// Menu functions of the expression editor: cutting a long menu to 20 items
// and finding the n-th usable item.

#include <cstdint>

#include "MENU.h"
#include "String.h"
#include "YBlock.h"

// A menu of more than 20 items keeps the first 20 and gets a separator and
// an item with the label; answers 20, or -1 and no change for a shorter menu.
int32_t TruncateMenu(MENU_Obj menu, const String& label);
// The client word of the usable item with the 0-based index n, in the order
// of the list window (sub-items of items with a submenu, other usable items);
// the last usable item's when there are fewer; null when none.
intptr_t GetNthActiveMenuItemData(MENU_Obj menu, int32_t n);
// Visits the usable items in that order; a sub-item comes with its depth 1.
void ForEachUsableMenuItem(MENU_Obj menu, void (*visit)(MENU_Obj owner, int32_t depth, void* data), void* data);
