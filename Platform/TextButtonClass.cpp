// The toolkit's handling of text buttons.
#include "TextButtonClass.h"

#include "DRAW.h"
#include "ResObject.h"
#include "TBUT.h"
#include "WGT.h"

// Reports a button's activation and draws its frame, label and selected look. The handle is copied
// before the base class runs, because afterwards the button may be gone and can't be asked for it.
void TextButtonClass::MouseUp(ResObject* button, const ToolkitEvent& event, bool inside) const
{
    const RES_Obj buttonHandle = button->handle;
    ButtonClass::MouseUp(button, event, inside);
    if (inside && ResObject::IsLive(buttonHandle))
        RES_Notify(buttonHandle, NFY_ACTIVATED);
}

void TextButtonClass::Redraw(ResObject* button) const
{
    RES_Box frame{0, 0, button->box.w, button->box.h};
    DRAW_Rect(HandleOf(button), &frame);
    DRAW_MultiLineText(HandleOf(button), button->label, &frame, DRAW_ALIGN_HCENTRE | DRAW_ALIGN_VCENTRE);
    if (TBUT_IsSelected(HandleOf(button))) {
        // Inset by one pixel to spare the frame: at width 80, columns 1 to 78 are inverted.
        RES_Box inside{1, 1, static_cast<int16_t>(button->box.w - 2), static_cast<int16_t>(button->box.h - 2)};
        DRAW_InvertRect(HandleOf(button), &inside);
    }
}
