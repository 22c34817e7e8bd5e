// The toolkit's handling of combo boxes.
#include "ComboBoxClass.h"

#include "CBOX.h"
#include "DRAW.h"
#include "EVENT.h"
#include "MENU.h"
#include "ResObject.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

bool ComboBoxClass::MouseDown(ResObject* box, const ToolkitEvent& event) const
{
    WGT_ClearMarks();
    RES_Notify(box, NFY_PRESS);
    if (!ResObject::IsLive(box) || event.button != 1 || CBOX_GetSubClass(box) < 3)
        return false;
    for (int32_t i = 0; i < CBOX_GetMaxElts(box) && ResObject::IsLive(box); ++i) {
        ComboElement element = box->state->combo->elements[size_t(i)];
        box->state->combo->request = ComboRequest{i, element.client, std::string(), 0, 0};
        if (element.label.empty()) {
            RES_Notify(box, NFY_CBOX_LABEL);
            if (!ResObject::IsLive(box) || i >= CBOX_GetMaxElts(box))
                return false;
            CBOX_GoIndex(box, i);
            CBOX_CurSetLabel(box, box->state->combo->request.label);
        }
        RES_Notify(box, NFY_CBOX_SIZE);
    }
    if (!ResObject::IsLive(box))
        return false;
    RES_Obj menu = CBOX_GetMenu(box);
    MENU_OpenProcess(menu);
    if (!ResObject::IsLive(box) || !MENU_HasChoice(menu))
        return false;
    int32_t index = menu->chosen;
    if (!CBOX_GoIndex(box, index))
        return false;
    CBOX_CurSelect(box);
    RES_Notify(box, NFY_CBOX_CHOICE);
    if (!ResObject::IsLive(box))
        return false;
    CBOX_GoIndex(box, index);
    RES_Notify(box, NFY_CBOX_CHOSEN);
    return false;
}

void ComboBoxClass::DefaultNotify(ResObject* box, int32_t code) const
{
    if (code == NFY_CBOX_DRAW)
        CBOX_CurDefDrawStr(box, CBOX_CurGetLabel(box));
    else if (code == NFY_CBOX_SIZE && box->state && box->state->combo && box->state->combo->request.width == 0) {
        int16_t w = 0, h = 0;
        int32_t index = box->state->combo->request.index;
        std::string label = index >= 0 && index < CBOX_GetMaxElts(box) ? box->state->combo->elements[size_t(index)].label : "";
        CBOX_CurDefSizeStr(box, label, &w, &h);
        CBOX_SetRequestSize(box, w, h);
    }
}

void ComboBoxClass::Redraw(ResObject* box) const
{
    RES_Notify(box, NFY_DRAW);
    if (!ResObject::IsLive(box))
        return;
    RES_Box frame{0, 0, box->box.w, box->box.h};
    DRAW_Rect(box, &frame);
    int32_t chosen = CBOX_ChosenGetIndex(box);
    int32_t saved = CBOX_CurGetIndex(box);
    if (chosen >= 0 && CBOX_GoIndex(box, chosen))
        RES_Notify(box, NFY_CBOX_DRAW);
    if (ResObject::IsLive(box))
        CBOX_GoIndex(box, saved);
}
