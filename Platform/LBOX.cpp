// List boxes: cells, the cursor, selection, client words, layout and editing.
#include "LBOX.h"

#include "DRAW.h"
#include "ListBoxClass.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "WGT.h"
#include "WidgetFamily.h"
#include "WidgetInput.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Each entry point comes through here first: it checks the handle, names the call for failure
// messages, and creates the list state on first use. The properties are read only at that moment,
// so later changes to them don't reach an existing state.
ResObject* List(RES_Obj list, const char* call)
{
    ResObject* live = WidgetOfFamily<ListBoxClass>(list, call, "a list box");
    ObjectState& state = STATE_Of(live);
    if (!state.list) {
        state.list = std::make_unique<ListState>();
        // Only 1 to 32767 is accepted, so the value fits an int16_t. Zero, negative, oversized or
        // non-numeric text gives the fallback: "20" yields 20, "40000" for "rowheight" yields 16.
        auto number = [&](const char* key, int16_t fallback) {
            auto it = live->props.find(key);
            if (it == live->props.end())
                return fallback;
            long v = std::strtol(it->second.c_str(), nullptr, 10);
            return static_cast<int16_t>(v > 0 && v < 32768 ? v : fallback);
        };
        state.list->rowHeight = number("rowheight", 16);
        // Width 0 means that no fixed width is set and the columns share the space.
        state.list->colWidth = number("colwidth", 0);
    }
    return live;
}

// Needs an object that List has already returned, since it dereferences the state without a check.
ListState& S(ResObject* list)
{
    return *list->state->list;
}

// Grows the grid to hold the cell and marks it used. The grid stays rectangular: column 3, row 2
// on an empty list makes two rows of three cells, with just that one marked. Growing can move
// cells in memory, so don't keep a ListCell pointer or reference across this call. Positions
// outside 1 to 0x7FFF are ignored.
void Use(ListState& s, int32_t col, int32_t row)
{
    if (col < 1 || row < 1 || col > 0x7FFF || row > 0x7FFF)
        return;
    s.usedRows = std::max(s.usedRows, row);
    s.usedCols = std::max(s.usedCols, col);
    s.rows.resize(size_t(s.usedRows));
    for (auto& cells : s.rows)
        cells.resize(size_t(s.usedCols));
    s.rows[size_t(row - 1)][size_t(col - 1)].used = true;
}

int16_t ColWidth(ResObject* list)
{
    const ListState& s = S(list);
    if (s.colWidth > 0)
        return s.colWidth;
    // The columns share the width beside the scroll bar.
    const int32_t width = list->box.w - ListBoxClass::ScrollBar(list).w;
    // Both lower bounds of 1 matter: an empty list has no columns to divide by, and LBOX_FindCell
    // divides by the result. With 184 pixels and 3 columns each gets 61, and the last pixel stays
    // over.
    return static_cast<int16_t>(std::max(1, width / std::max(1, s.usedCols)));
}

// The width of one column: its own, or the list's.
int16_t ColWidth(ResObject* list, int32_t col)
{
    const ListState& s = S(list);
    if (col >= 1 && size_t(col) <= s.colWidths.size() && s.colWidths[size_t(col - 1)] > 0)
        return s.colWidths[size_t(col - 1)];
    return ColWidth(list);
}

// The left edge of a column.
int32_t ColLeft(ResObject* list, int32_t col)
{
    const ListState& s = S(list);
    // Without individual widths a multiplication is enough; otherwise the widths before the column
    // are added up. With own widths 50, none, 30 and a list width of 40, column 3 starts at 90.
    if (s.colWidths.empty())
        return (col - 1) * ColWidth(list);
    int32_t left = 0;
    for (int32_t c = 1; c < col; ++c)
        left += ColWidth(list, c);
    return left;
}

// The box is in list coordinates and follows the scroll position: with firstRow 3 and height 16,
// row 5 is at y 32 and row 2 at -16, above the visible part. The clamp keeps the left edge of a
// far column from wrapping round in 16 bits.
void CellBox(ResObject* list, int32_t col, int32_t row, RES_Box* cell)
{
    const ListState& s = S(list);
    int16_t w = ColWidth(list, col);
    cell->x = static_cast<int16_t>(std::clamp(ColLeft(list, col), -32768, 32767));
    cell->y = static_cast<int16_t>((row - s.firstRow) * s.rowHeight);
    cell->w = w;
    cell->h = s.rowHeight;
}

void InvalCell(ResObject* list, int32_t col, int32_t row)
{
    RES_Box cell;
    CellBox(list, col, row, &cell);
    DRAW_InvalRect(HandleOf(list), &cell);
}

} // namespace

const char* LBOX_Class()
{
    return "ListBox";
}

