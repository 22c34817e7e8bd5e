// The toolkit's handling of scroll areas.
#include "ScrollAreaClass.h"

#include "COLOR.h"
#include "DRAW.h"
#include "DrawCall.h"
#include "EVENT.h"
#include "PATT.h"
#include "PEN.h"
#include "ResObject.h"
#include "SAREA.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

#include <algorithm>

namespace {

// The position is passed relative to the total's origin, so 0 means the start of the bar whatever
// totalX or totalY is. A bar the area lacks has an empty box, which DrawScrollBar ignores.
void DrawBar(RES_Obj area, int32_t part)
{
    RES_Box bar;
    SAREA_PartToRect(area, part, &bar);
    SAREA_Info info;
    SAREA_QueryInfo(area, &info);
    const bool across = part == SAREA_PART_HBAR;
    ScrollAreaClass::DrawScrollBar(area, bar, across, across ? info.totalW : info.totalH,
                                   across ? info.visibleW : info.visibleH,
                                   across ? int64_t(info.posX) - info.totalX : int64_t(info.posY) - info.totalY);
}

} // namespace

void ScrollAreaClass::DrawScrollBar(RES_Obj area, RES_Box bar, bool across, int64_t total, int64_t visible,
                                    int64_t position)
{
    // Leaves before the drawing state is touched. Past this point the function must run through to
    // DRAW_ClipEnd and the restoring calls.
    if (bar.w <= 0 || bar.h <= 0 || !DRAW_ClipRect(area, &bar))
        return;
    // The bars are the toolkit's own: the client's drawing state stays as it was.
    RES_Obj on = DRAW_GetOnColor(area), off = DRAW_GetOffColor(area);
    RES_Obj pen = DRAW_GetPen(area), pattern = DRAW_GetPattern(area);
    // Each RES_Use is paired with a RES_Release at the end, after the objects have been set again,
    // so they are held while others take their place.
    for (RES_Obj kept : {on, off, pen, pattern})
        RES_Use(kept);
    RES_Obj black = COLOR_LoadById(3), white = COLOR_LoadById(2), grey = COLOR_LoadById(4);
    DRAW_SetPen(area, PEN_Solid());
    DRAW_SetPattern(area, PATT_Empty());
    DRAW_SetColors(area, black, grey);
    DRAW_Rect(area, &bar);
    const int16_t thick = across ? bar.h : bar.w;
    const int32_t length = across ? bar.w : bar.h;
    // The arrow boxes at both ends, each with a triangle pointing outwards.
    DRAW_SetColors(area, black, white);
    // The arrow boxes are left out unless both fit: a bar 15 thick needs a length of at least 30.
    for (int end = 0; end < 2 && length >= 2 * thick; ++end) {
        int16_t offset = static_cast<int16_t>(end == 0 ? 0 : length - thick);
        RES_Box box = across ? RES_Box{static_cast<int16_t>(bar.x + offset), bar.y, thick, thick}
                             : RES_Box{bar.x, static_cast<int16_t>(bar.y + offset), thick, thick};
        DRAW_Rect(area, &box);
        const int16_t cx = static_cast<int16_t>(box.x + thick / 2), cy = static_cast<int16_t>(box.y + thick / 2);
        // r is half the triangle's size and s its direction, -1 at the start and 1 at the far end.
        // For a thickness of 15, r is 15 / 2 - 4 = 3, so the first tip lies 3 before the centre
        // and its base 3 behind it.
        const int16_t r = static_cast<int16_t>(std::max(2, thick / 2 - 4)), s = static_cast<int16_t>(end == 0 ? -1 : 1);
        DrawPoint tip =
            across ? DrawPoint{static_cast<int16_t>(cx + s * r), cy} : DrawPoint{cx, static_cast<int16_t>(cy + s * r)};
        DrawPoint a = across ? DrawPoint{static_cast<int16_t>(cx - s * r), static_cast<int16_t>(cy - r)}
                             : DrawPoint{static_cast<int16_t>(cx - r), static_cast<int16_t>(cy - s * r)};
        DrawPoint b = across ? DrawPoint{static_cast<int16_t>(cx - s * r), static_cast<int16_t>(cy + r)}
                             : DrawPoint{static_cast<int16_t>(cx + r), static_cast<int16_t>(cy - s * r)};
        DrawPoint triangle[3] = {tip, a, b};
        DRAW_SetColors(area, black, black);
        DRAW_Polygon(area, triangle, 3, DRAW_POLY_FILL_FRAME);
        DRAW_SetColors(area, black, white);
    }
    // The thumb, in the trough between the arrow boxes, when not all of the area shows.
    const int32_t trough = length - 2 * thick;
    // Also ensures that total - visible, the divisor below, is above 0.
    if (total > visible && visible > 0 && trough > 4) {
        // The thumb takes the share of the trough that visible has of total. A bar 175 long and 15
        // thick has a trough of 145; with total 500 and visible 175 the thumb is 145 * 175 / 500 =
        // 50.
        int32_t thumb = static_cast<int32_t>(std::clamp<int64_t>(trough * visible / total, 8, trough));
        // The thumb travels over trough - thumb while the position runs from 0 to total - visible.
        // In the same example position 100 gives 95 * 100 / 325 = 29, and the last position, 325,
        // gives 95, which puts the thumb at the far end.
        int32_t at = static_cast<int32_t>(std::clamp<int64_t>(
            (trough - thumb) * std::clamp<int64_t>(position, 0, total - visible) / (total - visible), 0,
            trough - thumb));
        RES_Box box =
            across ? RES_Box{static_cast<int16_t>(bar.x + thick + at), bar.y, static_cast<int16_t>(thumb), thick}
                   : RES_Box{bar.x, static_cast<int16_t>(bar.y + thick + at), thick, static_cast<int16_t>(thumb)};
        DRAW_Rect(area, &box);
    }
    DRAW_ClipEnd(area);
    DRAW_SetColors(area, on, off);
    DRAW_SetPen(area, pen);
    DRAW_SetPattern(area, pattern);
    for (RES_Obj kept : {on, off, pen, pattern})
        RES_Release(kept);
}

