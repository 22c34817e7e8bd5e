#pragma once

#include "AFontHandle.h"
#include "AFunctionMenu.h"
#include "MENU.h"

// A function menu on a toolkit menu: each item is appended after the last one
// and shows its label in the dialog text font ("DBoxTextFont" of "DialogMod"),
// loaded with the first item and released with this object.
class AToolkitFunctionMenu : public AFunctionMenu {
public:
    explicit AToolkitFunctionMenu(MENU_Obj menu) : menu_(menu) {}

    void AddFunctionItem(const char* label, intptr_t clientWord) override;
    void AddSeparator() override;

private:
    MENU_Obj menu_;
    AFontHandle font_;
};
