/*
 * Puts a toolkit list into the widget framework: HandleEvent receives the toolkit's codes and
 * routes them to virtual methods that a derived list can replace, many of which end in Default.
 * Most work goes through the list's own cursor, so a caller moves to a cell first and then reads,
 * writes or selects it. Rows and columns count from 1. A cell's text is a String whose address
 * sits in the cell's client data; strings made by SetCellText are also kept in cellStrings, which
 * decides what this class may delete. Editing runs from StartCellEdit, which fills the editor, to
 * EndCellEdit, which stores the result.
 */
#include "AListBox.h"

#include "AWidgetKind.h"
#include "DRAW.h"
#include "EVENT.h"
#include "LBOX.h"
#include "WGT.h"

namespace {

AOIWidget* MakeListBox(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AListBox(owner, parent, object);
}

const AWidgetKind listBoxKind{MakeListBox, 0};
// Registers the kind under its name during static initialization. It must stay below listBoxKind,
// because objects in one source file are initialized in the order they are defined.
AWidgetKindRegistrar listBoxRegistrar("ListBox", &listBoxKind);

bool IsReturn(int32_t keyCode)
{
    return keyCode == EVENT_KEY_RETURN;
}

} // namespace

AListBox::AListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateWithChildren(owner, parent, object);
}

// Deletes the strings made by SetCellText and no others; client data set through
// SetCurrentCellData still belongs to whoever set it.
AListBox::~AListBox()
{
    FreeCellStrings();
}

// Deletes the string only if its address is found in cellStrings. Client data can also be a plain
// number or point to a string owned elsewhere, so it is compared as an address and not read before
// the match.
void AListBox::FreeCellString(intptr_t clientData)
{
    auto* text = reinterpret_cast<String*>(clientData);
    int32_t at = text ? cellStrings.Find(text) : -1;
    if (at < 0)
        return;
    cellStrings.RemoveAt(at);
    delete text;
}

void AListBox::FreeCellStrings()
{
    for (int32_t i = 0; i < cellStrings.Count(); ++i)
        delete cellStrings.At(i);
    cellStrings.Clear();
}

bool AListBox::IsEditing()
{
    int32_t edited = 0;
    return LBOX_QueryEditedCell(GetToolkitList(), &edited);
}

// Tells whether the cursor is on a cell within the used rows and columns. With 3 used rows, a
// cursor on row 4 is refused, and an empty list has no usable cell.
bool AListBox::CurrentCellUsable()
{
    RES_Obj list = GetToolkitList();
    const int32_t rows = LBOX_GetUsedRows(list);
    return rows > 0 && LBOX_CurGetCol(list) <= LBOX_GetUsedCols(list) && LBOX_CurGetRow(list) <= rows;
}

void AListBox::HandleEvent(int32_t code)
{
    RES_Obj list = GetToolkitList();
    switch (code) {
    case NFY_INIT:
        Default(code);
        Fill();
        break;
    case NFY_PRESS: {
        int32_t edited = 0;
        if (LBOX_QueryEditedCell(list, &edited)) {
            int16_t x = 0, y = 0;
            EVENT_QueryWgtLoc(list, &x, &y);
            AScreenRect16 r = GetCurrentCellRect();
            // The right and bottom edges lie outside: with r.x 10 and width 5, x from 10 to 14 is
            // inside and 15 is not. A press outside the current cell stores the edit before the
            // toolkit handles the press.
            bool inside = x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
            if (!inside)
                EndCellEdit(edited, code);
        }
        Default(code);
        break;
    }
    case NFY_KEY_SPECIAL:
        KeyDown(GetCurrentCell(), code);
        break;
    case NFY_KEY: {
        // Keys that carry a character come as 108 here; while a cell is being
        // edited, Tab and Return are the list's own navigation keys.
        int32_t keyCode = EVENT_GetKeyCode();
        if (IsEditing() && (keyCode == EVENT_KEY_TAB || IsReturn(keyCode))) {
            KeyDown(GetCurrentCell(), code);
            break;
        }
        // A nonzero answer means the key is used up; with 0 it still goes on to Default.
        if (KeyTyped(EVENT_GetKbAsciiChar(), keyCode, EVENT_GetKbMods()) != 0)
            WGT_KeyHandled(list);
        else
            Default(code);
        break;
    }
    case NFY_CLOSE_QUERY:
        if (LBOX_GetUsedRows(list) > 0 && LBOX_GetUsedCols(list) > 0)
            Default(code);
        break;
    case NFY_LBOX_FOCUS:
        OnListEvent200(code);
        break;
    case NFY_LBOX_DRAW_CELL: {
        if (!CurrentCellUsable())
            break;
        int32_t cell = GetCurrentCell();
        if (HasCellText(cell)) {
            DrawCellText(GetCellText(cell));
            break;
        }
        // Cells without text are drawn by DrawCell, which gets the outer rectangle while drawing
        // is clipped to the inner one. LBOX_DRAW_CELL must reach DRAW_ClipEnd only after
        // DRAW_ClipRect has succeeded.
        RES_Box outer, inner;
        LBOX_CurQueryRects(list, &outer, &inner);
        if (!DRAW_ClipRect(list, &inner))
            break;
        DrawCell(cell, code, AScreenRect16{outer.x, outer.y, outer.w, outer.h});
        DRAW_ClipEnd(list);
        break;
    }
    case NFY_LBOX_CLICK:
        ClickCell(code);
        break;
    case NFY_LBOX_SELECTED:
        CellSelected(GetCurrentCell(), code);
        break;
    case NFY_LBOX_DOUBLE:
        OnListEvent207(GetCurrentCell(), code);
        break;
    case NFY_LBOX_HILITE:
        OnListEvent208(GetCurrentCell(), code);
        break;
    case NFY_LBOX_UNHILITE:
        OnListEvent209(GetCurrentCell(), code);
        break;
    case NFY_LBOX_START_EDIT:
        StartCellEdit(GetCurrentCell(), code);
        break;
    case NFY_LBOX_END_EDIT:
        EndCellEdit(GetCurrentCell(), code);
        break;
    case NFY_LBOX_SCROLLED:
        OnListEvent215(code);
        break;
    default:
        Default(code);
        break;
    }
}

