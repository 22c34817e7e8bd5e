/*
 * Shows the layers dialog's layers as list rows, keeping no copy of them: text, icons and edits go
 * through the ALayersDialog that owns the window. Rows count from 1 and equal the dialog's layer
 * indexes, so each entry point checks the row before using it. A first click on another row only
 * selects it; a click on the row already current acts on its column. Layer kinds come from a
 * pop-up menu that is filled when a layer manager is attached.
 */
#include "ALayersList.h"

#include <algorithm>
#include <vector>

#include "AColorHandle.h"
#include "AContextMenu.h"
#include "AFontHandle.h"
#include "ALayerManager.h"
#include "ALayersDialog.h"
#include "APatternHandle.h"
#include "AWidgetKind.h"
#include "Alerts.h"
#include "LBOX.h"

namespace {

// The registrar takes this object's address, so it stays above it: statics in one file are
// initialised in the order they are written.
const AWidgetKind layersListKind{ALayersList::Create, 0};
AWidgetKindRegistrar layersListRegistrar("LayersList", &layersListKind);

constexpr int16_t kRowHeight = 18;
// The columns' widths: the three icon columns, then the name, the units and the kind,
// wide enough for the default layers' texts.
constexpr int16_t kColumnWidths[] = {22, 22, 22, 150, 140, 130};

} // namespace

// The menu is made once and lives as long as the list; it stays empty until AttachDocument
// supplies a manager.
ALayersList::ALayersList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object),
      check_(String("LayersMod"), String("Check*Icon")),
      eye_(String("LayersMod"), String("Eye*Icon")),
      eyeClosed_(String("LayersMod"), String("EyeClosed*Icon")),
      lock_(String("LayersMod"), String("Lock*Icon")),
      popUp_(String("DialogMod"), String("PopUpIcon")),
      kindMenu_(A_NEW AContextMenu(owner, 0))
{}

ALayersList::~ALayersList()
{
    A_DELETE(kindMenu_);
}

AOIWidget* ALayersList::Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ALayersList(owner, parent, object);
}

// Null when the list sits in a window of another type, or in none, so callers test it unless their
// own caller already has.
ALayersDialog* ALayersList::Dialog()
{
    return dynamic_cast<ALayersDialog*>(GetWindow());
}

// A null manager is allowed and leaves the menu empty. The type names are read only here, so a
// manager whose types change has to be attached again.
void ALayersList::AttachDocument(ALayerManager* manager)
{
    manager_ = manager;
    RebuildKindMenu();
}

void ALayersList::RebuildKindMenu()
{
    kindMenu_->RemoveAll();
    if (manager_ == nullptr) {
        return;
    }
    std::vector<String> names;
    manager_->GetLayerTypeNames(names);
    AFontHandle font(String("DialogMod"), String("DBoxTextFont"));
    // Each item goes in before the one added last.
    for (const String& name : names) {
        // Root names are left out, so the menu offers no way to turn a layer into a root.
        if (manager_->IsRootName(name)) {
            continue;
        }
        kindMenu_->AddItem();
        kindMenu_->SetCurrentItemLabel(name);
        kindMenu_->SetCurrentItemFont(font);
    }
}

void ALayersList::Fill()
{
    ALayersDialog* dialog = Dialog();
    const int32_t count = dialog != nullptr ? dialog->GetLayerCount() : 0;
    // The cells of the kind column get their own row number as data, from the last row up to the
    // first.
    for (int32_t row = count; row >= 1; --row) {
        GoToColRow(kKind, row);
        SetCurrentCellData(row);
    }
    // With no layers the range would run from row 1 to row 0, so sizes are set only when there is
    // a row.
    if (count > 0) {
        for (int32_t column = kCurrent; column <= kKind; ++column)
            SetCellRangeData(LBOX_Cell(column, 1), LBOX_Cell(column, count), nullptr, kRowHeight,
                             kColumnWidths[column - kCurrent]);
    }
}

