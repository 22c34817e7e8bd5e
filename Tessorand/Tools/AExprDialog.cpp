/*
 * Lets the user put together an expression from typed text, keypad buttons and two menus, and
 * accepts it on OK only if it parses. Layer entries carry pointers to strings held in texts_ as
 * their client words, while function entries carry a flag telling whether the function takes
 * arguments. FillChoices rebuilds both menus and cuts them short, with an entry that asks for the
 * full list. Choosing that entry refills the menu in full, runs a list dialog over it and then
 * cuts it again.
 */
#include "AExprDialog.h"

#include "ACBoxView.h"
#include "AExpression.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "AListWindowDialog.h"
#include "ATButton.h"
#include "ATextField.h"
#include "AToolkitFunctionMenu.h"
#include "MenuFunctions.h"

namespace {

// These are widget names, not text: what a key inserts is the label of its button.
const char* const kKeypad[] = {"0",   "1",   "2",   "3",  "4",  "5",  "6",  "7",  "8",  "9",   "Dot", "Pls",
                               "Min", "Mul", "Div", "GT", "LT", "GE", "LE", "EQ", "NE", "And", "Or"};
const char* const kMoreLayers = "More Layers...";
const char* const kMoreFunctions = "More Functions...";

bool IsArithmetic(const String& label)
{
    return label == "+" || label == "-" || label == "*" || label == "/";
}

} // namespace

AExprDialog::AExprDialog(const String& module, const String& name, YBlock<ALayerInfo*>* layers, const String& text,
                         int32_t currentLayer, int32_t currentParameter, int32_t kinds, ALayerManager* manager)
    : ADialogBox(nullptr, 0, module, name),
      layers_(layers),
      manager_(manager),
      currentLayer_(currentLayer),
      currentParameter_(currentParameter),
      kinds_(kinds),
      font_(String("DialogMod"), String("DBoxTextFont"))
{
    for (const char* key : kKeypad)
        BindWidgetToSelf(String(key) + "*TButton", &AExprDialog::OnKeypad, 1);
    BindWidgetToSelf(String("Layers*CBox"), &AExprDialog::OnLayerChoice, 1);
    BindWidgetToSelf(String("Funcs*CBox"), &AExprDialog::OnFunctionChoice, 1);
    field_ = Field(String("Expr"));
    layerBox_ = Combo(String("Layers"));
    functionBox_ = Combo(String("Funcs"));
    if (field_ != nullptr)
        field_->SetText(text);
}

AExprDialog::~AExprDialog()
{
    // The menus may be gone with the toolkit window already.
    for (int32_t i = 0; i < texts_.Count(); ++i)
        delete texts_.At(i);
}

String AExprDialog::GetExpression()
{
    return field_ != nullptr ? field_->GetText() : String();
}

void AExprDialog::Open()
{
    ADialogBox::Open();
    FillChoices();
    if (field_ != nullptr)
        field_->SelectAll();
}

int32_t AExprDialog::OnCancel(AOIWidget* sender, intptr_t value)
{
    return ADialogBox::OnCancel(sender, value);
}

int32_t AExprDialog::OnOk(AOIWidget* sender, intptr_t value)
{
    String errors;
    bool parsed = false;
    {
        // The expression is checked against the same function list that fills the function menu,
        // and it is destroyed before the base OnOk or the report runs.
        AExpression expression(GetFunctions());
        expression.SetText(GetExpression());
        parsed = expression.Check(errors);
    }
    if (parsed)
        return ADialogBox::OnOk(sender, value);
    // A text that fails the check shows its errors and does not reach the base OnOk, so the dialog
    // is not accepted.
    ADialogBox* report = A_NEW ADialogBox(nullptr, 0, String("LayersMod"), String("ParseErrorsDialogBox"));
    report->SetTextField(String("Errors"), errors);
    report->Open();
    report->RunModal();
    report->Close(false);
    return 0;
}

// Falls back to the dialog's own list when the layer index is out of range or the entry has no
// owner layer, so callers need not test the result.
AFunCxList* AExprDialog::GetFunctions()
{
    if (layers_ != nullptr && currentLayer_ >= 0 && currentLayer_ < layers_->Count())
        if (ALayer* layer = layers_->At(currentLayer_)->GetOwnerLayer())
            return layer;
    return &noFunctions_;
}

MENU_Obj AExprDialog::GetLayerMenu()
{
    return layerBox_ != nullptr ? layerBox_->GetMenu() : nullptr;
}

MENU_Obj AExprDialog::GetFunctionMenu()
{
    return functionBox_ != nullptr ? functionBox_->GetMenu() : nullptr;
}

String AExprDialog::ReferenceOf(intptr_t clientWord)
{
    const String* text = reinterpret_cast<const String*>(clientWord);
    return text != nullptr ? *text : String();
}

