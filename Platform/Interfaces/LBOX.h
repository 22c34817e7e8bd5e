// List boxes: a grid of cells, addressed by a cell value that holds the
// column in the low and the row in the high 16 bits, both from 1. The list
// keeps a cell cursor, a selection, a client word per cell, the used rows and
// columns (the cells that were given data), and at most one cell in editing.
#pragma once

#include "NotifyCodes.h"
#include "RES.h"

#include <cstdint>
#include <string>

inline int32_t LBOX_Cell(int32_t col, int32_t row)
{
    return static_cast<int32_t>((static_cast<uint32_t>(row) << 16) | (static_cast<uint32_t>(col) & 0xFFFF));
}
inline int32_t LBOX_CellCol(int32_t cell)
{
    return cell & 0xFFFF;
}
inline int32_t LBOX_CellRow(int32_t cell)
{
    return static_cast<int32_t>(static_cast<uint32_t>(cell) >> 16);
}

// The class name of list boxes (RES_GetClass).
const char* LBOX_Class();
// Removes every cell and ends editing; the cursor goes to column 1, row 1.
void LBOX_Reset(RES_Obj list);

int32_t LBOX_CurQueryCell(RES_Obj list);
int32_t LBOX_CurGetRow(RES_Obj list);
int32_t LBOX_CurGetCol(RES_Obj list);
int32_t LBOX_GetUsedRows(RES_Obj list);
int32_t LBOX_GetUsedCols(RES_Obj list);
int32_t LBOX_GetNumRow(RES_Obj list); // the rows held: the used rows
// The current cell's rectangle and the part inside its frame, in the list's coordinates.
void LBOX_CurQueryRects(RES_Obj list, RES_Box* cell, RES_Box* inside);
// The cell under the point (list coordinates); false when there is none.
bool LBOX_FindCell(RES_Obj list, int16_t x, int16_t y, int32_t* cell);

// Cursor moves: a column or row below 1 is refused (false, no move).
bool LBOX_GoCell(RES_Obj list, int32_t cell);
bool LBOX_GoColRow(RES_Obj list, int32_t col, int32_t row);
// One row up or down within the used rows; false at the edge.
bool LBOX_GoUp(RES_Obj list);
bool LBOX_GoDown(RES_Obj list);
// To the first selected cell, row by row; false when none is selected.
bool LBOX_GoSelFirst(RES_Obj list);
// Scrolls so that the current cell is shown (215 when the top row changes).
void LBOX_CurShow(RES_Obj list);
void LBOX_CurInval(RES_Obj list);
// Removes the row; the rows below move up.
void LBOX_DeleteRow(RES_Obj list, int32_t row);

void LBOX_AllUnselect(RES_Obj list);
bool LBOX_IsCurSelected(RES_Obj list);
void LBOX_CurSelect(RES_Obj list);
void LBOX_CurUnselect(RES_Obj list);
// Selects every used cell of the current row.
void LBOX_CurSelectRow(RES_Obj list);
// Draws the current cell inverted (a selection mark).
void LBOX_CurSelInvert(RES_Obj list);

intptr_t LBOX_CurGetClientData(RES_Obj list);
// Sets the current cell's word; the cell becomes used.
void LBOX_CurSetClientData(RES_Obj list, intptr_t data);

// The cell context of a range: the font (a share is held), the row height and
// the column width; the cells of the range become used.
struct LBOX_CellCx {
    RES_Obj font = nullptr;
    int16_t height = 0;
    int16_t width = 0;
};
void LBOX_SetCellRangeCx(RES_Obj list, int32_t firstCell, int32_t lastCell, const LBOX_CellCx* context);
// Draws the text in the current cell.
void LBOX_DefCellDrawStr(RES_Obj list, const std::string& text);

// Editing. LBOX_CurStartEdit asks to edit the current cell: it sends 211, whose
// default handling starts editing; answers whether the cell is edited then.
bool LBOX_CurStartEdit(RES_Obj list);
// Opens the editing field on the current cell with an empty text; false (and
// nothing opens) when the list has no used rows, the cell lies outside the
// used cells or another cell is being edited.
bool LBOX_StartEdit(RES_Obj list);
void LBOX_SetEditStr(RES_Obj list, const std::string& text);
std::string LBOX_GetEditStr(RES_Obj list);
// Closes the editing field; the text is dropped (the list stores it first).
void LBOX_EndEdit(RES_Obj list);
bool LBOX_IsCurEdited(RES_Obj list);
bool LBOX_QueryEditedCell(RES_Obj list, int32_t* cell);
