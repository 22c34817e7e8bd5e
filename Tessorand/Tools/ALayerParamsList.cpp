/*
 * Lists the parameters of the dialog's current layer and lets the user edit them. The list keeps
 * no parameter values: it reads and writes them through ALayersDialogInterface, by row number and
 * with 0 for the current layer. Names and units are typed into the cells, while a click on a value
 * opens a menu of parameters to refer to. That menu is rebuilt before it opens, and its items
 * point to AParamMenuEntry objects, owned by entries_, that carry the expression to write. The
 * press is noted before the click is handled, which decides whether a click selects a row or opens
 * the menu.
 */
#include "ALayerParamsList.h"

#include "AContextMenu.h"
#include "AExprDialog.h"
#include "AExpression.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ALayersDialogInterface.h"
#include "AParamMenuEntry.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "DRAW.h"
#include "ERR.h"
#include "LBOX.h"

#include <algorithm>

namespace {

AOIWidget* MakeLayerParamsList(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ALayerParamsList(owner, parent, object);
}

const AWidgetKind layerParamsListKind{MakeLayerParamsList, 0};
AWidgetKindRegistrar layerParamsListRegistrar("LayerParamsList", &layerParamsListKind);

const char* const kExpressionItem = "Expression...";

// Strips blanks at both ends so that a stored expression compares equal to a menu entry's text.
// For "  a.b " first stops at 2 and end at 5, which gives "a.b"; blanks alone give an empty
// string.
String Trimmed(const String& text)
{
    int32_t first = 0;
    int32_t end = text.Length();
    while (first < end && text.CharAt(first) == ' ')
        ++first;
    while (end > first && text.CharAt(end - 1) == ' ')
        --end;
    return text.Mid(first, end - first);
}

// A point separates layer and parameter in an expression, so a name that holds one is put in
// quotes: a.b becomes 'a.b'.
String Quoted(const String& name)
{
    return name.IndexOf('.') >= 0 ? String("'") + name + "'" : name;
}

} // namespace

ALayerParamsList::ALayerParamsList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListBox(owner, parent, object),
      textFont_(String("DialogMod"), String("DBoxTextFont")),
      titleFont_(String("DialogMod"), String("DBoxTitleFont")),
      popUpIcon_(String("DialogMod"), String("PopUpIcon"))
{
    valueMenu_ = A_NEW AContextMenu(owner, 0, String("LayersMod"), String("LayerValueMenu"));
}

ALayerParamsList::~ALayerParamsList()
{
    // The entries belong to this list; the menu items only carry their addresses as client data.
    for (int32_t i = 0; i < entries_.Count(); ++i)
        delete entries_.At(i);
    delete valueMenu_;
}

ALayersDialogInterface* ALayerParamsList::GetDialog()
{
    return dynamic_cast<ALayersDialogInterface*>(GetWindow());
}

void ALayerParamsList::AttachDocument(ALayerManager* manager)
{
    manager_ = manager;
}

// The name and units of the title row follow the layer. It therefore can't be typed over, and a
// menu choice changes its value but not its name.
bool ALayerParamsList::IsTitleRow(int32_t row)
{
    ALayersDialogInterface* dialog = GetDialog();
    return row == 1 && dialog != nullptr && dialog->HoldsContours(0) != 0;
}

void ALayerParamsList::Fill()
{
    Reset();
    ALayersDialogInterface* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    const int32_t count = dialog->CountParameters(0);
    for (int32_t row = 1; row <= count; ++row) {
        GoToColRow(kValue, row);
        SetCurrentCellData(row);
    }
    GoToColRow(1, 1);
}

bool ALayerParamsList::HasCellText(int32_t cell)
{
    const int32_t column = LBOX_CellCol(cell);
    return column == kName || column == kUnits;
}