// Lets CellClicked and then the widget's handlers see the click before the cursor moves. The cell
// is read once at the start, so a handler that moves the cursor does not change which cell was
// clicked.
void AListBox::ClickCell(int32_t code)
{
    RES_Obj list = GetToolkitList();
    const int32_t cell = GetCurrentCell();
    CellClicked(cell, code, GetCurrentCellRect());
    AOIWidget::DispatchWidgetEvent(GetName(), this, code, 1);
    // A handler may have closed the window, and this object with it. The check uses the local
    // handle, and nothing of the object is touched after a failed check.
    if (!RES_IsLive(list))
        return;
    WGT_MouseHandled(list);
    GoToCell(cell);
    const int32_t row = LBOX_CellRow(cell);
    // A second click on the row clicked last edits the clicked cell.
    if (row == selectedRow && CanEditCell(cell))
        LBOX_CurStartEdit(list);
    selectedRow = row;
}

void AListBox::Fill() {}

// Takes any nonzero client data for the address of a String. A derived list that keeps something
// else there must replace this method together with GetCellText and, if its cells can be edited,
// SetCellText.
bool AListBox::HasCellText(int32_t)
{
    return GetCurrentClientData() != 0;
}

String AListBox::GetCellText(int32_t)
{
    auto* text = reinterpret_cast<String*>(GetCurrentClientData());
    return text ? *text : String();
}

// Writes to the current cell and ignores the cell number, so the cursor must already be there. A
// string the cell already holds is overwritten in place, whoever owns it; only a new one is added
// to cellStrings.
void AListBox::SetCellText(int32_t, const String& text)
{
    if (auto* held = reinterpret_cast<String*>(GetCurrentClientData())) {
        *held = text;
        return;
    }
    auto* held = new String(text);
    cellStrings.InsertAt(held, -1);
    SetCurrentCellData(reinterpret_cast<intptr_t>(held));
}

int32_t AListBox::GetSelectedRow()
{
    return selectedRow;
}

// Cells are read-only unless a derived list says otherwise. Clicks, Tab, the up and down keys and
// typing all ask here before they start an edit.
bool AListBox::CanEditCell(int32_t)
{
    return false;
}

bool AListBox::AcceptCellText(int32_t, const String&)
{
    return true;
}

void AListBox::DrawCell(int32_t, int32_t code, const AScreenRect16&)
{
    Default(code);
}

void AListBox::DrawCellText(const String& text)
{
    LBOX_DefCellDrawStr(GetToolkitList(), std::string(text.Data(), static_cast<size_t>(text.Length())));
}

void AListBox::OnListEvent208(int32_t, int32_t code)
{
    Default(code);
}

void AListBox::OnListEvent209(int32_t, int32_t code)
{
    Default(code);
}

void AListBox::OnListEvent200(int32_t code)
{
    Default(code);
}

void AListBox::OnListEvent215(int32_t code)
{
    Default(code);
}

