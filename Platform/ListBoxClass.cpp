// The toolkit's handling of list boxes.
#include "ListBoxClass.h"

#include "DRAW.h"
#include "EVENT.h"
#include "LBOX.h"
#include "ResObject.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

namespace {

// Whether selecting only the cell changes the selection.
bool SelectingChanges(ResObject* list, int32_t col, int32_t row)
{
    const ListState& state = *STATE_Of(list).list;
    for (int32_t r = 1; r <= state.usedRows; ++r)
        for (int32_t c = 1; c <= state.usedCols; ++c)
            if (state.rows[size_t(r - 1)][size_t(c - 1)].selected != (c == col && r == row))
                return true;
    return false;
}

} // namespace

bool ListBoxClass::MouseDown(ResObject* list, const ToolkitEvent& event) const
{
    WGT_ClearMarks();
    RES_Notify(list, NFY_CLOSE_QUERY);
    if (!ResObject::IsLive(list))
        return false;
    RES_Notify(list, NFY_PRESS);
    if (!ResObject::IsLive(list) || WGT_IsMouseHandled(list))
        return false;
    LBOX_GetUsedRows(list); // makes the list's state
    int32_t dx, dy;
    WGT_OffsetInWindow(list, &dx, &dy);
    int32_t cell = 0;
    if (!LBOX_FindCell(list, static_cast<int16_t>(event.x - dx), static_cast<int16_t>(event.y - dy), &cell))
        return false;
    LBOX_GoCell(list, cell);
    bool inUse = LBOX_CellCol(cell) <= LBOX_GetUsedCols(list) && LBOX_CellRow(cell) <= LBOX_GetUsedRows(list);
    if (inUse) {
        bool changed = SelectingChanges(list, LBOX_CellCol(cell), LBOX_CellRow(cell));
        LBOX_AllUnselect(list);
        LBOX_CurSelect(list);
        if (changed)
            RES_Notify(list, NFY_LBOX_SELECTED);
        if (!ResObject::IsLive(list))
            return false;
        LBOX_GoCell(list, cell);
    }
    RES_Notify(list, NFY_LBOX_CLICK);
    if (ResObject::IsLive(list) && event.isDouble) {
        LBOX_GoCell(list, cell);
        RES_Notify(list, NFY_LBOX_DOUBLE);
    }
    return false;
}

void ListBoxClass::DefaultNotify(ResObject* list, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(list);
        WGT_FocusHandled(list);
        break;
    case NFY_LBOX_HILITE:
    case NFY_LBOX_UNHILITE:
        LBOX_CurSelInvert(list);
        break;
    case NFY_LBOX_START_EDIT:
        if (!LBOX_QueryEditedCell(list, nullptr))
            LBOX_StartEdit(list);
        break;
    case NFY_LBOX_END_EDIT:
        LBOX_EndEdit(list);
        break;
    case NFY_KEY: {
        if (!LBOX_QueryEditedCell(list, nullptr))
            break;
        int32_t key = EVENT_GetKeyCode();
        unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER || key == EVENT_KEY_TAB) {
            RES_Notify(list, NFY_LBOX_END_EDIT);
        } else if (key == EVENT_KEY_ESCAPE) {
            LBOX_EndEdit(list);
        } else if (key == EVENT_KEY_BACKSPACE) {
            std::string text = LBOX_GetEditStr(list);
            if (!text.empty())
                text.pop_back();
            LBOX_SetEditStr(list, text);
        } else if (key == EVENT_KEY_NONE && c >= 0x20 && c != 0x7f && !(EVENT_GetKbMods() & (EVENT_MOD_CTRL | EVENT_MOD_META))) {
            LBOX_SetEditStr(list, LBOX_GetEditStr(list) + EVENT_GetKbStr());
        } else {
            break;
        }
        WGT_KeyHandled(list);
        break;
    }
    case NFY_KEY_SPECIAL: {
        if (LBOX_QueryEditedCell(list, nullptr))
            break;
        int32_t key = EVENT_GetKeyCode();
        bool moved = (key == EVENT_KEY_UP && LBOX_GoUp(list)) || (key == EVENT_KEY_DOWN && LBOX_GoDown(list));
        if (!moved)
            break;
        LBOX_AllUnselect(list);
        LBOX_CurSelectRow(list);
        LBOX_CurShow(list);
        WGT_KeyHandled(list);
        RES_Notify(list, NFY_LBOX_SELECTED);
        break;
    }
    default:
        break;
    }
}

void ListBoxClass::Redraw(ResObject* list) const
{
    RES_Notify(list, NFY_DRAW);
    if (!ResObject::IsLive(list))
        return;
    int32_t saved = LBOX_CurQueryCell(list);
    int32_t rows = LBOX_GetUsedRows(list), cols = LBOX_GetUsedCols(list);
    for (int32_t r = 1; r <= rows && ResObject::IsLive(list); ++r)
        for (int32_t c = 1; c <= cols && ResObject::IsLive(list); ++c) {
            LBOX_GoColRow(list, c, r);
            RES_Box cell, inside;
            LBOX_CurQueryRects(list, &cell, &inside);
            if (cell.y + cell.h <= 0 || cell.y >= list->box.h)
                continue;
            RES_Notify(list, NFY_LBOX_DRAW_CELL);
            if (ResObject::IsLive(list) && LBOX_IsCurSelected(list))
                RES_Notify(list, NFY_LBOX_HILITE);
        }
    if (!ResObject::IsLive(list))
        return;
    int32_t edited = 0;
    if (LBOX_QueryEditedCell(list, &edited)) {
        LBOX_GoCell(list, edited);
        RES_Box cell, inside;
        LBOX_CurQueryRects(list, &cell, &inside);
        DRAW_Rect(list, &cell);
        DRAW_MultiLineText(list, LBOX_GetEditStr(list), &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_VCENTRE);
    }
    LBOX_GoCell(list, saved);
}
