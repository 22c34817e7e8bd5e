// The toolkit's handling of scroll areas.
#include "ScrollAreaClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "ResObject.h"
#include "SAREA.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

bool ScrollAreaClass::MouseDown(ResObject* area, const ToolkitEvent& event) const
{
    const RES_Obj areaHandle = area->handle;
    WGT_ClearMarks();
    SAREA_GetFlags(areaHandle); // makes the area's state
    int32_t dx, dy;
    WGT_OffsetInWindow(area, &dx, &dy);
    area->state->area->pressX = static_cast<int16_t>(event.x - dx);
    area->state->area->pressY = static_cast<int16_t>(event.y - dy);
    RES_Notify(areaHandle, NFY_CLOSE_QUERY);
    if (ResObject::IsLive(areaHandle))
        RES_Notify(areaHandle, NFY_PRESS);
    return false;
}

void ScrollAreaClass::DefaultNotify(ResObject* area, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(HandleOf(area));
        WGT_FocusHandled(HandleOf(area));
        break;
    case NFY_PRESS: {
        if (WGT_IsMouseHandled(HandleOf(area)))
            break;
        int16_t x = area->state->area->pressX, y = area->state->area->pressY;
        int32_t part = SAREA_Locate(HandleOf(area), x, y);
        if (part != SAREA_PART_HBAR && part != SAREA_PART_VBAR)
            break;
        RES_Box bar;
        SAREA_PartToRect(HandleOf(area), part, &bar);
        SAREA_Info info;
        SAREA_QueryInfo(HandleOf(area), &info);
        if (part == SAREA_PART_HBAR)
            SAREA_Scroll(HandleOf(area),
                         info.posX + (x < bar.x + bar.w / 2 ? -1 : 1) * SB_GetStep(HandleOf(area), SB_HORIZONTAL),
                         info.posY);
        else
            SAREA_Scroll(HandleOf(area), info.posX,
                         info.posY + (y < bar.y + bar.h / 2 ? -1 : 1) * SB_GetStep(HandleOf(area), SB_VERTICAL));
        WGT_MouseHandled(HandleOf(area));
        break;
    }
    case NFY_SAREA_PRINT_PART: {
        int32_t part = 0;
        SAREA_QueryDrawPart(HandleOf(area), &part, nullptr);
        if (part == SAREA_PART_CONTENTS)
            SAREA_PartPrintContents(HandleOf(area));
        break;
    }
    case NFY_SAREA_PRINT_LAYOUT:
        SAREA_PrintCalcLayout(HandleOf(area), 0, 0);
        break;
    default:
        break;
    }
}

void ScrollAreaClass::Redraw(ResObject* area) const
{
    const RES_Obj areaHandle = area->handle;
    RES_Notify(areaHandle, NFY_DRAW);
    for (int32_t part : {SAREA_PART_HRULER, SAREA_PART_VRULER, SAREA_PART_CONTENTS}) {
        if (!ResObject::IsLive(areaHandle))
            return;
        RES_Box box;
        SAREA_PartToRect(areaHandle, part, &box);
        if (box.w <= 0 || box.h <= 0 || !DRAW_ClipRect(areaHandle, &box))
            continue;
        AreaState& state = *area->state->area;
        state.drawPart = part;
        state.drawRect = box;
        RES_Notify(areaHandle, NFY_SAREA_DRAW_PART);
        if (ResObject::IsLive(areaHandle)) {
            area->state->area->drawPart = 0;
            DRAW_ClipEnd(areaHandle);
        }
    }
}

void ScrollAreaClass::PrintPart(ResObject* area, int32_t part)
{
    const RES_Obj areaHandle = area->handle;
    SAREA_GetFlags(areaHandle);
    AreaState& state = *area->state->area;
    state.drawPart = part;
    SAREA_PartToRect(areaHandle, part, &state.drawRect);
    RES_Notify(areaHandle, NFY_SAREA_PRINT_PART);
    if (ResObject::IsLive(areaHandle))
        area->state->area->drawPart = 0;
}