String ALayerParamsList::GetCellText(int32_t cell)
{
    ALayersDialogInterface* dialog = GetDialog();
    const int32_t row = LBOX_CellRow(cell);
    // A row can outlast its parameter for a moment, as when the dialog removes one and refills the
    // list afterwards, so rows past the count give an empty text.
    if (dialog == nullptr || row < 1 || row > dialog->CountParameters(0))
        return String();
    switch (LBOX_CellCol(cell)) {
    case kName:
        return dialog->GetParameterName(row, 0);
    case kUnits:
        return dialog->GetParameterText(row, 0);
    case kType:
        return dialog->GetTypeName(row, 0);
    case kValue: {
        // A constant shows its own text; a missing expression, or one that is not constant, shows
        // the label of the menu's expression item.
        AExpression* expression = dialog->GetExpression(row, 0);
        if (expression != nullptr && expression->IsConstant())
            return expression->GetText();
        return String(kExpressionItem);
    }
    default:
        return String();
    }
}

void ALayerParamsList::SetCellText(int32_t cell, const String& text)
{
    ALayersDialogInterface* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    const int32_t row = LBOX_CellRow(cell);
    switch (LBOX_CellCol(cell)) {
    case kName:
        dialog->RenameParameter(text, row, 0, true, true);
        break;
    case kUnits:
        dialog->SetParameterText(text, row, 0);
        break;
    case kValue:
        dialog->SetExpressionText(text, row, 0);
        break;
    default:
        break;
    }
}

bool ALayerParamsList::CanEditCell(int32_t cell)
{
    const int32_t column = LBOX_CellCol(cell);
    if (column != kName && column != kUnits)
        return false;
    return !IsTitleRow(LBOX_CellRow(cell));
}

bool ALayerParamsList::AcceptCellText(int32_t, const String&)
{
    return true;
}

void ALayerParamsList::DrawCellText(const String& text)
{
    // Row 1 of a contour-holding layer is the layer's own value.
    const int32_t cell = GetCurrentCell();
    // The font is set on the toolkit list, not on the cell, so it is taken back after this text;
    // later cells would otherwise be drawn with it.
    const bool title = LBOX_CellCol(cell) <= kType && IsTitleRow(LBOX_CellRow(cell));
    RES_Obj list = GetToolkitList();
    if (title)
        DRAW_SetFont(list, titleFont_.GetFont());
    AListBox::DrawCellText(text);
    if (title)
        DRAW_SetFont(list, nullptr);
}

// The toolkit draws the selection mark over the cell afterwards.
void ALayerParamsList::DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect)
{
    const int32_t column = LBOX_CellCol(cell);
    // HasCellText reports no text for type and value, so these two columns are drawn here and the
    // others by the base class.
    if (column != kType && column != kValue) {
        AListBox::DrawCell(cell, code, rect);
        return;
    }
    const String text = GetCellText(cell);
    DrawCellText(text);
    if (column != kValue || popUpIcon_.IsEmpty())
        return;
    RES_Obj list = GetToolkitList();
    int16_t textWidth = 0;
    int16_t textHeight = 0;
    DRAW_QueryTextExt(list, std::string(text.Data(), size_t(text.Length())), &textWidth, &textHeight);
    // In a cell at x 100 that is 60 wide, an icon 10 wide goes to 130 after a text of 30, but to
    // 150 after a text of 58.
    const AScreenPoint16 size = popUpIcon_.GetSize();
    // Right after the text, but inside the cell.
    const int32_t x = std::min<int32_t>(rect.x + rect.width - size.x, rect.x + textWidth);
    RES_Box box{int16_t(x), int16_t(rect.y + 2), size.x, size.y};
    DRAW_SetColors(list, nullptr, nullptr);
    DRAW_Icon(list, &box, popUpIcon_.GetIcon());
}

void ALayerParamsList::HandleEvent(int32_t code)
{
    // The parameter is noted before the base class handles the press, because that may already
    // select the pressed row. CellClicked needs to know which one was current before.
    if (code == NFY_PRESS) {
        ALayersDialogInterface* dialog = GetDialog();
        parameterAtPress_ = dialog != nullptr ? dialog->GetCurrentParameterIndex() : 0;
    }
    AListBox::HandleEvent(code);
}

