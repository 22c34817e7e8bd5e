#pragma once
// The registration of a tool button: its logical name, the widget's name in
// the main window, whether it is shown on every layer, and whether its value
// counts presses (the tool state is then the value divided by 2).

#include <cstdint>

#include "String.h"

struct AToolButtonRecord {
    String name;
    String widgetName;
    int32_t alwaysShown = 0;
    int32_t twoStep = 0;
};