// Stores the press relative to the widget and then sends the notifications. These carry only a
// code, so DefaultNotify picks the point up from pressX and pressY.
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
    // A handler of the first notification may have destroyed the area.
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
        // If the mouse is already marked as handled, the bars don't scroll.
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
        // Only the half of the bar that was pressed counts, not the arrow box or thumb under the
        // mouse. With a bar at x 10 and 175 wide the middle is 10 + 87 = 97: x 96 steps back, 97
        // steps forward. SAREA_Scroll limits the result.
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
        // Reads the part that PrintPart recorded before it notified. By default only the contents
        // print.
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

// Sends NFY_DRAW, then one NFY_SAREA_DRAW_PART for each ruler and the contents if they have a
// visible box, and draws the bars last. Any handler may destroy the area, so the handle is copied
// first and tested after each notification before area is used.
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
        // Set before the notification, so that the handler can ask SAREA_QueryDrawPart what to
        // draw.
        state.drawPart = part;
        state.drawRect = box;
        RES_Notify(areaHandle, NFY_SAREA_DRAW_PART);
        // The part is reset so that later queries don't report a draw that is over, and the clip
        // opened above is closed.
        if (ResObject::IsLive(areaHandle)) {
            area->state->area->drawPart = 0;
            DRAW_ClipEnd(areaHandle);
        }
    }
    if (!ResObject::IsLive(areaHandle))
        return;
    for (int32_t part : {SAREA_PART_HBAR, SAREA_PART_VBAR})
        DrawBar(areaHandle, part);
}

// Records the part and its box, then lets the notification do the printing. For the contents the
// default handler goes on to SAREA_PartPrintContents, which puts back the part and box it found
// here.
void ScrollAreaClass::PrintPart(ResObject* area, int32_t part)
{
    const RES_Obj areaHandle = area->handle;
    // Called for its side effect: it makes the area's state, which the next line dereferences.
    SAREA_GetFlags(areaHandle);
    AreaState& state = *area->state->area;
    state.drawPart = part;
    SAREA_PartToRect(areaHandle, part, &state.drawRect);
    RES_Notify(areaHandle, NFY_SAREA_PRINT_PART);
    if (ResObject::IsLive(areaHandle))
        area->state->area->drawPart = 0;
}