// A click beyond the used rows or columns has no cell for the toolkit to act on, so it only ends a
// running edit. With 3 used rows, a click on row 4 takes this path.
void AListBox::CellClicked(int32_t cell, int32_t code, const AScreenRect16&)
{
    if (LBOX_CellRow(cell) > GetUsedRows() || LBOX_CellCol(cell) > GetUsedColumns())
        EndCellEdit(cell, 0);
    else
        Default(code);
}

// Handles navigation keys while a cell is being edited; without an edit, a key that passes the
// first two checks goes to Default. Return stores the text, Tab stores it and looks for the next
// editable cell in the row, and up and down carry the edit to the neighbouring row.
void AListBox::KeyDown(int32_t cell, int32_t code)
{
    RES_Obj list = GetToolkitList();
    const int32_t keyCode = EVENT_GetKeyCode();
    const std::string keyText = EVENT_GetKbStr();
    // The cast keeps bytes above 127 positive, so 0xE9 gives 233 and not -23. That leaves -1 free
    // to mean that the key has no text.
    const int first = keyText.empty() ? -1 : static_cast<unsigned char>(keyText[0]);
    if ((EVENT_GetKbMods() & 0x10) && (first == 13 || first == 27 || first == 5))
        return;
    if (keyCode == 3 || first == 96)
        return;
    if (keyCode == EVENT_KEY_CHAR || !IsEditing()) {
        Default(code);
        return;
    }
    if (IsReturn(keyCode)) {
        EndCellEdit(cell, 0);
        WGT_KeyHandled(list);
        return;
    }
    if (keyCode == EVENT_KEY_TAB) {
        // The text is stored before the cursor moves, since SetCellText writes to the current
        // cell.
        EndCellEdit(cell, 0);
        const int32_t row = GetCurrentRow();
        const int32_t columns = GetUsedColumns();
        // Looks only to the right and does not wrap: from column 2 of 4 it tries 3 and then 4. If
        // neither can be edited, the edit stays closed and Default gets the key.
        for (int32_t column = GetCurrentColumn() + 1; column <= columns; ++column) {
            const int32_t target = LBOX_Cell(column, row);
            if (!CanEditCell(target))
                continue;
            UnselectAll();
            GoToCell(target);
            SelectCurrentRow();
            LBOX_CurStartEdit(list);
            WGT_KeyHandled(list);
            return;
        }
        Default(code);
        return;
    }
    if (keyCode == EVENT_KEY_UP || keyCode == EVENT_KEY_DOWN) {
        const bool up = keyCode == EVENT_KEY_UP;
        const int32_t row = GetCurrentRow();
        // On the first row going up, or the last going down, nothing moves and the edit stays
        // open, but the key still counts as handled.
        if (up ? row > 1 : row < GetUsedRows()) {
            UnselectAll();
            // Must be read before EndCellEdit, which closes the edit; it decides whether editing
            // resumes on the new row.
            const bool editing = LBOX_IsCurEdited(list);
            EndCellEdit(GetCurrentCell(), 0);
            if (up)
                GoUp();
            else
                GoDown();
            SelectCurrentRow();
            if (editing && CanEditCell(GetCurrentCell()))
                LBOX_CurStartEdit(list);
        }
        WGT_KeyHandled(list);
        return;
    }
    Default(code);
}

// Opens an edit when a key is typed on a list that has none. It answers 0 even then, so
// HandleEvent still passes the same key to Default after the edit has started.
int32_t AListBox::KeyTyped(char, int32_t keyCode, int32_t)
{
    RES_Obj list = GetToolkitList();
    if (IsEditing())
        return 0;
    if (!LBOX_IsCurSelected(list))
        LBOX_GoSelFirst(list);
    const int32_t row = GetCurrentRow();
    const int32_t start = GetCurrentColumn();
    const int32_t columns = GetUsedColumns();
    int32_t target = 0;
    // Searches from the current column to the end of the row, and the second loop then goes on
    // from column 1. From column 3 of 5 the order is 3, 4, 5, 1, 2, 3.
    for (int32_t column = start; column <= columns; ++column) {
        if (CanEditCell(LBOX_Cell(column, row))) {
            if (keyCode != EVENT_KEY_UP && keyCode != EVENT_KEY_DOWN)
                target = LBOX_Cell(column, row);
            break;
        }
    }
    if (target == 0) {
        for (int32_t column = 1; column <= start && column <= columns; ++column) {
            if (CanEditCell(LBOX_Cell(column, row))) {
                target = LBOX_Cell(column, row);
                break;
            }
        }
    }
    if (target != 0) {
        GoToCell(target);
        LBOX_CurStartEdit(list);
    }
    return 0;
}

