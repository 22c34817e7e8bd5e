/*
 * Shows the items of an outline in a list, one item to a row, with row n standing for item n - 1.
 * The outline holds the data and the current position; the list stores no text and asks for each
 * row's text when it is drawn. Navigation changes the outline first and then brings the list's
 * selection after it, while a selection made in the list is written back to the outline.
 * Insertions and removals must change both sides, or rows and items no longer match.
 */
#include "AListOutline.h"

#include "AOutline.h"
#include "AOutlineItem.h"
#include "LBOX.h"

AListOutline::AListOutline(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object)
{
    outline = A_NEW AOutline();
}

AListOutline::~AListOutline()
{
    A_DELETE(outline);
}

void AListOutline::Fill()
{
    GoRow(1);
    // The 1 only marks the cell as filled. It is not an address, so the inherited HasCellText and
    // GetCellText must not be used on it.
    SetCurrentCellData(1);
}

bool AListOutline::HasCellText(int32_t)
{
    return true;
}

String AListOutline::GetCellText(int32_t cell)
{
    String text;
    AOutlineItem* item = outline ? outline->GetItem(LBOX_CellRow(cell) - 1) : nullptr;
    if (!item)
        return text;
    // Two blanks for each level, so an item at level 2 starts after four.
    for (int32_t level = 0; level < item->GetLevel(); ++level)
        text += "  ";
    text += item->GetName();
    return text;
}

void AListOutline::CellSelected(int32_t cell, int32_t code)
{
    AListBox::CellSelected(cell, code);
    // The toolkit reports a selection before the click that made it (and
    // arrow keys select without a click), so the row comes from the cell.
    outline->SetCurrent(LBOX_CellRow(cell) - 1);
}

void AListOutline::Reset()
{
    AListBox::Reset();
    outline->Clear();
}

AOutline* AListOutline::GetOutline()
{
    return outline;
}

void AListOutline::SelectItem(int32_t index)
{
    GoRow(index + 1);
    UnselectAll();
    SelectCurrentRow();
    outline->SetCurrent(index);
    InvalidateCurrent();
}

int32_t AListOutline::GoToLevel(int32_t level)
{
    int32_t answer = outline->GoToLevel(level);
    SelectCurrentItem();
    return answer;
}

void AListOutline::Previous()
{
    outline->Previous();
    SelectCurrentItem();
}

void AListOutline::Next()
{
    outline->Next();
    SelectCurrentItem();
}

int32_t AListOutline::PreviousSibling()
{
    int32_t answer = outline->PreviousSibling();
    SelectCurrentItem();
    return answer;
}

int32_t AListOutline::NextSibling()
{
    int32_t answer = outline->NextSibling();
    SelectCurrentItem();
    return answer;
}

// Moves the list's cursor and selection to the outline's current item; call it after the outline
// has moved.
void AListOutline::SelectCurrentItem()
{
    GoRow(outline->GetCurrent() + 1);
    UnselectAll();
    SelectCurrentRow();
}

// Removes row and item together. The rows below now stand for other items, so the list is redrawn.
void AListOutline::RemoveItem(int32_t index)
{
    DeleteRow(index + 1);
    outline->RemoveAt(index);
    Invalidate(1);
}

void AListOutline::AppendRow()
{
    // The new row goes at the end wherever the item went, because rows hold no text of their own
    // and are interchangeable.
    GoRow(GetUsedRows() + 1);
    SetCurrentCellData(1);
    SelectCurrentItem();
    // The rows draw the items by place: every row from the inserted one on shows another item.
    Invalidate(1);
}

void AListOutline::InsertChildItem(AOutlineItem* item)
{
    outline->InsertChild(item);
    AppendRow();
}

void AListOutline::InsertItem(AOutlineItem* item)
{
    outline->InsertSibling(item);
    AppendRow();
}

// Finds the end of the subtree by moving to the next sibling and removes everything before it.
// With the current item at 2 and its sibling at 5, items 4, 3 and 2 go in that order, and item 1
// is selected.
void AListOutline::DeleteCurrentSubtree()
{
    const int32_t first = outline->GetCurrent();
    if (!outline->GetCurrentItem())
        return;
    NextSibling();
    // Going backwards keeps the indexes still to be removed valid, and the end is read once,
    // before removals can shift it.
    for (int32_t i = outline->GetCurrent() - 1; i >= first; --i)
        RemoveItem(i);
    if (outline->GetCount() > 0)
        SelectItem(first > 0 ? first - 1 : 0);
    else
        outline->SetCurrent(0);
}

AOutlineItem* AListOutline::GetItem(int32_t index)
{
    return outline->GetItem(index);
}

int32_t AListOutline::GetCurrentIndex()
{
    return outline->GetCurrent();
}

int32_t AListOutline::GetItemCount()
{
    return outline->GetCount();
}
