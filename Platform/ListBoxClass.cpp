// The toolkit's handling of list boxes.
#include "ListBoxClass.h"

#include <algorithm>

#include "DRAW.h"
#include "EVENT.h"
#include "LBOX.h"
#include "RES.h"
#include "ResObject.h"
#include "ScrollAreaClass.h"
#include "ToolkitEvent.h"
#include "WGT.h"
#include "WidgetInput.h"

namespace {

// Whether selecting only the cell changes the selection.
bool SelectingChanges(ResObject* list, int32_t col, int32_t row)
{
    // The state is read directly, so it must exist already; MouseDown has called LBOX_GetUsedRows
    // by then, which makes it.
    const ListState& state = *STATE_Of(list).list;
    // The answer is true at the first used cell whose flag differs from the wanted result. If the
    // target is already the one selected cell, every flag agrees and the answer is false. It has
    // to be asked before the old selection is cleared.
    for (int32_t r = 1; r <= state.usedRows; ++r)
        for (int32_t c = 1; c <= state.usedCols; ++c)
            if (state.rows[size_t(r - 1)][size_t(c - 1)].selected != (c == col && r == row))
                return true;
    return false;
}

constexpr int16_t kBar = 15; // as thick as a scroll area's bars

// The thumb's place in the bar's trough (below the top arrow) and its length, as drawn.
void Thumb(ResObject* list, const RES_Box& bar, int32_t* at, int32_t* length)
{
    // A bar 130 high has a trough of 100. With 20 rows, 5 shown and firstRow 4, the length is 100
    // * 5 / 20 = 25 and the place is 75 * 3 / 15 = 15. The lower limit of 8 needs a trough of at
    // least 8, which ScrollBar ensures by giving no bar to a shorter list.
    const ListState& state = *STATE_Of(list).list;
    const int32_t trough = bar.h - 2 * kBar, shown = ListBoxClass::ShownRows(list);
    // Counting at least one row more than is shown keeps the divisor total - shown from being
    // zero.
    const int32_t total = std::max(state.usedRows, shown + 1);
    *length = std::clamp(trough * shown / total, 8, trough);
    *at = (trough - *length) * std::clamp(state.firstRow - 1, 0, total - shown) / (total - shown);
}

// A press on the bar at y (in the list): an arrow scrolls by a row, the trough by a page;
// the thumb follows the pointer until the button goes up.
void PressBar(ResObject* list, const RES_Box& bar, int16_t y)
{
    // Scrolling sends a notification whose handler may destroy the list, so the handle is kept to
    // ask whether it still lives.
    const RES_Obj listHandle = list->handle;
    const int32_t first = STATE_Of(list).list->firstRow, shown = ListBoxClass::ShownRows(list);
    int32_t at, length;
    Thumb(list, bar, &at, &length);
    // Thumb measures from the top of the trough; adding the bar's top and the arrow gives a place
    // in the list, comparable with y.
    const int32_t thumbTop = bar.y + kBar + at;
    if (y < bar.y + kBar)
        ListBoxClass::ScrollTo(list, first - 1);
    else if (y >= bar.y + bar.h - kBar)
        ListBoxClass::ScrollTo(list, first + 1);
    else if (y < thumbTop)
        ListBoxClass::ScrollTo(list, first - shown);
    else if (y >= thumbTop + length)
        ListBoxClass::ScrollTo(list, first + shown);
    else {
        // These are the pixels the thumb can move and the rows out of view. With a length of 25 in
        // a trough of 100, and 20 rows with 5 shown, 75 pixels stand for 15 rows.
        const int32_t travel = bar.h - 2 * kBar - length;
        const int32_t hidden = STATE_Of(list).list->usedRows - shown;
        EVENT_TrackDownBegin(listHandle);
        // Each round tests that the list lives before tracking, because the ScrollTo of the round
        // before may have ended it.
        while (ResObject::IsLive(listHandle) && EVENT_TrackDown(listHandle)) {
            int16_t px, py;
            EVENT_QueryWgtLoc(listHandle, &px, &py);
            if (travel > 0 && hidden > 0) {
                // The row whose place in the trough is nearest the thumb's new top.
                const int32_t top = std::clamp(at + py - y, 0, travel);
                // Adding half of travel before dividing rounds to the nearest row: top 15 gives 1
                // + (15 * 15 + 37) / 75 = 4, the row from which Thumb computes 15. As top is
                // measured from the press, the thumb does not jump to the pointer when grabbed off
                // its edge.
                ListBoxClass::ScrollTo(ResObject::Find(listHandle), 1 + (top * hidden + travel / 2) / travel);
            }
        }
        if (ResObject::IsLive(listHandle))
            EVENT_TrackDownEnd(listHandle);
    }
    WGT_MouseHandled(listHandle);
}

} // namespace

