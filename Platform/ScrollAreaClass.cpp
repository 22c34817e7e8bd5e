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
    WGT_ClearMarks();
    SAREA_GetFlags(area); // makes the area's state
    int32_t dx, dy;
    WGT_OffsetInWindow(area, &dx, &dy);
    area->state->area->pressX = static_cast<int16_t>(event.x - dx);
    area->state->area->pressY = static_cast<int16_t>(event.y - dy);
    RES_Notify(area, NFY_CLOSE_QUERY);
    if (ResObject::IsLive(area))
        RES_Notify(area, NFY_PRESS);
    return false;
}

void ScrollAreaClass::DefaultNotify(ResObject* area, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(area);
        WGT_FocusHandled(area);
        break;
    case NFY_PRESS: {
        if (WGT_IsMouseHandled(area))
            break;
        int16_t x = area->state->area->pressX, y = area->state->area->pressY;
        int32_t part = SAREA_Locate(area, x, y);
        if (part != SAREA_PART_HBAR && part != SAREA_PART_VBAR)
            break;
        RES_Box bar;
        SAREA_PartToRect(area, part, &bar);
        SAREA_Info info;
        SAREA_QueryInfo(area, &info);
        if (part == SAREA_PART_HBAR)
            SAREA_Scroll(area, info.posX + (x < bar.x + bar.w / 2 ? -1 : 1) * SB_GetStep(area, SB_HORIZONTAL), info.posY);
        else
            SAREA_Scroll(area, info.posX, info.posY + (y < bar.y + bar.h / 2 ? -1 : 1) * SB_GetStep(area, SB_VERTICAL));
        WGT_MouseHandled(area);
        break;
    }
    case NFY_SAREA_PRINT_PART: {
        int32_t part = 0;
        SAREA_QueryDrawPart(area, &part, nullptr);
        if (part == SAREA_PART_CONTENTS)
            SAREA_PartPrintContents(area);
        break;
    }
    case NFY_SAREA_PRINT_LAYOUT:
        SAREA_PrintCalcLayout(area, 0, 0);
        break;
    default:
        break;
    }
}

void ScrollAreaClass::Redraw(ResObject* area) const
{
    RES_Notify(area, NFY_DRAW);
    for (int32_t part : {SAREA_PART_HRULER, SAREA_PART_VRULER, SAREA_PART_CONTENTS}) {
        if (!ResObject::IsLive(area))
            return;
        RES_Box box;
        SAREA_PartToRect(area, part, &box);
        if (box.w <= 0 || box.h <= 0 || !DRAW_ClipRect(area, &box))
            continue;
        AreaState& state = *area->state->area;
        state.drawPart = part;
        state.drawRect = box;
        RES_Notify(area, NFY_SAREA_DRAW_PART);
        if (ResObject::IsLive(area)) {
            area->state->area->drawPart = 0;
            DRAW_ClipEnd(area);
        }
    }
}

void ScrollAreaClass::PrintPart(ResObject* area, int32_t part)
{
    SAREA_GetFlags(area);
    AreaState& state = *area->state->area;
    state.drawPart = part;
    SAREA_PartToRect(area, part, &state.drawRect);
    RES_Notify(area, NFY_SAREA_PRINT_PART);
    if (ResObject::IsLive(area))
        area->state->area->drawPart = 0;
}
