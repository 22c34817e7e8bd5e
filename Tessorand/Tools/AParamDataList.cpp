/*
 * Lists an info dialog's parameters by name, value and units, and lets the user override values.
 * Everything shown comes from the AInfoDialog around the list; the list itself only remembers, in
 * typed_, which rows received a key since their last edit ended. KeyTyped sets that flag, and
 * SetCellText uses and clears it.
 */
#include "AParamDataList.h"

#include "AInfoDialog.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "DRAW.h"
#include "LBOX.h"

namespace {

AOIWidget* MakeParamDataList(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AParamDataList(owner, parent, object);
}

const AWidgetKind paramDataListKind{MakeParamDataList, 0};
AWidgetKindRegistrar paramDataListRegistrar("LayersDataList", &paramDataListKind);

} // namespace

AParamDataList::AParamDataList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object), pen_(APenHandle::Solid()), frameColor_(String("LBox"), String("DefFgColor")),
      noColor_(0)
{}

AInfoDialog* AParamDataList::GetDialog()
{
    return dynamic_cast<AInfoDialog*>(GetWindow());
}

void AParamDataList::Fill() {}

// The value column is left out because DrawCell draws it, with a frame around overridden values.
bool AParamDataList::HasCellText(int32_t cell)
{
    const int32_t column = LBOX_CellCol(cell);
    return column == kName || column == kUnits;
}

String AParamDataList::GetCellText(int32_t cell)
{
    AInfoDialog* dialog = GetDialog();
    if (dialog == nullptr)
        return String();
    const int32_t row = LBOX_CellRow(cell);
    switch (LBOX_CellCol(cell)) {
    case kName:
        return dialog->GetRowName(row);
    case kValue:
        return dialog->FormatRowValue(row);
    case kUnits:
        return dialog->GetRowText(row);
    default:
        return String("???");
    }
}

bool AParamDataList::IsTypedInto(int32_t row) const
{
    return row >= 1 && row <= typed_.Count() && typed_.At(row - 1) != 0;
}

// Flags are stored from index 0 for row 1, and the array grows on demand: marking row 3 when one
// flag is stored inserts two more. Rows below 1 are ignored.
void AParamDataList::MarkTyped(int32_t row, int32_t typed)
{
    if (row < 1)
        return;
    while (typed_.Count() < row)
        typed_.InsertAt(0, -1);
    typed_.At(row - 1) = typed;
}

int32_t AParamDataList::KeyTyped(char character, int32_t keyCode, int32_t modifiers)
{
    // Marked before the base class handles the key, so the flag is already set if that key ends
    // the edit.
    MarkTyped(GetCurrentRow(), 1);
    return AListBox::KeyTyped(character, keyCode, modifiers);
}

// Empty text removes the override, and typed text sets one. Text in a row that received no key is
// ignored; otherwise merely leaving a cell would turn its computed, rounded display into an
// override.
void AParamDataList::SetCellText(int32_t cell, const String& text)
{
    AInfoDialog* dialog = GetDialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || LBOX_CellCol(cell) != kValue)
        return;
    if (text.IsEmpty()) {
        dialog->SetRowOverridden(row, 0);
    } else if (IsTypedInto(row)) {
        // A text that does not parse leaves the computed value.
        dialog->SetRowOverridden(row, 1);
        dialog->ParseRowValue(row, text);
    }
    // Cleared whatever the outcome, so the next edit of the row starts as untouched.
    MarkTyped(row, 0);
}

bool AParamDataList::CanEditCell(int32_t cell)
{
    return LBOX_CellCol(cell) == kValue;
}

bool AParamDataList::AcceptCellText(int32_t, const String&)
{
    return true;
}

void AParamDataList::DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect)
{
    AInfoDialog* dialog = GetDialog();
    if (LBOX_CellCol(cell) != kValue || dialog == nullptr) {
        AListBox::DrawCell(cell, code, rect);
        return;
    }
    const int32_t row = LBOX_CellRow(cell);
    DrawCellText(dialog->FormatRowValue(row));
    // Only an overridden value gets the frame drawn below.
    if (!dialog->IsRowOverridden(row))
        return;
    RES_Obj list = GetToolkitList();
    RES_Box inside{};
    LBOX_CurQueryRects(list, nullptr, &inside);
    DRAW_SetPen(list, pen_.GetPen());
    // A frame only: the empty pattern fills with the background, and stock colour 0 is none.
    DRAW_SetColors(list, frameColor_.GetColor(), noColor_.GetColor());
    DRAW_SetPattern(list, nullptr);
    DRAW_Rect(list, &inside);
    // Colours and pen are set back to null, so the frame's settings do not carry over to the next
    // cell.
    DRAW_SetColors(list, nullptr, nullptr);
    DRAW_SetPen(list, nullptr);
}
