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

// Handles the whole choice within the press: collects labels and sizes by notification, runs the
// menu, then reports the pick. It returns false on every path.
bool ComboBoxClass::MouseDown(ResObject* box, const ToolkitEvent& event) const
{
    // Code run by a notification can destroy the box, so liveness is tested through this copy of
    // the handle and not through the pointer.
    const RES_Obj boxHandle = box->handle;
    WGT_ClearMarks();
    RES_Notify(boxHandle, NFY_PRESS);
    if (!ResObject::IsLive(boxHandle) || event.button != 1 || CBOX_GetSubClass(boxHandle) < 3)
        return false;
    for (int32_t i = 0; i < CBOX_GetMaxElts(boxHandle) && ResObject::IsLive(boxHandle); ++i) {
        // This is a copy, so a handler that changes the list does not disturb the label and client
        // read here.
        ComboElement element = box->state->combo->elements[size_t(i)];
        // The zero width marks the size as unanswered; DefaultNotify measures the label only while
        // it is still 0.
        box->state->combo->request = ComboRequest{i, element.client, std::string(), 0, 0};
        if (element.label.empty()) {
            RES_Notify(boxHandle, NFY_CBOX_LABEL);
            // The label handler may have shortened the list, so the index is tested again.
            if (!ResObject::IsLive(boxHandle) || i >= CBOX_GetMaxElts(boxHandle))
                return false;
            CBOX_GoIndex(boxHandle, i);
            CBOX_CurSetLabel(boxHandle, box->state->combo->request.label);
        }
        RES_Notify(boxHandle, NFY_CBOX_SIZE);
    }
    if (!ResObject::IsLive(boxHandle))
        return false;
    RES_Obj menu = CBOX_GetMenu(boxHandle);
    MENU_OpenProcess(menu);
    if (!ResObject::IsLive(boxHandle) || !MENU_HasChoice(menu))
        return false;
    int32_t index = ResObject::Check(menu, "CBOX_MouseDown")->chosen;
    if (!CBOX_GoIndex(boxHandle, index))
        return false;
    CBOX_CurSelect(boxHandle);
    RES_Notify(boxHandle, NFY_CBOX_CHOICE);
    if (!ResObject::IsLive(boxHandle))
        return false;
    // The handler of the first notification may have moved the current element, so the chosen one
    // is made current again for the second.
    CBOX_GoIndex(boxHandle, index);
    RES_Notify(boxHandle, NFY_CBOX_CHOSEN);
    return false;
}

void ComboBoxClass::DefaultNotify(ResObject* box, int32_t code) const
{
    if (code == NFY_CBOX_DRAW)
        CBOX_CurDefDrawStr(HandleOf(box), CBOX_CurGetLabel(HandleOf(box)));
    else if (code == NFY_CBOX_SIZE && box->state && box->state->combo && box->state->combo->request.width == 0) {
        int16_t w = 0, h = 0;
        // An index outside the list is measured as an empty label.
        int32_t index = box->state->combo->request.index;
        std::string label = index >= 0 && index < CBOX_GetMaxElts(HandleOf(box))
                                ? box->state->combo->elements[size_t(index)].label
                                : "";
        CBOX_CurDefSizeStr(HandleOf(box), label, &w, &h);
        CBOX_SetRequestSize(HandleOf(box), w, h);
    }
}

void ComboBoxClass::Redraw(ResObject* box) const
{
    const RES_Obj boxHandle = box->handle;
    RES_Notify(boxHandle, NFY_DRAW);
    if (!ResObject::IsLive(boxHandle))
        return;
    RES_Box frame{0, 0, box->box.w, box->box.h};
    DRAW_Rect(boxHandle, &frame);
    int32_t chosen = CBOX_ChosenGetIndex(boxHandle);
    // Drawing the chosen element makes it current for a moment; the earlier index is put back
    // afterwards.
    int32_t saved = CBOX_CurGetIndex(boxHandle);
    if (chosen >= 0 && CBOX_GoIndex(boxHandle, chosen))
        RES_Notify(boxHandle, NFY_CBOX_DRAW);
    if (ResObject::IsLive(boxHandle))
        CBOX_GoIndex(boxHandle, saved);
}