String AExprDialog::Quoted(const String& name)
{
    // A dot joins layer and parameter in a reference, so a name such as a.b is inserted as 'a.b'
    // to remain one name.
    return name.IndexOf('.') >= 0 ? String("'") + name + "'" : name;
}

void AExprDialog::Insert(const String& text)
{
    if (field_ != nullptr)
        field_->InsertText(text);
}

int32_t AExprDialog::OnKeypad(AOIWidget* sender, intptr_t)
{
    ATButton* button = dynamic_cast<ATButton*>(sender);
    if (button == nullptr || field_ == nullptr)
        return 0;
    const String label = button->GetLabel();
    Insert(IsArithmetic(label) ? String(" ") + label + " " : label);
    field_->GainFocus();
    return 1;
}

intptr_t AExprDialog::MakeReference(const String& text)
{
    String* held = new String(text);
    texts_.InsertAt(held, -1);
    return reinterpret_cast<intptr_t>(held);
}

// Frees the strings behind the entries from first on, including those of whole submenus. Only
// words found in texts_ are deleted, so a foreign word is left alone, and a released entry's word
// is set to 0 so that it cannot lead to the deleted string.
void AExprDialog::ReleaseTexts(MENU_Obj menu, int32_t first)
{
    if (menu == nullptr)
        return;
    for (MENU_GoIndex(menu, first); MENU_IsOk(menu); MENU_GoNext(menu)) {
        if (MENU_Obj sub = MENU_CurGetSubMenu(menu)) {
            ReleaseTexts(sub, 0);
            continue;
        }
        String* text = reinterpret_cast<String*>(MENU_CurGetClientData(menu));
        const int32_t at = text != nullptr ? texts_.Find(text) : -1;
        if (at < 0)
            continue;
        texts_.RemoveAt(at);
        delete text;
        MENU_CurSetClientData(menu, 0);
    }
}

void AExprDialog::EmptyLayerMenu()
{
    MENU_Obj menu = GetLayerMenu();
    if (menu == nullptr)
        return;
    // The strings must go first: once an entry is removed, its client word can no longer be
    // reached from the menu.
    ReleaseTexts(menu, 0);
    for (MENU_GoFirst(menu); MENU_IsOk(menu);)
        MENU_RemoveElt(menu);
}

// Function words are flags, not owned strings, so nothing is released here.
void AExprDialog::EmptyFunctionMenu()
{
    MENU_Obj menu = GetFunctionMenu();
    if (menu == nullptr)
        return;
    for (MENU_GoFirst(menu); MENU_IsOk(menu);)
        MENU_RemoveElt(menu);
}

void AExprDialog::FillFunctionChoices()
{
    if (MENU_Obj menu = GetFunctionMenu()) {
        AToolkitFunctionMenu functions(menu);
        GetFunctions()->FillFunctionMenu(functions, kinds_);
    }
}

void AExprDialog::FillChoices()
{
    EmptyLayerMenu();
    EmptyFunctionMenu();
    FillLayerChoices();
    if (MENU_Obj menu = GetLayerMenu()) {
        // Entries beyond the shown ones give up their strings while they can still be reached,
        // before the menu is truncated.
        if (MENU_GetNumItems(menu) > kShownChoices)
            ReleaseTexts(menu, kShownChoices);
        TruncateMenu(menu, String(kMoreLayers));
    }
    FillFunctionChoices();
    if (MENU_Obj menu = GetFunctionMenu())
        TruncateMenu(menu, String(kMoreFunctions));
}

// Puts the entry at the front and leaves it current, which the callers use to set its word and
// state. They therefore walk their lists backwards to get a menu in forward order.
void AExprDialog::AddFront(MENU_Obj menu, const String& label, bool submenu)
{
    MENU_GoFirst(menu);
    if (submenu)
        MENU_AddSubMenu(menu, label.CStr());
    else
        MENU_AddItem(menu, label.CStr());
    MENU_CurSetFont(menu, font_.GetFont());
}

void AExprDialog::FillLayerChoices()
{
    MENU_Obj menu = GetLayerMenu();
    if (menu == nullptr || layers_ == nullptr)
        return;
    const int32_t mask = kinds_ | ALayerInfo::kLayerWide;
    for (int32_t i = layers_->Count() - 1; i >= 0; --i) {
        ALayerInfo* layer = layers_->At(i);
        const int32_t count = layer->CountParameters(mask);
        if (count == 0 || !layer->TypeHasParameters(manager_))
            continue;
        const String name = layer->GetName();
        const String quoted = Quoted(name);
        // One entry stands for the whole layer when a layer with a nonzero type code has a single
        // listed parameter, or when its quoted name is not valid. With three parameters and a
        // valid name it gets a submenu.
        const bool byName = (count <= 1 && layer->GetTypeCode() != 0) || !IsValidName(quoted);
        AddFront(menu, name, !byName);
        bool enabled = IsValidName(name);
        if (byName) {
            MENU_CurSetClientData(menu, MakeReference(quoted + " "));
            // The layer stays listed but cannot be picked when its parameter 0 is the one being
            // edited.
            enabled = enabled && !(IsEditedLayer(i) && currentParameter_ == 0);
        } else {
            FillParameterSubmenu(MENU_CurGetSubMenu(menu), layer, i);
        }
        MENU_CurSetEnabled(menu, enabled);
    }
}