// Counts whole rows only: a height of 100 with rows of 18 gives 5. A row height of zero is taken
// as 1, and a list lower than one row still counts one, so callers can divide and page by the
// result.
int32_t ListBoxClass::ShownRows(ResObject* list)
{
    LBOX_GetUsedRows(list->handle); // makes the list's state
    return std::max(1, list->box.h / std::max<int32_t>(1, STATE_Of(list).list->rowHeight));
}

RES_Box ListBoxClass::ScrollBar(ResObject* list)
{
    // A width of zero means there is no bar, and callers test for that. The least height leaves a
    // trough of 8 between the two arrows, the shortest thumb that Thumb allows.
    if (LBOX_GetUsedRows(list->handle) <= ShownRows(list) || list->box.w < 3 * kBar || list->box.h < 2 * kBar + 8)
        return RES_Box{0, 0, 0, 0};
    return RES_Box{static_cast<int16_t>(list->box.w - kBar), 0, kBar, list->box.h};
}

// Callers may pass rows out of range, such as first - shown near the top. The clamp stops at the
// last full page: 20 rows with 5 shown allow 1 to 16, and a list that fits allows only 1.
void ListBoxClass::ScrollTo(ResObject* list, int32_t firstRow)
{
    const int32_t shown = ShownRows(list);
    ListState& state = *STATE_Of(list).list;
    const int32_t first = std::clamp(firstRow, 1, std::max(1, state.usedRows - shown + 1));
    // Without a change nothing is redrawn or notified, so a drag within one row's span stays
    // quiet.
    if (first == state.firstRow)
        return;
    // The new row is stored before the notification, so a handler that asks sees the scrolled
    // state.
    state.firstRow = first;
    WGT_Inval(list->handle, 1);
    RES_Notify(list->handle, NFY_LBOX_SCROLLED);
}