void ALayerParamsList::CellSelected(int32_t cell, int32_t code)
{
    AListBox::CellSelected(cell, code);
    ALayersDialogInterface* dialog = GetDialog();
    const int32_t row = LBOX_CellRow(cell);
    // SelectParameter stores the new index before it selects the row here, so a selection reported
    // back from it finds both equal and goes no further.
    if (dialog != nullptr && row != dialog->GetCurrentParameterIndex())
        dialog->SelectParameter(row);
}

void ALayerParamsList::EndLayerListEdit()
{
    // A click here ends a cell edit still open in the layer list. CellClicked does this first,
    // since the end of an edit can change what the dialog holds.
    AWindow* window = GetWindow();
    AListBox* layers =
        window != nullptr ? dynamic_cast<AListBox*>(window->FindWidget(String("Layers*LayersList"))) : nullptr;
    if (layers != nullptr)
        layers->EndCellEdit(layers->GetCurrentCell(), 0);
}

void ALayerParamsList::RedrawCell(int32_t column, int32_t row)
{
    const int32_t saved = GetCurrentCell();
    if (GoToColRow(column, row))
        InvalidateCurrent();
    GoToCell(saved);
}

void ALayerParamsList::CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect)
{
    EndLayerListEdit();
    ALayersDialogInterface* dialog = GetDialog();
    const int32_t row = LBOX_CellRow(cell);
    if (dialog == nullptr || row < 1 || row > GetUsedRows()) {
        AListBox::CellClicked(cell, code, rect);
        return;
    }
    // The toolkit selects the row, and so the parameter, before it reports the click.
    if (row != parameterAtPress_) {
        if (row != dialog->GetCurrentParameterIndex())
            dialog->SelectParameter(row);
        return;
    }
    const int32_t column = LBOX_CellCol(cell);
    // A click gets this far when its row was current before the press. The first click on a row
    // selects it, the next one opens the menu.
    if (row != GetSelectedRow() || (column != kType && column != kValue))
        return;
    if (column == kValue)
        ChooseValue(row, rect);
    RedrawCell(column, row);
    GoToCell(cell);
}

void ALayerParamsList::ChooseValue(int32_t row, const AScreenRect16& rect)
{
    ALayersDialogInterface* dialog = GetDialog();
    RebuildValueMenu(dialog->GetExpressionText(row, 0));
    RES_Box list{};
    RES_QueryBox(GetToolkitList(), &list);
    // The cell's position is relative to the list, so the list's own is added: with the list at
    // 200 and a cell at 100 that is 60 wide, the menu opens at 361.
    valueMenu_->OpenAt(int16_t(list.x + rect.x + rect.width + 1), int16_t(list.y + rect.y + 2));
    MENU_Obj menu = valueMenu_->GetHandle();
    if (!MENU_HasChoice(menu))
        return;
    const String label = valueMenu_->GetChosenLabel();
    if (label.IsEmpty())
        return;
    if (label == kExpressionItem) {
        RunExpressionEditor(row);
        return;
    }
    // The client data is looked up in entries_ before it is used as an entry. An address this list
    // does not own counts as no entry, and the label itself becomes the expression.
    const auto* entry = reinterpret_cast<const AParamMenuEntry*>(MENU_ChosenGetClientData(menu));
    TakeMenuChoice(row, label, entries_.Find(const_cast<AParamMenuEntry*>(entry)) >= 0 ? entry : nullptr);
}

