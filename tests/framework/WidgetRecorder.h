#pragma once
// A window binding target that records the widget notifications it gets.

#include <cstdint>
#include <utility>
#include <vector>

#include "AInterfaceObject.h"
#include "AWindow.h"

class WidgetRecorder : public AInterfaceObject {
public:
    int32_t Notified(AOIWidget* sender, intptr_t value)
    {
        calls.emplace_back(sender, value);
        return 1;
    }
    // Records the kind-0 and kind-1 notifications of the named widget.
    void Watch(AWindow* window, const char* name, int32_t kind = 1)
    {
        window->BindWidget(name, this, static_cast<AWidgetProc>(&WidgetRecorder::Notified), kind);
    }

    std::vector<std::pair<AOIWidget*, intptr_t>> calls;
};
