// Icon buttons: a press sends 104; a release over the button flips the state
// of a "toggle" button and sends 150; an update draws the icon (the second
// one while selected, when there are two) in a frame.
#pragma once

#include "ResClass.h"

class IconButtonClass : public ResClass {
public:
    void DefaultNotify(ResObject* button, int32_t code) const override;
    bool MouseDown(ResObject* button, const ToolkitEvent& event) const override;
    void MouseUp(ResObject* button, const ToolkitEvent& event, bool inside) const override;
};
