#pragma once
// The widget of kind "Palette": a panel of buttons that announces each
// action of its buttons as a change of itself (the event number as the
// aspect, the button as the value), so radio buttons can group on it.

#include <cstdint>

#include "AOIPanel.h"

class APalette : public AOIPanel {
public:
    APalette(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    // The buttons' notifications arrive here.
    int32_t DispatchWidgetEvent(const String& name, AOIWidget* sender, intptr_t value, int32_t kind) override;
    // Announces the event; answers 1.
    virtual int32_t WidgetEvent(const String& name, AOIWidget* widget, intptr_t event);
};
