// Sliders: a press moves the thumb to the pointer and sends 104.
#pragma once

#include "ResClass.h"

class SliderClass : public ResClass {
public:
    void DefaultNotify(ResObject* slider, int32_t code) const override;
    bool MouseDown(ResObject* slider, const ToolkitEvent& event) const override;
};
