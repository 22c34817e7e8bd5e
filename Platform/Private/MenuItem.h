// One item of a menu: a command item, a separator or an item with a submenu.
#pragma once

#include "MenuItemFont.h"
#include "RES.h"

#include <cstdint>
#include <memory>
#include <string>

class ResObject;

struct MenuItem {
    int16_t id = 0;
    std::string label;
    bool separator = false;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool active = true;
    int16_t checkMode = 0;
    intptr_t clientData = 0;
    RES_Obj uncheckedIcon = nullptr;    // not owned
    MenuItemFont font;                  // a share is held
    std::unique_ptr<ResObject> submenu; // a Menu object, or none
};
