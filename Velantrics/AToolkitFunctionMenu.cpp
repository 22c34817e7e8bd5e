/*
 * Appends items and separators to a toolkit menu, stepping past the last entry before each add.
 */
#include "AToolkitFunctionMenu.h"

void AToolkitFunctionMenu::AddFunctionItem(const char* label, intptr_t clientWord)
{
    // The font is looked up with the first item and reused afterwards.
    if (font_.IsEmpty())
        font_ = AFontHandle(String("DialogMod"), String("DBoxTextFont"));
    MENU_GoLast(menu_);
    MENU_GoNext(menu_);
    MENU_AddItem(menu_);
    MENU_CurSetLabel(menu_, label);
    MENU_CurSetClientData(menu_, clientWord);
    MENU_CurSetFont(menu_, font_.GetFont());
}

void AToolkitFunctionMenu::AddSeparator()
{
    MENU_GoLast(menu_);
    MENU_GoNext(menu_);
    MENU_AddSeparator(menu_);
}