void AExprDialog::FillParameterSubmenu(MENU_Obj submenu, ALayerInfo* layer, int32_t layerIndex)
{
    const int32_t mask = kinds_ | ALayerInfo::kLayerWide;
    const int32_t count = layer->CountParameters(mask);
    // The edited parameter's position among the listed ones.
    int32_t edited = -1;
    // Counts matching kinds up to and including the edited parameter, because entries are numbered
    // among the matches only. If 0, 2 and 3 match and 3 is edited, listed is 3 and edited is 2.
    if (IsEditedLayer(layerIndex) && currentParameter_ != -1) {
        int32_t listed = 0;
        for (int32_t j = 0; j <= currentParameter_; ++j)
            if (layer->GetParameterKind(j) & mask)
                ++listed;
        edited = listed - 1;
    }
    const String name = layer->GetName();
    const bool namesLayer = layer->GetTypeCode() != 0;
    for (int32_t k = count - 1; k >= 0; --k) {
        const String parameter = Quoted(layer->GetParameterName(mask, k));
        AddFront(submenu, layer->GetParameterName(mask, k), false);
        // The first entry of a layer with a type code refers to it by the bare layer name; others
        // read like Soil.Depth, or Soil.'Top.Z' when the parameter holds a dot.
        MENU_CurSetClientData(submenu, MakeReference(k == 0 && namesLayer ? name : name + "." + parameter));
        const bool isEdited = k == edited && kinds_ != 0;
        MENU_CurSetEnabled(submenu, !isEdited && IsValidName(parameter));
    }
    // Such a layer gets here only with two or more entries, so index 1 exists and the separator
    // can set the first entry apart.
    if (namesLayer) {
        MENU_GoIndex(submenu, 1);
        MENU_AddSeparator(submenu);
    }
}

int32_t AExprDialog::OnLayerChoice(AOIWidget*, intptr_t)
{
    if (layerBox_ == nullptr)
        return 0;
    String label = layerBox_->GetChosenLabel();
    String reference;
    if (label == kMoreLayers) {
        EmptyLayerMenu();
        FillLayerChoices();
        MENU_Obj menu = GetLayerMenu();
        auto* list = A_NEW AListWindowDialog(menu, String("Layers"), String("Please Select a Layer or Parameter:"));
        int32_t index = -1;
        label.Clear();
        if (list->Run(&label, &index) && index >= 0)
            reference = ReferenceOf(GetNthActiveMenuItemData(menu, index));
        else
            label.Clear();
        // The reference was copied out above, because this call deletes the strings the full menu
        // pointed to.
        FillChoices();
    } else {
        reference = ReferenceOf(layerBox_->GetChosenClientData());
    }
    if (!reference.IsEmpty())
        Insert(reference + " ");
    else if (!label.IsEmpty())
        Insert(label);
    if (!label.IsEmpty())
        layerBox_->Unselect();
    return 1;
}

int32_t AExprDialog::OnFunctionChoice(AOIWidget*, intptr_t)
{
    if (functionBox_ == nullptr || field_ == nullptr)
        return 0;
    String label = functionBox_->GetChosenLabel();
    intptr_t takesArguments = functionBox_->GetChosenClientData();
    if (label == kMoreFunctions) {
        EmptyFunctionMenu();
        FillFunctionChoices();
        MENU_Obj menu = GetFunctionMenu();
        auto* list = A_NEW AListWindowDialog(menu, String("Functions"), String("Please Select a Function:"));
        int32_t index = -1;
        // The picked entry's own word: the refilled box has no choice of it.
        if (list->Run(&label, &index) && index >= 0)
            takesArguments = GetNthActiveMenuItemData(menu, index);
        else
            label.Clear();
        FillChoices();
    }
    if (label.IsEmpty())
        return 1;
    Insert(label + "()");
    // Steps the caret back between the parentheses, so that max() is ready for its arguments; this
    // relies on InsertText leaving the caret behind the text.
    if (takesArguments != 0)
        field_->SetInsertPos(field_->GetInsertPos() - 1);
    functionBox_->Unselect();
    return 1;
}