// Drops the cells, any running edit and the scroll position, but keeps row height, column widths
// and font. The cursor goes to column 1, row 1 even though no cell exists there yet.
void LBOX_Reset(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_Reset");
    ListState& s = S(live);
    s.rows.clear();
    s.usedRows = s.usedCols = 0;
    s.curCol = s.curRow = 1;
    s.editCol = s.editRow = 0;
    s.editText.clear();
    s.firstRow = 1;
    WGT_InvalInParent(live);
}

int32_t LBOX_CurQueryCell(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_CurQueryCell"));
    return LBOX_Cell(s.curCol, s.curRow);
}

int32_t LBOX_CurGetRow(RES_Obj list)
{
    return S(List(list, "LBOX_CurGetRow")).curRow;
}

int32_t LBOX_CurGetCol(RES_Obj list)
{
    return S(List(list, "LBOX_CurGetCol")).curCol;
}

int32_t LBOX_GetUsedRows(RES_Obj list)
{
    return S(List(list, "LBOX_GetUsedRows")).usedRows;
}

int32_t LBOX_GetUsedCols(RES_Obj list)
{
    return S(List(list, "LBOX_GetUsedCols")).usedCols;
}

int32_t LBOX_GetNumRow(RES_Obj list)
{
    return S(List(list, "LBOX_GetNumRow")).usedRows;
}

// Either output may be null. The inside box leaves a one-pixel border, so a cell of 61 by 16 gives
// 59 by 14, and a tiny cell gives size 0 instead of a negative one.
void LBOX_CurQueryRects(RES_Obj list, RES_Box* cell, RES_Box* inside)
{
    ResObject* live = List(list, "LBOX_CurQueryRects");
    RES_Box box;
    CellBox(live, S(live).curCol, S(live).curRow, &box);
    if (cell)
        *cell = box;
    if (inside)
        *inside = RES_Box{static_cast<int16_t>(box.x + 1), static_cast<int16_t>(box.y + 1),
                          static_cast<int16_t>(std::max(0, box.w - 2)), static_cast<int16_t>(std::max(0, box.h - 2))};
}

// Answers false, leaving the output alone, for points outside the box or over the scroll bar. The
// cell found may lie beyond the used rows and columns, so callers must check that it exists.
bool LBOX_FindCell(RES_Obj list, int16_t x, int16_t y, int32_t* cell)
{
    ResObject* live = List(list, "LBOX_FindCell");
    if (x < 0 || y < 0 || x >= live->box.w - ListBoxClass::ScrollBar(live).w || y >= live->box.h)
        return false;
    const ListState& s = S(live);
    int32_t col = x / ColWidth(live) + 1;
    // With individual widths the column comes from a walk to the first one whose right edge lies
    // beyond x.
    if (!s.colWidths.empty())
        for (col = 1; col < 0x7FFF && x >= ColLeft(live, col) + ColWidth(live, col); ++col) {
        }
    // With height 16 and firstRow 3, y 40 is two rows down and gives row 5.
    int32_t row = y / s.rowHeight + s.firstRow;
    if (col > 0x7FFF || row > 0x7FFF)
        return false;
    *cell = LBOX_Cell(col, row);
    return true;
}

// The target needn't exist in the grid; only the range is checked. Moving the cursor neither
// scrolls nor redraws, which is left to LBOX_CurShow and LBOX_CurInval.
bool LBOX_GoColRow(RES_Obj list, int32_t col, int32_t row)
{
    ListState& s = S(List(list, "LBOX_GoColRow"));
    if (col < 1 || row < 1 || col > 0x7FFF || row > 0x7FFF)
        return false;
    s.curCol = col;
    s.curRow = row;
    return true;
}

bool LBOX_GoCell(RES_Obj list, int32_t cell)
{
    return LBOX_GoColRow(HandleOf(List(list, "LBOX_GoCell")), LBOX_CellCol(cell), LBOX_CellRow(cell));
}

bool LBOX_GoUp(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_GoUp"));
    if (s.curRow <= 1)
        return false;
    // A cursor standing below the used rows jumps to the last one: from row 10 with 4 used rows it
    // goes to 4, and to 1 in an empty list.
    s.curRow = std::min(s.curRow - 1, std::max(1, s.usedRows));
    return true;
}

bool LBOX_GoDown(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_GoDown"));
    if (s.curRow >= s.usedRows)
        return false;
    ++s.curRow;
    return true;
}

// Searches row by row, left to right within a row; the cursor stays put when nothing is selected.
bool LBOX_GoSelFirst(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_GoSelFirst"));
    for (int32_t r = 1; r <= s.usedRows; ++r)
        for (int32_t c = 1; c <= s.usedCols; ++c)
            if (s.rows[size_t(r - 1)][size_t(c - 1)].selected) {
                s.curCol = c;
                s.curRow = r;
                return true;
            }
    return false;
}

