#include "AToolkitFunctionMenu.h"

void AToolkitFunctionMenu::AddFunctionItem(const char* label, intptr_t clientWord) {
    MENU_GoLast(menu_);
    MENU_GoNext(menu_);
    MENU_AddItem(menu_);
    MENU_CurSetLabel(menu_, label);
    MENU_CurSetClientData(menu_, clientWord);
}

void AToolkitFunctionMenu::AddSeparator() {
    MENU_GoLast(menu_);
    MENU_GoNext(menu_);
    MENU_AddSeparator(menu_);
}