// The kind column is left out although GetCellText answers for it: its text shares the cell with a
// pop-up icon and is drawn by DrawKindCell.
bool ALayersList::HasCellText(int32_t cell)
{
    const int32_t column = LBOX_CellCol(cell);
    return column == kName || column == kUnits;
}

// An unusable row or an icon column gives an empty string. Units are also empty for a layer that
// holds no contours, matching the rows where CanEditCell refuses that column.
String ALayersList::GetCellText(int32_t cell)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || row < 1 || row > dialog->GetLayerCount()) {
        return String();
    }
    switch (LBOX_CellCol(cell)) {
    case kName:
        return dialog->GetLayerName(row);
    case kUnits:
        return dialog->HoldsContours(row) ? dialog->GetLayerDescription(row) : String();
    case kKind:
        return dialog->GetLayerType(row);
    default:
        return String();
    }
}

// Writes the edit straight to the dialog; text for other columns is dropped. Whether a layer may
// have units is decided in CanEditCell, not here.
void ALayersList::SetCellText(int32_t cell, const String& text)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || row < 1 || row > dialog->GetLayerCount()) {
        return;
    }
    if (LBOX_CellCol(cell) == kName) {
        dialog->RenameLayer(row, text, true, true);
    } else if (LBOX_CellCol(cell) == kUnits) {
        dialog->SetLayerDescription(row, text);
    }
}

bool ALayersList::CanEditCell(int32_t cell)
{
    ALayersDialog* dialog = Dialog();
    const int32_t column = LBOX_CellCol(cell);
    return column == kName || (column == kUnits && dialog != nullptr && dialog->HoldsContours(LBOX_CellRow(cell)));
}

bool ALayersList::AcceptCellText(int32_t, const String&)
{
    return true;
}

void ALayersList::DrawCell(int32_t cell, int32_t, const AScreenRect16& rect)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || row < 1 || row > dialog->GetLayerCount()) {
        return;
    }
    const AScreenPoint16 origin{rect.x, rect.y};
    switch (LBOX_CellCol(cell)) {
    case kCurrent:
        if (dialog->IsLayerCurrent(row)) {
            DrawIcon(check_, origin);
        }
        break;
    case kVisible:
        if (dialog->IsLayerVisible(row)) {
            DrawIcon(eye_, origin);
        } else {
            SetColors(AColorHandle(String("DialogMod"), String("DimmedIconColor")), AColorHandle(0));
            // A colour display: the stock pattern ("DimmedIconPattern" is for monochrome ones).
            SetPattern(APatternHandle::Stock4());
            DrawIcon(eyeClosed_, origin);
            SetPattern(APatternHandle::Stock4());
        }
        break;
    // DrawKindCell inverts a selected cell itself. Leaving here keeps the inversion below from
    // running a second time, which would cancel the first.
    case kKind:
        DrawKindCell(row, rect);
        return;
    default:
        break;
    }
    if (IsCurrentSelected()) {
        InvertCurrentSelection();
    }
}

void ALayersList::DrawKindCell(int32_t row, const AScreenRect16& rect)
{
    ALayersDialog* dialog = Dialog();
    const bool selected = IsCurrentSelected() != 0;
    const String kind = dialog->GetLayerType(row);
    DrawCellText(kind);
    if (dialog->IsTypeChangeable(row)) {
        const int16_t iconWidth = popUp_.GetSize().x;
        // The icon follows the text, overlapping it by 2, but never passes the cell's right edge.
        // With x 300, width 130 and an icon 16 wide, a text of 60 puts it at min(414, 358) = 358,
        // and a text of 125 at min(414, 423) = 414.
        const int16_t x =
            static_cast<int16_t>(std::min<int32_t>(rect.x + rect.width - iconWidth, rect.x + GetTextWidth(kind) - 2));
        DrawIcon(popUp_, AScreenPoint16{x, static_cast<int16_t>(rect.y + 2)});
    }
    // Inversion comes last so that it covers both the text and the icon.
    if (selected) {
        InvertCurrentSelection();
    }
}

