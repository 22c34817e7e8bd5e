// Text buttons: a release over the button sends 104, then 150; the toolkit draws
// the frame and the label, inverted while selected, without a notification.
#pragma once

#include "ButtonClass.h"

class TextButtonClass : public ButtonClass {
public:
    void Redraw(ResObject* button) const override;
    void MouseUp(ResObject* button, const ToolkitEvent& event, bool inside) const override;
};