void LBOX_CurShow(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_CurShow");
    ListState& s = S(live);
    // Counts whole rows, and at least one, so that a list lower than a row still scrolls. A height
    // of 100 with rows of 16 shows 6; from firstRow 1, a cursor on row 9 makes row 4 the first.
    int32_t shown = std::max(1, live->box.h / s.rowHeight);
    int32_t first = s.firstRow;
    if (s.curRow < first)
        first = s.curRow;
    else if (s.curRow >= first + shown)
        first = s.curRow - shown + 1;
    if (first == s.firstRow)
        return;
    s.firstRow = first;
    WGT_Inval(HandleOf(live), 1);
    // Sent last, so that the handler sees the new first row and nothing here touches the list
    // after it.
    RES_Notify(HandleOf(live), NFY_LBOX_SCROLLED);
}

void LBOX_CurInval(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_CurInval");
    InvalCell(live, S(live).curCol, S(live).curRow);
}

// Rows below move up by one. The cursor keeps its number, so deleting the last row can leave it
// one past the end.
void LBOX_DeleteRow(RES_Obj list, int32_t row)
{
    ResObject* live = List(list, "LBOX_DeleteRow");
    ListState& s = S(live);
    if (row < 1 || row > s.usedRows)
        return;
    s.rows.erase(s.rows.begin() + (row - 1));
    --s.usedRows;
    // An edit in the deleted row ends; one further down follows its cell to the new row number.
    if (s.editRow == row)
        s.editCol = s.editRow = 0;
    else if (s.editRow > row)
        --s.editRow;
    WGT_Inval(HandleOf(live), 1);
}

void LBOX_AllUnselect(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_AllUnselect");
    ListState& s = S(live);
    for (int32_t r = 1; r <= s.usedRows; ++r)
        for (int32_t c = 1; c <= s.usedCols; ++c) {
            ListCell& cell = s.rows[size_t(r - 1)][size_t(c - 1)];
            if (cell.selected) {
                cell.selected = false;
                InvalCell(live, c, r);
            }
        }
}

bool LBOX_IsCurSelected(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_IsCurSelected"));
    ListCell* cell = s.Cell(s.curCol, s.curRow);
    return cell && cell->selected;
}

namespace {

// Redraws only on a real change, and does nothing when the cursor stands on no cell.
void MarkCurrent(ResObject* live, bool selected)
{
    ListState& s = S(live);
    if (ListCell* cell = s.Cell(s.curCol, s.curRow); cell && cell->selected != selected) {
        cell->selected = selected;
        InvalCell(live, s.curCol, s.curRow);
    }
}

} // namespace

void LBOX_CurSelect(RES_Obj list)
{
    MarkCurrent(List(list, "LBOX_CurSelect"), true);
}

void LBOX_CurUnselect(RES_Obj list)
{
    MarkCurrent(List(list, "LBOX_CurUnselect"), false);
}

void LBOX_CurSelectRow(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_CurSelectRow");
    ListState& s = S(live);
    // MarkCurrent works on the cursor's cell, so the cursor is led through the row and then put
    // back.
    int32_t col = s.curCol;
    for (int32_t c = 1; c <= s.usedCols; ++c) {
        s.curCol = c;
        MarkCurrent(live, true);
    }
    s.curCol = col;
}

// Inverts pixels on the display only; the cell's selected mark is unchanged.
void LBOX_CurSelInvert(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_CurSelInvert");
    RES_Box inside;
    LBOX_CurQueryRects(HandleOf(live), nullptr, &inside);
    DRAW_InvertRect(HandleOf(live), &inside);
}

intptr_t LBOX_CurGetClientData(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_CurGetClientData"));
    ListCell* cell = s.Cell(s.curCol, s.curRow);
    return cell ? cell->client : 0;
}

void LBOX_CurSetClientData(RES_Obj list, intptr_t data)
{
    ResObject* live = List(list, "LBOX_CurSetClientData");
    ListState& s = S(live);
    // Creates the cell if the cursor stands outside the grid, so the unchecked access on the next
    // line finds one.
    Use(s, s.curCol, s.curRow);
    s.Cell(s.curCol, s.curRow)->client = data;
    InvalCell(live, s.curCol, s.curRow);
}