// Passes a new selection on to the dialog. A row that is already current is skipped, so
// selectedByClick_ is set only when the selection really moved.
void ALayersList::CellSelected(int32_t cell, int32_t code)
{
    AListBox::CellSelected(cell, code);
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog != nullptr && row >= 1 && row <= dialog->GetLayerCount() && row != dialog->GetCurrentLayerIndex()) {
        dialog->SelectLayer(row);
        // The click that made this selection only selects.
        selectedByClick_ = row;
    }
}

// Works as the second half of CellSelected. With row 2 current, a click on row 3 that reports the
// selection first sets selectedByClick_ to 3; this method then only selects row 3. The next click
// there finds the mark cleared and reaches ClickOnCurrentRow.
void ALayersList::CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || row < 1 || row > dialog->GetLayerCount()) {
        AListBox::CellClicked(cell, code, rect);
        return;
    }
    const bool justSelected = selectedByClick_ == row;
    // Cleared before either branch, so the mark holds back one click at most.
    selectedByClick_ = 0;
    if (row != dialog->GetCurrentLayerIndex() || justSelected) {
        dialog->SelectLayer(row);
        return;
    }
    ClickOnCurrentRow(cell, rect);
}

// Expects a valid row and a non-null dialog, both checked by CellClicked.
void ALayersList::ClickOnCurrentRow(int32_t cell, const AScreenRect16& rect)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    switch (LBOX_CellCol(cell)) {
    case kCurrent:
        // The alert only informs; the layer is made current whatever its visibility was.
        if (!dialog->IsLayerVisible(row)) {
            InfoAlert(
                String("This layer is not visible.\nIn order to become the active layer\nit will be shown first."));
        }
        dialog->MakeLayerCurrent(row);
        break;
    case kVisible:
        dialog->SetLayerVisible(row, !dialog->IsLayerVisible(row));
        break;
    case kKind:
        if (dialog->IsTypeChangeable(row) && row == GetSelectedRow()) {
            ChooseKind(cell, rect);
        }
        break;
    default:
        break;
    }
}

// Opens the menu just right of the cell and applies the choice. The position is converted in place
// from widget to absolute coordinates, which OpenAt is given.
void ALayersList::ChooseKind(int32_t cell, const AScreenRect16& rect)
{
    ALayersDialog* dialog = Dialog();
    const int32_t row = LBOX_CellRow(cell);
    int16_t x = static_cast<int16_t>(rect.x + rect.width + 1);
    int16_t y = static_cast<int16_t>(rect.y + 2);
    ConvertWgtToAbs(&x, &y);
    kindMenu_->OpenAt(x, y);
    const String chosen = kindMenu_->GetChosenLabel();
    // An empty label means that nothing was chosen, and the layer keeps its type.
    if (!chosen.IsEmpty()) {
        dialog->ChangeLayerType(row, chosen);
    }
    // The cell is made current again before it is invalidated, since InvalidateCurrent works on
    // whichever cell is current at that moment.
    GoToCell(cell);
    InvalidateCurrent();
    dialog->SelectLayer(row);
}

void ALayersList::DeleteCurrentRow()
{
    if (ALayersDialog* dialog = Dialog()) {
        DeleteRow(dialog->GetCurrentLayerIndex());
    }
}

void ALayersList::InsertRow()
{
    AddRow();
}

// Uses the dialog's current index and layer count as they stand at the call, so a new layer must
// already be in the dialog to be counted.
void ALayersList::AddRow()
{
    ALayersDialog* dialog = Dialog();
    if (dialog == nullptr) {
        return;
    }
    GoToColRow(kKind, dialog->GetCurrentLayerIndex());
    SetCurrentCellData(dialog->GetLayerCount());
}
