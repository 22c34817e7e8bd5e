// Icon buttons.
#include "IBUT.h"

#include "ButtonValue.h"
#include "IconButtonClass.h"
#include "PlatformFailure.h"
#include "ResModule.h"
#include "ResObject.h"
#include "WGT.h"
#include "WidgetFamily.h"

#include <sstream>

namespace {

// Keeps an icon button's value and its list of icons. Each call first passes its handle through
// Button, which checks that it is an icon button and reports a failure under the name of the call.
// Value changes all end in IBUT_SetValue and icon changes in IBUT_SetIcons, so both kinds of
// change mark the widget for redrawing.
ResObject* Button(RES_Obj button, const char* call)
{
    return WidgetOfFamily<IconButtonClass>(button, call, "an icon button");
}

} // namespace

int32_t IBUT_GetValue(RES_Obj button)
{
    return Button(button, "IBUT_GetValue")->value;
}

void IBUT_SetValue(RES_Obj button, int32_t value)
{
    ResObject* live = Button(button, "IBUT_SetValue");
    live->value = value;
    WGT_Inval(HandleOf(live), 1);
}

void IBUT_Select(RES_Obj button)
{
    ResObject* live = Button(button, "IBUT_Select");
    // The new value goes through IBUT_SetValue rather than straight into the field, so the change
    // is also redrawn.
    IBUT_SetValue(HandleOf(live), ButtonValueSelected(live->value));
}

void IBUT_Unselect(RES_Obj button)
{
    ResObject* live = Button(button, "IBUT_Unselect");
    IBUT_SetValue(HandleOf(live), ButtonValueUnselected(live->value));
}

bool IBUT_IsSelected(RES_Obj button)
{
    return ButtonValueIsSelected(Button(button, "IBUT_IsSelected")->value);
}

std::vector<RES_Obj> IBUT_GetIcons(RES_Obj button)
{
    ResObject* live = Button(button, "IBUT_GetIcons");
    // The "icons" property names them in the window's module; they load on first use.
    auto named = live->props.find("icons");
    ResObject* window = live->Window();
    if (named != live->props.end() && !STATE_Of(live).iconsNamed && window && window->module) {
        // Set before the icons load, so the names are read once and later calls return the stored
        // list.
        live->state->iconsNamed = true;
        std::vector<RES_Obj> loaded;
        std::istringstream names(named->second);
        for (std::string name; names >> name;)
            loaded.push_back(RES_LoadInit(window->module->Name(), name));
        IBUT_SetIcons(HandleOf(live), loaded);
    }
    std::vector<RES_Obj> icons;
    if (live->state)
        for (RES_Obj icon : live->state->icons)
            if (ResObject::IsLive(icon))
                icons.push_back(icon);
    return icons;
}

void IBUT_SetIcons(RES_Obj button, const std::vector<RES_Obj>& icons)
{
    ResObject* live = Button(button, "IBUT_SetIcons");
    // The whole list is checked before anything changes, so a wrong kind of object leaves the old
    // icons in place.
    for (RES_Obj icon : icons)
        if (ResObject::Check(icon, "IBUT_SetIcons")->kind != ResKind::Icon)
            PLATFORM_Fail("IBUT_SetIcons: an object is not an icon");
    ObjectState& state = STATE_Of(live);
    // The new icons are taken before the old ones are released. An icon in both lists would
    // otherwise lose its last use in between.
    for (RES_Obj icon : icons)
        RES_Use(icon);
    for (RES_Obj old : state.icons)
        if (ResObject::IsLive(old))
            RES_Release(old);
    state.icons = icons;
    WGT_Inval(HandleOf(live), 1);
}
