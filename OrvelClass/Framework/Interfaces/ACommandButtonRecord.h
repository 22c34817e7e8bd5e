#pragma once
// The registration of a command button: its logical name, the widget's name
// in the main window and whether it is shown on every layer.

#include <cstdint>

#include "String.h"

struct ACommandButtonRecord {
    String name;
    String widgetName;
    int32_t alwaysShown = 0;
};
