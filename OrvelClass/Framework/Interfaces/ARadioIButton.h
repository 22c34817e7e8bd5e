#pragma once
// The widget of kind "RadioIButton": an icon button in a group. The button
// and its parent depend on each other; when the parent announces aspect 150
// with another of its widgets as the value, the button unselects itself.

#include <cstdint>

#include "AIButton.h"

class ARadioIButton : public AIButton {
public:
    ARadioIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
};