// Writes the choice into the parameter and names the parameter after it. An item p of layer Flow
// gives the expression Flow.p, the units of p and the name p; references to the old name follow,
// and a name already in use is changed without a warning.
void ALayerParamsList::TakeMenuChoice(int32_t row, const String& label, const AParamMenuEntry* entry)
{
    ALayersDialogInterface* dialog = GetDialog();
    if (entry != nullptr) {
        // Copies: the dialog may rebuild the menu, and with it the entry, meanwhile.
        const String expressionText = entry->GetExpressionText();
        const String text = entry->GetText();
        dialog->SetExpressionText(expressionText, row, 0);
        dialog->SetParameterText(text, row, 0);
    } else {
        dialog->SetExpressionText(label, row, 0);
    }
    if (IsTitleRow(row))
        return;
    const int32_t point = label.IndexOf('.');
    dialog->RenameParameter(point < 0 ? label : label.Suffix(point + 1), row, 0, true, false);
    RedrawCell(kName, row);
    RedrawCell(kUnits, row);
}

void ALayerParamsList::RunExpressionEditor(int32_t row)
{
    ALayersDialogInterface* dialog = GetDialog();
    // The dialog counts layers and parameters from 1, the editor from 0.
    auto* editor = A_NEW AExprDialog(String("LayersMod"), String("dExpressionDialogBox"), &dialog->GetLayerInfos(),
                                     dialog->GetExpressionText(row, 0), dialog->GetCurrentLayerIndex() - 1,
                                     dialog->GetCurrentParameterIndex() - 1, dialog->GetCurrentKind(), manager_);
    ERR_FRAME(frame, "ALayerParamsList") {
        editor->Open();
        if (editor->RunModal() != 0) {
            dialog->SetExpressionText(editor->GetExpression(), row, 0);
            ALayer* layer = dialog->GetLayer(0);
            if (layer != nullptr && manager_ != nullptr && layer->GetColorExpression() != nullptr &&
                layer->GetColorExpression() == dialog->GetExpression(row, 0) && layer->IsColorScaleShown())
                manager_->RefreshAll();
        }
        editor->Close(false);
    }
    ERR_ON_FAILURE(frame) {
        editor->Close(false);
    }
}

void ALayerParamsList::Rebuild()
{
    const int32_t saved = GetCurrentCell();
    Fill();
    // Back to where the list stood, as far as the rows still reach.
    if (LBOX_CellRow(saved) <= GetUsedRows() && GoToCell(saved))
        ShowCurrent();
}

void ALayerParamsList::RowInserted()
{
    // Value cells hold row numbers, and a new row shifts those behind it, so the whole list is
    // filled again.
    Rebuild();
}

void ALayerParamsList::RowRemoved()
{
    Rebuild();
}

// Walks the menu and its submenus and deletes the entries their items point to. An entry leaves
// entries_ before it is deleted and the item's client data is cleared after, so neither keeps its
// address.
void ALayerParamsList::ReleaseEntries(MENU_Obj menu)
{
    for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
        if (MENU_Obj sub = MENU_CurGetSubMenu(menu)) {
            ReleaseEntries(sub);
            continue;
        }
        auto* entry = reinterpret_cast<AParamMenuEntry*>(MENU_CurGetClientData(menu));
        const int32_t at = entry != nullptr ? entries_.Find(entry) : -1;
        if (at < 0)
            continue;
        entries_.RemoveAt(at);
        delete entry;
        MENU_CurSetClientData(menu, 0);
    }
}

void ALayerParamsList::EmptyValueMenu()
{
    // The entries are found through the menu items, so they go first; after RemoveAll they would
    // stay in entries_ until the list is destroyed.
    ReleaseEntries(valueMenu_->GetHandle());
    valueMenu_->RemoveAll();
}

// Puts an item before the first one and leaves it current, so that the caller can set its check
// mark and enabled state. Menus are therefore filled from the last item to the first. A submenu
// item gets no entry, and its two texts are not used.
void ALayerParamsList::AddFront(MENU_Obj menu, const String& label, bool submenu, const String& expressionText,
                                const String& text)
{
    MENU_GoFirst(menu);
    if (submenu) {
        MENU_AddSubMenu(menu, label.CStr());
    } else {
        MENU_AddItem(menu, label.CStr());
        auto* entry = A_NEW AParamMenuEntry(expressionText, text);
        entries_.InsertAt(entry, -1);
        MENU_CurSetClientData(menu, reinterpret_cast<intptr_t>(entry));
    }
    MENU_CurSetFont(menu, textFont_.GetFont());
}

