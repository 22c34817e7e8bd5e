// The toolkit's handling of list boxes.
#include "ListBoxClass.h"

#include <algorithm>

#include "DRAW.h"
#include "EVENT.h"
#include "LBOX.h"
#include "RES.h"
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
    const RES_Obj listHandle = list->handle;
    WGT_ClearMarks();
    RES_Notify(listHandle, NFY_CLOSE_QUERY);
    if (!ResObject::IsLive(listHandle))
        return false;
    RES_Notify(listHandle, NFY_PRESS);
    if (!ResObject::IsLive(listHandle) || WGT_IsMouseHandled(listHandle))
        return false;
    LBOX_GetUsedRows(listHandle); // makes the list's state
    int32_t dx, dy;
    WGT_OffsetInWindow(list, &dx, &dy);
    int32_t cell = 0;
    if (!LBOX_FindCell(listHandle, static_cast<int16_t>(event.x - dx), static_cast<int16_t>(event.y - dy), &cell))
        return false;
    LBOX_GoCell(listHandle, cell);
    bool inUse =
        LBOX_CellCol(cell) <= LBOX_GetUsedCols(listHandle) && LBOX_CellRow(cell) <= LBOX_GetUsedRows(listHandle);
    // A list whose resource allows several selected rows: Ctrl (or Meta) toggles the
    // clicked cell, Shift adds the rows from the first selected one to the clicked one.
    const bool several = RES_GetProperty(listHandle, "selection") == "multiple";
    const bool toggle = several && (event.mods & (EVENT_MOD_CTRL | EVENT_MOD_META)) != 0;
    const bool extend = several && !toggle && (event.mods & EVENT_MOD_SHIFT) != 0;
    if (inUse && (toggle || extend)) {
        const int32_t col = LBOX_CellCol(cell), row = LBOX_CellRow(cell);
        if (toggle) {
            LBOX_IsCurSelected(listHandle) ? LBOX_CurUnselect(listHandle) : LBOX_CurSelect(listHandle);
        } else {
            int32_t from = row;
            if (LBOX_GoSelFirst(listHandle))
                from = LBOX_CellRow(LBOX_CurQueryCell(listHandle));
            for (int32_t r = std::min(from, row); r <= std::max(from, row); ++r)
                if (LBOX_GoColRow(listHandle, col, r))
                    LBOX_CurSelect(listHandle);
        }
        LBOX_GoCell(listHandle, cell);
        RES_Notify(listHandle, NFY_LBOX_SELECTED);
        if (!ResObject::IsLive(listHandle))
            return false;
        LBOX_GoCell(listHandle, cell);
    } else if (inUse) {
        bool changed = SelectingChanges(list, LBOX_CellCol(cell), LBOX_CellRow(cell));
        LBOX_AllUnselect(listHandle);
        LBOX_CurSelect(listHandle);
        if (changed)
            RES_Notify(listHandle, NFY_LBOX_SELECTED);
        if (!ResObject::IsLive(listHandle))
            return false;
        LBOX_GoCell(listHandle, cell);
    }
    RES_Notify(listHandle, NFY_LBOX_CLICK);
    if (ResObject::IsLive(listHandle) && event.isDouble) {
        LBOX_GoCell(listHandle, cell);
        RES_Notify(listHandle, NFY_LBOX_DOUBLE);
    }
    return false;
}

void ListBoxClass::DefaultNotify(ResObject* list, int32_t code) const
{
    switch (code) {
    case NFY_CLOSE_QUERY:
        WGT_GainFocus(HandleOf(list));
        WGT_FocusHandled(HandleOf(list));
        break;
    case NFY_LBOX_HILITE:
    case NFY_LBOX_UNHILITE:
        LBOX_CurSelInvert(HandleOf(list));
        break;
    case NFY_LBOX_START_EDIT:
        if (!LBOX_QueryEditedCell(HandleOf(list), nullptr))
            LBOX_StartEdit(HandleOf(list));
        break;
    case NFY_LBOX_END_EDIT:
        LBOX_EndEdit(HandleOf(list));
        break;
    case NFY_KEY: {
        if (!LBOX_QueryEditedCell(HandleOf(list), nullptr))
            break;
        int32_t key = EVENT_GetKeyCode();
        unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER || key == EVENT_KEY_TAB) {
            RES_Notify(HandleOf(list), NFY_LBOX_END_EDIT);
        } else if (key == EVENT_KEY_ESCAPE) {
            LBOX_EndEdit(HandleOf(list));
        } else if (key == EVENT_KEY_BACKSPACE) {
            std::string text = LBOX_GetEditStr(HandleOf(list));
            if (!text.empty())
                text.pop_back();
            LBOX_SetEditStr(HandleOf(list), text);
        } else if (key == EVENT_KEY_CHAR && c >= 0x20 && c != 0x7f &&
                   !(EVENT_GetKbMods() & (EVENT_MOD_CTRL | EVENT_MOD_META))) {
            LBOX_SetEditStr(HandleOf(list), LBOX_GetEditStr(HandleOf(list)) + EVENT_GetKbStr());
        } else {
            break;
        }
        WGT_KeyHandled(HandleOf(list));
        break;
    }
    case NFY_KEY_SPECIAL: {
        if (LBOX_QueryEditedCell(HandleOf(list), nullptr))
            break;
        int32_t key = EVENT_GetKeyCode();
        bool moved = (key == EVENT_KEY_UP && LBOX_GoUp(HandleOf(list))) ||
                     (key == EVENT_KEY_DOWN && LBOX_GoDown(HandleOf(list)));
        if (!moved)
            break;
        LBOX_AllUnselect(HandleOf(list));
        LBOX_CurSelectRow(HandleOf(list));
        LBOX_CurShow(HandleOf(list));
        WGT_KeyHandled(HandleOf(list));
        RES_Notify(HandleOf(list), NFY_LBOX_SELECTED);
        break;
    }
    default:
        break;
    }
}

void ListBoxClass::Redraw(ResObject* list) const
{
    const RES_Obj listHandle = list->handle;
    RES_Notify(listHandle, NFY_DRAW);
    if (!ResObject::IsLive(listHandle))
        return;
    int32_t saved = LBOX_CurQueryCell(listHandle);
    int32_t rows = LBOX_GetUsedRows(listHandle), cols = LBOX_GetUsedCols(listHandle);
    for (int32_t r = 1; r <= rows && ResObject::IsLive(listHandle); ++r)
        for (int32_t c = 1; c <= cols && ResObject::IsLive(listHandle); ++c) {
            LBOX_GoColRow(listHandle, c, r);
            RES_Box cell, inside;
            LBOX_CurQueryRects(listHandle, &cell, &inside);
            if (cell.y + cell.h <= 0 || cell.y >= list->box.h)
                continue;
            RES_Notify(listHandle, NFY_LBOX_DRAW_CELL);
            if (ResObject::IsLive(listHandle) && LBOX_IsCurSelected(listHandle))
                RES_Notify(listHandle, NFY_LBOX_HILITE);
        }
    if (!ResObject::IsLive(listHandle))
        return;
    int32_t edited = 0;
    if (LBOX_QueryEditedCell(listHandle, &edited)) {
        LBOX_GoCell(listHandle, edited);
        RES_Box cell, inside;
        LBOX_CurQueryRects(listHandle, &cell, &inside);
        DRAW_Rect(listHandle, &cell);
        DRAW_MultiLineText(listHandle, LBOX_GetEditStr(listHandle), &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_VCENTRE);
    }
    LBOX_GoCell(listHandle, saved);
}
