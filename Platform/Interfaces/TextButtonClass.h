// Text buttons: a release over the button sends 104, then 150; an update draws
// the frame and the label, inverted while selected.
#pragma once

#include "ButtonClass.h"

class TextButtonClass : public ButtonClass {
public:
    void DefaultNotify(ResObject* button, int32_t code) const override;
    void MouseUp(ResObject* button, const ToolkitEvent& event, bool inside) const override;
};
