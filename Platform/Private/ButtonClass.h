// Text buttons: a press released over the button sends 104.
#pragma once

#include "ResClass.h"

class ButtonClass : public ResClass {
public:
    bool MouseDown(ResObject* button, const ToolkitEvent& event) const override;
    void MouseUp(ResObject* button, const ToolkitEvent& event, bool inside) const override;
};
