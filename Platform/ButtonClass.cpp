// Text buttons.
#include "ButtonClass.h"

#include "EVENT.h"
#include "ResObject.h"
#include "ToolkitEvent.h"

bool ButtonClass::MouseDown(ResObject*, const ToolkitEvent& event) const
{
    return event.button == 1;
}

// Letting go outside the button sends no NFY_PRESS, so dragging off abandons the press.
void ButtonClass::MouseUp(ResObject* button, const ToolkitEvent&, bool inside) const
{
    if (inside)
        RES_Notify(HandleOf(button), NFY_PRESS);
}
