// Text buttons.
#include "TBUT.h"

#include "ButtonValue.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "TextButtonClass.h"
#include "WGT.h"
#include "WidgetFamily.h"

namespace {

// Reads and changes the label and value of text buttons, resolving each handle here under the
// caller's name. Selection is not stored apart: it is worked out from the value by the ButtonValue
// helpers. Both setters invalidate the widget after storing.
ResObject* Button(RES_Obj button, const char* call)
{
    return WidgetOfFamily<TextButtonClass>(button, call, "a text button");
}

} // namespace

std::string TBUT_GetLabel(RES_Obj button)
{
    return Button(button, "TBUT_GetLabel")->label;
}

void TBUT_SetLabel(RES_Obj button, const std::string& label)
{
    ResObject* live = Button(button, "TBUT_SetLabel");
    live->label = label;
    WGT_Inval(HandleOf(live), 1);
}

int32_t TBUT_GetValue(RES_Obj button)
{
    return Button(button, "TBUT_GetValue")->value;
}

void TBUT_SetValue(RES_Obj button, int32_t value)
{
    ResObject* live = Button(button, "TBUT_SetValue");
    live->value = value;
    WGT_Inval(HandleOf(live), 1);
}

void TBUT_Select(RES_Obj button)
{
    ResObject* live = Button(button, "TBUT_Select");
    // The new value is derived from the current one and goes through the setter, which also asks
    // for the redraw.
    TBUT_SetValue(HandleOf(live), ButtonValueSelected(live->value));
}

void TBUT_Unselect(RES_Obj button)
{
    ResObject* live = Button(button, "TBUT_Unselect");
    TBUT_SetValue(HandleOf(live), ButtonValueUnselected(live->value));
}

bool TBUT_IsSelected(RES_Obj button)
{
    // Drawing relies on this answer too, so the helpers must agree on which values count as
    // selected.
    return ButtonValueIsSelected(Button(button, "TBUT_IsSelected")->value);
}