// Fills the editor with the cell's text once the toolkit has agreed to start; an empty list or a
// refusal leaves everything as it was.
void AListBox::StartCellEdit(int32_t cell, int32_t)
{
    RES_Obj list = GetToolkitList();
    if (LBOX_GetUsedRows(list) == 0 || !LBOX_StartEdit(list))
        return;
    String text = GetCellText(cell);
    LBOX_SetEditStr(list, std::string(text.Data(), static_cast<size_t>(text.Length())));
}

// Does nothing when the current cell is not being edited, so callers need not check first. The
// text is fetched before LBOX_EndEdit closes the editor it comes from.
void AListBox::EndCellEdit(int32_t cell, int32_t)
{
    RES_Obj list = GetToolkitList();
    if (!LBOX_IsCurEdited(list))
        return;
    SetCellText(cell, String(LBOX_GetEditStr(list).c_str()));
    LBOX_EndEdit(list);
}

void AListBox::CellSelected(int32_t, int32_t code)
{
    Default(code);
}

void AListBox::OnListEvent207(int32_t, int32_t code)
{
    Default(code);
}

void AListBox::Reset()
{
    FreeCellStrings();
    LBOX_Reset(GetToolkitList());
}

int32_t AListBox::GetCurrentCell()
{
    return LBOX_CurQueryCell(GetToolkitList());
}

int32_t AListBox::GetCurrentRow()
{
    return LBOX_CurGetRow(GetToolkitList());
}

int32_t AListBox::GetCurrentColumn()
{
    return LBOX_CurGetCol(GetToolkitList());
}

int32_t AListBox::GetUsedRows()
{
    return LBOX_GetUsedRows(GetToolkitList());
}

int32_t AListBox::GetUsedColumns()
{
    return LBOX_GetUsedCols(GetToolkitList());
}

AScreenRect16 AListBox::GetCurrentCellRect()
{
    RES_Box outer, inner;
    LBOX_CurQueryRects(GetToolkitList(), &outer, &inner);
    return AScreenRect16{outer.x, outer.y, outer.w, outer.h};
}

bool AListBox::GoToCell(int32_t cell)
{
    return LBOX_GoCell(GetToolkitList(), cell);
}

bool AListBox::GoToColRow(int32_t column, int32_t row)
{
    return LBOX_GoColRow(GetToolkitList(), column, row);
}

bool AListBox::GoRow(int32_t row)
{
    return GoToColRow(1, row);
}

bool AListBox::GoUp()
{
    return LBOX_GoUp(GetToolkitList());
}

bool AListBox::GoDown()
{
    return LBOX_GoDown(GetToolkitList());
}

void AListBox::ShowCurrent()
{
    LBOX_CurShow(GetToolkitList());
}

void AListBox::InvalidateCurrent()
{
    LBOX_CurInval(GetToolkitList());
}

// Frees the row's strings before the toolkit drops the cells that hold their addresses. The cursor
// has to visit each column to read its client data, so its cell is saved and restored before the
// deletion. The walk is skipped when this list owns no strings.
void AListBox::DeleteRow(int32_t row)
{
    RES_Obj list = GetToolkitList();
    if (cellStrings.Count() > 0 && row >= 1 && row <= LBOX_GetUsedRows(list)) {
        const int32_t current = LBOX_CurQueryCell(list);
        const int32_t columns = LBOX_GetUsedCols(list);
        for (int32_t column = 1; column <= columns; ++column)
            if (LBOX_GoColRow(list, column, row))
                FreeCellString(LBOX_CurGetClientData(list));
        LBOX_GoCell(list, current);
    }
    LBOX_DeleteRow(list, row);
}

void AListBox::UnselectAll()
{
    LBOX_AllUnselect(GetToolkitList());
}

int32_t AListBox::IsCurrentSelected()
{
    return LBOX_IsCurSelected(GetToolkitList()) ? 1 : 0;
}

void AListBox::InvertCurrentSelection()
{
    LBOX_CurSelInvert(GetToolkitList());
}

intptr_t AListBox::GetCurrentClientData()
{
    return LBOX_CurGetClientData(GetToolkitList());
}

void AListBox::SetCurrentCellData(intptr_t data)
{
    LBOX_CurSetClientData(GetToolkitList(), data);
}

void AListBox::SetCellRangeData(int32_t firstCell, int32_t lastCell, RES_Obj font, int16_t height, int16_t width)
{
    LBOX_CellCx context{font, height, width};
    LBOX_SetCellRangeCx(GetToolkitList(), firstCell, lastCell, &context);
}

// Also records the row as the one last clicked, so a first click on a row selected from code can
// already start an edit.
void AListBox::SelectCurrentRow()
{
    selectedRow = GetCurrentRow();
    LBOX_CurSelectRow(GetToolkitList());
}
