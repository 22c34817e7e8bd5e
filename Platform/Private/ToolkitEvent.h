// One event of the model's queue, as a back end delivers it.
#pragma once

#include <cstdint>
#include <string>

class ResObject;

struct ToolkitEvent {
    int32_t type = 0;            // EVENT_TYPE_ in EVENT.h
    ResObject* window = nullptr; // the window it is for
    int16_t x = 0;               // pointer, in the window's coordinates
    int16_t y = 0;
    int32_t button = 0;  // 1, 2 or 3 for a button event
    int32_t mods = 0;    // buttons held (1, 2, 4) and modifiers (8, 16, 32, 64)
    int32_t keyCode = 0; // EVENT_KEY_ codes; 0 for an ordinary character
    char ascii = 0;
    std::string keyText;
    bool isDouble = false;
    int16_t menuId = 0; // the item of a menu choice
    int16_t width = 0;  // a new size
    int16_t height = 0;
    uint32_t time = 0; // TIME_GetCurMillisecs when it was queued
};