void ALayerParamsList::RebuildValueMenu(const String& currentText)
{
    ALayersDialogInterface* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    const String current = Trimmed(currentText);
    EmptyValueMenu();
    MENU_Obj menu = valueMenu_->GetHandle();
    YBlock<ALayerInfo*>& layers = dialog->GetLayerInfos();
    // A parameter is offered those of its own kind and the layer-wide ones.
    const int32_t mask = dialog->GetCurrentKind() | ALayerInfo::kLayerWide;
    for (int32_t i = layers.Count() - 1; i >= 0; --i) {
        ALayerInfo* layer = layers.At(i);
        const int32_t count = layer->CountParameters(mask);
        if (count == 0 || !layer->TypeHasParameters(manager_))
            continue;
        const String name = layer->GetName();
        const bool valid = IsValidName(name);
        // A layer that offers nothing but its own value needs no submenu. One whose name can't be
        // used in a calculation is a plain item too, but disabled.
        if ((count <= 1 && layer->HoldsContours()) || !valid) {
            AddFront(menu, name, false, name, layer->GetDescription());
            MENU_CurSetChecked(menu, current == name);
            // A layer's own value cannot refer to itself.
            const bool own = i + 1 == dialog->GetCurrentLayerIndex() && dialog->GetCurrentParameterIndex() == 1;
            MENU_CurSetEnabled(menu, valid && !own);
            continue;
        }
        AddFront(menu, name, true, String(), String());
        MENU_CurSetEnabled(menu, true);
        MENU_Obj submenu = MENU_CurGetSubMenu(menu);
        FillLayerSubMenu(submenu, i + 1, mask, current);
        if (layer->HoldsContours()) {
            // Index 1 is the second item, so the separator falls between the layer's own value and
            // its other parameters.
            MENU_GoIndex(submenu, 1);
            MENU_AddSeparator(submenu);
        }
    }
    MENU_GoFirst(menu);
    // Both additions go to the front: the finished menu starts with the expression item, then the
    // separator, then the layers in their order.
    MENU_AddSeparator(menu);
    MENU_GoFirst(menu);
    MENU_AddItem(menu, kExpressionItem);
    MENU_CurSetFont(menu, textFont_.GetFont());
}

void ALayerParamsList::FillLayerSubMenu(MENU_Obj submenu, int32_t layer, int32_t mask, const String& currentText)
{
    ALayersDialogInterface* dialog = GetDialog();
    ALayerInfo* info = dialog->GetLayerInfos().At(layer - 1);
    const int32_t count = info->CountParameters(mask);
    // The current parameter's position among the listed ones.
    int32_t edited = -1;
    if (layer == dialog->GetCurrentLayerIndex() && dialog->GetCurrentParameterIndex() >= 1) {
        // Counts the listed kinds among the first parameters, the current one included. With
        // layer-wide, node, element, node and the fourth current, three pass the mask, so the
        // current one is at position 2.
        int32_t listed = 0;
        for (int32_t j = 0; j < dialog->GetCurrentParameterIndex(); ++j)
            if (info->GetParameterKind(j) & mask)
                ++listed;
        edited = listed - 1;
    }
    const String layerName = info->GetName();
    for (int32_t k = count - 1; k >= 0; --k) {
        const String label = Quoted(info->GetParameterName(mask, k));
        // A layer's own value is referred to by the layer's name alone: for layer Flow the first
        // item stands for Flow, and a later one named p for Flow.p.
        const String expressionText = k == 0 && info->HoldsContours() ? layerName : layerName + "." + label;
        AddFront(submenu, label, false, expressionText, info->GetParameterText(mask, k));
        MENU_CurSetChecked(submenu, currentText == expressionText);
        MENU_CurSetEnabled(submenu, k != edited && IsValidName(label));
    }
}
