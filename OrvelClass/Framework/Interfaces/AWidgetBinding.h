#pragma once
// What a window does when a named widget reports a user action: a member
// procedure of the target, called with the sender and the event value, when
// the action's kind equals the trigger kind (0 or 1 as the widgets report
// it, 2 for a double click of button 1).

#include <cstdint>

class AInterfaceObject;
class AOIWidget;

using AWidgetProc = int32_t (AInterfaceObject::*)(AOIWidget* sender, intptr_t value);

struct AWidgetBinding {
    AInterfaceObject* target = nullptr;
    AWidgetProc procedure = nullptr;
    int32_t triggerKind = 0;
};