bool ListBoxClass::MouseDown(ResObject* list, const ToolkitEvent& event) const
{
    // Each notification below may destroy the list, so its life is tested through this handle
    // before the list is used again.
    const RES_Obj listHandle = list->handle;
    WGT_ClearMarks();
    RES_Notify(listHandle, NFY_CLOSE_QUERY);
    if (!ResObject::IsLive(listHandle))
        return false;
    int32_t dx, dy;
    WGT_OffsetInWindow(list, &dx, &dy);
    // A press on the bar ends here, before NFY_PRESS, so scrolling neither moves the current cell
    // nor touches the selection.
    if (RES_Box bar = ScrollBar(list); bar.w > 0 && event.x - dx >= bar.x) {
        PressBar(list, bar, static_cast<int16_t>(event.y - dy));
        return false;
    }
    RES_Notify(listHandle, NFY_PRESS);
    // A handler of NFY_PRESS can mark the mouse as handled to keep the list from selecting.
    if (!ResObject::IsLive(listHandle) || WGT_IsMouseHandled(listHandle))
        return false;
    int32_t cell = 0;
    if (!LBOX_FindCell(listHandle, static_cast<int16_t>(event.x - dx), static_cast<int16_t>(event.y - dy), &cell))
        return false;
    LBOX_GoCell(listHandle, cell);
    // The cell found may lie beyond the used columns or rows. Such a click still becomes the
    // current cell and sends NFY_LBOX_CLICK, but leaves the selection alone.
    bool inUse =
        LBOX_CellCol(cell) <= LBOX_GetUsedCols(listHandle) && LBOX_CellRow(cell) <= LBOX_GetUsedRows(listHandle);
    // A list whose resource allows several selected rows: Ctrl (or Meta) toggles the
    // clicked cell, Shift adds the rows from the first selected one to the clicked one.
    const bool several = RES_GetProperty(listHandle, "selection") == "multiple";
    const bool toggle = several && (event.mods & (EVENT_MOD_CTRL | EVENT_MOD_META)) != 0;
    // Ctrl wins when both keys are down.
    const bool extend = several && !toggle && (event.mods & EVENT_MOD_SHIFT) != 0;
    if (inUse && (toggle || extend)) {
        const int32_t col = LBOX_CellCol(cell), row = LBOX_CellRow(cell);
        if (toggle) {
            LBOX_IsCurSelected(listHandle) ? LBOX_CurUnselect(listHandle) : LBOX_CurSelect(listHandle);
        } else {
            // With nothing selected, the range is just the clicked row. With row 3 selected first,
            // a click on row 6 adds 3 to 6; a click on row 2 adds 2 to 3. Rows selected before
            // stay selected.
            int32_t from = row;
            if (LBOX_GoSelFirst(listHandle))
                from = LBOX_CellRow(LBOX_CurQueryCell(listHandle));
            for (int32_t r = std::min(from, row); r <= std::max(from, row); ++r)
                if (LBOX_GoColRow(listHandle, col, r))
                    LBOX_CurSelect(listHandle);
        }
        // Selecting the range moved the current cell, so it is put back before handlers look at
        // it.
        LBOX_GoCell(listHandle, cell);
        RES_Notify(listHandle, NFY_LBOX_SELECTED);
        if (!ResObject::IsLive(listHandle))
            return false;
        // The handler may have moved the current cell, and NFY_LBOX_CLICK must find the clicked
        // one.
        LBOX_GoCell(listHandle, cell);
    } else if (inUse) {
        // This must come before LBOX_AllUnselect, which wipes the flags it compares. A click on
        // the only selected cell then sends no NFY_LBOX_SELECTED.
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
        // Redraw sends NFY_LBOX_HILITE after drawing each selected cell, so the inversion lands on
        // finished contents.
        LBOX_CurSelInvert(HandleOf(list));
        break;
    case NFY_LBOX_START_EDIT:
        // An edit already under way is left as it is.
        if (!LBOX_QueryEditedCell(HandleOf(list), nullptr))
            LBOX_StartEdit(HandleOf(list));
        break;
    case NFY_LBOX_END_EDIT:
        LBOX_EndEdit(HandleOf(list));
        break;
    case NFY_KEY: {
        // With no cell being edited the key is left unhandled.
        if (!LBOX_QueryEditedCell(HandleOf(list), nullptr))
            break;
        int32_t key = EVENT_GetKeyCode();
        // Unsigned, so that bytes from 0x80 up pass the c >= 0x20 test below instead of counting
        // as negative.
        unsigned char c = static_cast<unsigned char>(EVENT_GetKbAsciiChar());
        if (key == EVENT_KEY_RETURN || key == EVENT_KEY_ENTER || key == EVENT_KEY_TAB) {
            // These keys end the edit through the notification, whereas Escape calls LBOX_EndEdit
            // directly.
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
        // The key is tested first, so the current cell moves only for its own arrow. If the move
        // fails, the selection stays and the key is left unhandled.
        bool moved = (key == EVENT_KEY_UP && LBOX_GoUp(HandleOf(list))) ||
                     (key == EVENT_KEY_DOWN && LBOX_GoDown(HandleOf(list)));
        if (!moved)
            break;
        LBOX_AllUnselect(HandleOf(list));
        LBOX_CurSelectRow(HandleOf(list));
        LBOX_CurShow(HandleOf(list));
        // The notification comes last, as its handler may destroy the list and nothing after it
        // uses the list.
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
    // Drawing makes each cell current in turn, so the program's current cell is remembered and
    // restored at the end.
    int32_t saved = LBOX_CurQueryCell(listHandle);
    int32_t rows = LBOX_GetUsedRows(listHandle), cols = LBOX_GetUsedCols(listHandle);
    // The rows are drawn beside the bar, never under it.
    const RES_Box bar = ScrollBar(list);
    const RES_Box rowsBox{0, 0, static_cast<int16_t>(list->box.w - bar.w), list->box.h};
    // A clip is begun only when there is a bar, and the end of this method closes it under the
    // same test.
    if (bar.w > 0 && !DRAW_ClipRect(listHandle, &rowsBox))
        return;
    for (int32_t r = 1; r <= rows && ResObject::IsLive(listHandle); ++r)
        for (int32_t c = 1; c <= cols && ResObject::IsLive(listHandle); ++c) {
            LBOX_GoColRow(listHandle, c, r);
            RES_Box cell, inside;
            LBOX_CurQueryRects(listHandle, &cell, &inside);
            // Cells wholly above or below the list are skipped: with a height of 18, a cell at y
            // -18 is left out and one at -17 is drawn.
            if (cell.y + cell.h <= 0 || cell.y >= list->box.h)
                continue;
            RES_Notify(listHandle, NFY_LBOX_DRAW_CELL);
            if (ResObject::IsLive(listHandle) && LBOX_IsCurSelected(listHandle))
                RES_Notify(listHandle, NFY_LBOX_HILITE);
        }
    if (!ResObject::IsLive(listHandle))
        return; // a clip is ended with its widget
    // The edited cell is drawn after all others, so its frame and text lie on top.
    int32_t edited = 0;
    if (LBOX_QueryEditedCell(listHandle, &edited)) {
        LBOX_GoCell(listHandle, edited);
        RES_Box cell, inside;
        LBOX_CurQueryRects(listHandle, &cell, &inside);
        DRAW_Rect(listHandle, &cell);
        DRAW_MultiLineText(listHandle, LBOX_GetEditStr(listHandle), &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_VCENTRE);
    }
    LBOX_GoCell(listHandle, saved);
    if (bar.w > 0) {
        // The clip leaves out the bar's strip, so it has to end before the bar can be drawn.
        DRAW_ClipEnd(listHandle);
        ScrollAreaClass::DrawScrollBar(listHandle, bar, false, LBOX_GetUsedRows(listHandle), ShownRows(list),
                                       STATE_Of(list).list->firstRow - 1);
    }
}
