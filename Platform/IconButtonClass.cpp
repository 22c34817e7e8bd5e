// The toolkit's handling of icon buttons.
#include "IconButtonClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "IBUT.h"
#include "ICON.h"
#include "ResObject.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

// Turns mouse input on an icon button into notifications and draws the button with its icons. A
// press only notifies; a release inside switches a toggle button and then reports the activation.
// Drawing reads the value and icons through the IBUT calls.
bool IconButtonClass::MouseDown(ResObject* button, const ToolkitEvent& event) const
{
    // The handle is copied first because a handler of the press may dispose of the button; after
    // the notification only the handle is used.
    const RES_Obj buttonHandle = button->handle;
    WGT_ClearMarks();
    RES_Notify(buttonHandle, NFY_PRESS);
    return event.button == 1 && ResObject::IsLive(buttonHandle);
}

void IconButtonClass::MouseUp(ResObject* button, const ToolkitEvent&, bool inside) const
{
    if (!inside)
        return;
    // The presence of the property counts, not its text. The value changes before NFY_ACTIVATED,
    // so handlers see the new state.
    if (button->props.count("toggle"))
        IBUT_IsSelected(HandleOf(button)) ? IBUT_Unselect(HandleOf(button)) : IBUT_Select(HandleOf(button));
    RES_Notify(HandleOf(button), NFY_ACTIVATED);
}

void IconButtonClass::DefaultNotify(ResObject* button, int32_t code) const
{
    if (code != NFY_DRAW)
        return;
    RES_Box frame{0, 0, button->box.w, button->box.h};
    DRAW_Rect(HandleOf(button), &frame);
    std::vector<RES_Obj> icons = IBUT_GetIcons(HandleOf(button));
    if (icons.empty())
        return;
    // The second icon, if there is one, shows the selected state.
    RES_Obj icon = icons.size() > 1 && IBUT_IsSelected(HandleOf(button)) ? icons[1] : icons[0];
    RES_Box inside{1, 1, static_cast<int16_t>(button->box.w - 2), static_cast<int16_t>(button->box.h - 2)};
    // An icon that fits stands unscaled in the middle; a larger one shrinks to the inside.
    int16_t width = 0, height = 0;
    ICON_QuerySize(icon, &width, &height);
    // Centring uses the full box: a 16 by 16 icon in a 40 by 30 button lands at 12, 7. An icon
    // without a size fills the inside instead.
    if (width > 0 && height > 0 && width <= inside.w && height <= inside.h)
        inside = RES_Box{static_cast<int16_t>((button->box.w - width) / 2),
                         static_cast<int16_t>((button->box.h - height) / 2), width, height};
    DRAW_Icon(HandleOf(button), &inside, icon);
}