// Prepares a range of cells and optionally sets its look. A null context just creates the cells;
// the font and the row height apply to the whole list, not to the range alone.
void LBOX_SetCellRangeCx(RES_Obj list, int32_t firstCell, int32_t lastCell, const LBOX_CellCx* context)
{
    ResObject* live = List(list, "LBOX_SetCellRangeCx");
    ListState& s = S(live);
    int32_t c0 = std::max(1, LBOX_CellCol(firstCell)), r0 = std::max(1, LBOX_CellRow(firstCell));
    int32_t c1 = LBOX_CellCol(lastCell), r1 = LBOX_CellRow(lastCell);
    if (c1 < c0 || r1 < r0)
        return;
    if (context) {
        if (context->font) {
            // The new font is taken before the old one is released, so setting the same font again
            // can't drop its last use in between.
            RES_Use(HandleOf(ResObject::Check(context->font, "LBOX_SetCellRangeCx")));
            if (ResObject::IsLive(s.cellFont))
                RES_Release(s.cellFont);
            s.cellFont = context->font;
            DRAW_SetFont(HandleOf(live), context->font);
        }
        if (context->height > 0)
            s.rowHeight = context->height;
        // A range's width is its columns' own; columns without one take the list's.
        if (context->width > 0) {
            // New entries start at 0, meaning no width of their own: width 50 for columns 2 and 3
            // of a fresh list gives 0, 50, 50.
            if (size_t(c1) > s.colWidths.size())
                s.colWidths.resize(size_t(c1), 0);
            for (int32_t c = c0; c <= c1; ++c)
                s.colWidths[size_t(c - 1)] = context->width;
            s.colWidth = context->width;
        }
    }
    // Growing to the far corner first guarantees that the loop finds each cell of the range.
    Use(s, c1, r1);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            s.Cell(c, r)->used = true;
    WGT_Inval(HandleOf(live), 1);
}

// Draws into the cursor's cell, so the cursor must be on the cell being drawn. The left edge moves
// in by 2 and the width shrinks by 2, which keeps the right edge in place.
void LBOX_DefCellDrawStr(RES_Obj list, const std::string& text)
{
    ResObject* live = List(list, "LBOX_DefCellDrawStr");
    RES_Box inside;
    LBOX_CurQueryRects(HandleOf(live), nullptr, &inside);
    inside.x = static_cast<int16_t>(inside.x + 2);
    inside.w = static_cast<int16_t>(std::max(0, inside.w - 2));
    DRAW_MultiLineText(HandleOf(live), text, &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_VCENTRE);
}

bool LBOX_CurStartEdit(RES_Obj list)
{
    List(list, "LBOX_CurStartEdit");
    RES_Notify(list, NFY_LBOX_START_EDIT);
    // The notification's handler decides whether an edit starts, by calling LBOX_StartEdit, and it
    // may destroy the list, so the handle is tested before it is used again.
    return ResObject::IsLive(list) && LBOX_IsCurEdited(list);
}

bool LBOX_StartEdit(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_StartEdit");
    ListState& s = S(live);
    // Refused while another edit runs or when the cursor is outside the used cells. An editRow of
    // 0 means no edit.
    if (s.usedRows == 0 || s.curCol > s.usedCols || s.curRow > s.usedRows || s.editRow != 0)
        return false;
    s.editCol = s.curCol;
    s.editRow = s.curRow;
    // The edit begins with empty text, not the cell's; the caller supplies it through
    // LBOX_SetEditStr.
    s.editText.clear();
    WGT_GainFocus(HandleOf(live));
    InvalCell(live, s.editCol, s.editRow);
    return true;
}

void LBOX_SetEditStr(RES_Obj list, const std::string& text)
{
    ResObject* live = List(list, "LBOX_SetEditStr");
    ListState& s = S(live);
    if (s.editRow == 0)
        return;
    s.editText = text;
    InvalCell(live, s.editCol, s.editRow);
}

std::string LBOX_GetEditStr(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_GetEditStr"));
    return s.editRow ? s.editText : std::string();
}

// The text is discarded, so fetch it with LBOX_GetEditStr beforehand. The cell is marked for
// redrawing while its position is still known.
void LBOX_EndEdit(RES_Obj list)
{
    ResObject* live = List(list, "LBOX_EndEdit");
    ListState& s = S(live);
    if (s.editRow == 0)
        return;
    InvalCell(live, s.editCol, s.editRow);
    s.editCol = s.editRow = 0;
    s.editText.clear();
}

// False once the cursor has left the edited cell, although the edit itself goes on;
// LBOX_QueryEditedCell still finds it.
bool LBOX_IsCurEdited(RES_Obj list)
{
    ListState& s = S(List(list, "LBOX_IsCurEdited"));
    return s.editRow != 0 && s.editCol == s.curCol && s.editRow == s.curRow;
}

bool LBOX_QueryEditedCell(RES_Obj list, int32_t* cell)
{
    ListState& s = S(List(list, "LBOX_QueryEditedCell"));
    if (s.editRow == 0)
        return false;
    if (cell)
        *cell = LBOX_Cell(s.editCol, s.editRow);
    return true;
}
