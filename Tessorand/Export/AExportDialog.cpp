/*
 * Edits an export template as an outline in which each row holds an AExportItem. Insert buttons
 * and LoadTemplate add rows, and the current row's item decides which panel shows and which insert
 * buttons work. Edits go the other way: the item reads its panel, and RefreshCurrentItem renames
 * the row from it. The row names, joined line by line, are the text that gets saved, so a changed
 * item must be refreshed before saving. Handlers find their item through the outline's selection,
 * which therefore has to be right before they run.
 */
#include "AExportDialog.h"

#include <fstream>
#include <sstream>
#include <string>

#include "ACBoxView.h"
#include "AExportCommentItem.h"
#include "AExportEndFileItem.h"
#include "AExportEndIfItem.h"
#include "AExportEndLineItem.h"
#include "AExportEndLoopItem.h"
#include "AExportExprItem.h"
#include "AExportFileItem.h"
#include "AExportIfItem.h"
#include "AExportLineItem.h"
#include "AExportListItem.h"
#include "AExportLoopItem.h"
#include "AExportMatrixItem.h"
#include "AExportOutline.h"
#include "AExpressionEditorLauncher.h"
#include "AFile.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "AOutline.h"
#include "AOutlineItem.h"
#include "ATextField.h"
#include "Alerts.h"
#include "EVENT.h"
#include "MENU.h"
#include "NotifyCodes.h"
#include "ParseExportTemplate.h"

namespace {

// ShowOnlyPanel and Open hide panels by this list, so a panel left out of it would stay visible
// beside the next one.
const char* const kPanels[] = {"EmptyItem*Panel", "FileItem*Panel",   "LoopItem*Panel", "ExprItem*Panel",
                               "IfItem*Panel",    "MatrixItem*Panel", "ListItem*Panel", "CommentItem*Panel"};

// In the order of EnableInsertButtons' parameters, whose flags are matched to these names by
// index; change both together.
const char* const kInsertButtons[] = {"File*TButton", "Loop*TButton",       "Line*TButton",
                                      "If*TButton",   "Expression*TButton", "Matrix*TButton"};

// Copies by length, so a null byte inside the text does not cut it short.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

// Callback for ParseExportTemplate. The owner is the dialog that LoadTemplate passes in, which is
// why an unchecked cast is enough; another kind of owner would be undefined behaviour.
void AddToEditor(AExportItem* item, AObject* owner, int32_t depth)
{
    static_cast<AExportDialog*>(owner)->AddItem(item, depth);
}

// The format dialog reports its changes to the editor.
class ANumFormatDialog : public ADialogBox {
public:
    ANumFormatDialog() : ADialogBox(nullptr, 0, String("DialogMod"), String("dNumFormatDBox")) {}
};

} // namespace

AExportDialog::AExportDialog(ALayerDocument* files, ALayerManager* layers)
    : ADialogBox(nullptr, 0, String("DialogMod"), String("dExportEditorDBox")), files_(files), layers_(layers)
{
    struct Binding {
        const char* name;
        int32_t (AExportDialog::*procedure)(AOIWidget*, intptr_t);
    };
    const Binding bindings[] = {
        {"File*TButton", &AExportDialog::OnInsertFile},
        {"Loop*TButton", &AExportDialog::OnInsertLoop},
        {"Line*TButton", &AExportDialog::OnInsertLine},
        {"If*TButton", &AExportDialog::OnInsertIf},
        {"Expression*TButton", &AExportDialog::OnInsertExpr},
        {"Matrix*TButton", &AExportDialog::OnInsertMatrix},
        {"List*TButton", &AExportDialog::OnInsertList},
        {"Comment*TButton", &AExportDialog::OnInsertComment},
        {"Save*TButton", &AExportDialog::OnSave},
        {"Load*TButton", &AExportDialog::OnLoad},
        {"Remove*TButton", &AExportDialog::OnRemove},
        {"Duplicate*TButton", &AExportDialog::OnNothing},
        {"Up*TButton", &AExportDialog::OnNothing},
        {"Down*TButton", &AExportDialog::OnNothing},
        {"BaseName*TButton", &AExportDialog::OnBaseName},
        {"LoopFor*CBox", &AExportDialog::OnLoopKind},
        {"ExprDelimiter*TButton", &AExportDialog::OnExprDelimiter},
        {"ExpDialog*TButton", &AExportDialog::OnExprDialog},
        {"ExprFormat*TButton", &AExportDialog::OnFormat},
        {"MatrixFormat*TButton", &AExportDialog::OnFormat},
        {"IfDialog*TButton", &AExportDialog::OnIfDialog},
        {"MatrixDialog*TButton", &AExportDialog::OnMatrixDialog},
    };
    // Both format buttons lead to OnFormat, which goes by the current item and not by the sender.
    for (const Binding& binding : bindings)
        BindWidgetToSelf(String(binding.name), binding.procedure, 1);
}

void AExportDialog::Open()
{
    ADialogBox::Open();
    SetTitle(title_);
    if (AExportOutline* outline = GetOutline())
        outline->SetLayerManager(layers_);
    if (ACBoxView* combo = LoopKindCombo()) {
        RES_Obj menu = combo->GetMenu();
        // The indices in the loop below count the menu as it stands after this removal, so
        // changing this step shifts what they hide.
        MENU_GoIndex(menu, 6);
        MENU_RemoveElt(menu);
        MENU_AddSeparator(menu);
        for (int32_t index : {2, 9, 10, 11, 12}) {
            MENU_GoIndex(menu, index);
            MENU_CurSetVisibility(menu, false);
        }
    }
    for (const char* name : {"Duplicate*TButton", "Up*TButton", "Down*TButton"})
        DisableWidget(String(name));
    for (const char* panel : kPanels)
        HideWidget(String(panel));
    // With no rows yet there is no item to set the buttons, so the starting state is set here:
    // only a file block can be inserted.
    EnableInsertButtons(1, 0, 0, 0, 0, 0);
}

void AExportDialog::HandleEvent(int32_t code)
{
    // The base class handles the key first; only then does the item read its panel, so the row's
    // text follows the typing.
    ADialogBox::HandleEvent(code);
    if (code == NFY_KEY)
        if (AExportItem* item = CurrentItem())
            item->ReadPanel(*this);
}

bool AExportDialog::HandleDialogKey(char character, int32_t keyCode, int32_t modifiers)
{
    // The keypad's Enter never closes the editor.
    if (keyCode == EVENT_KEY_ENTER)
        return true;
    return ADialogBox::HandleDialogKey(character, keyCode, modifiers);
}

int32_t AExportDialog::OnOk(AOIWidget* sender, intptr_t value)
{
    return ADialogBox::OnOk(sender, value);
}

int32_t AExportDialog::OnHelp(AOIWidget*, intptr_t)
{
    return 1;
}

AExportOutline* AExportDialog::GetOutline()
{
    return dynamic_cast<AExportOutline*>(FindWidget(String("Items*ExportOutline")));
}

ALayerManager* AExportDialog::GetLayerManager()
{
    return layers_;
}

// Null for a missing row as well as for a row whose object is no export item, so callers need one
// test only.
AExportItem* AExportDialog::ItemOfRow(AOutlineItem* row)
{
    return row != nullptr ? dynamic_cast<AExportItem*>(row->GetObject()) : nullptr;
}

AExportItem* AExportDialog::CurrentItem()
{
    AExportOutline* outline = GetOutline();
    return outline != nullptr ? ItemOfRow(outline->GetItem(outline->GetCurrentIndex())) : nullptr;
}

bool AExportDialog::IsCurrentLayerMesh()
{
    ALayer* layer = layers_ != nullptr ? layers_->GetCurrentLayer() : nullptr;
    return layer != nullptr && layer->GetLayerInfo()->IsMeshType(layers_);
}

bool AExportDialog::IsCurrentLayerGrid()
{
    ALayer* layer = layers_ != nullptr ? layers_->GetCurrentLayer() : nullptr;
    return layer != nullptr && layer->GetLayerInfo()->IsGridType(layers_);
}

ACBoxView* AExportDialog::LoopKindCombo()
{
    return dynamic_cast<ACBoxView*>(FindWidget(String("LoopFor*CBox")));
}

// Hides every other listed panel and then shows the named one, which is skipped in the loop and so
// not hidden first. The name must be spelled as in kPanels.
void AExportDialog::ShowOnlyPanel(const char* name)
{
    for (const char* panel : kPanels)
        if (String(panel) != name)
            HideWidget(String(panel));
    ShowWidget(String(name));
}

void AExportDialog::EnableInsertButtons(int32_t file, int32_t loop, int32_t line, int32_t condition, int32_t expression,
                                        int32_t matrix)
{
    // Items ask for the matrix button by their place in the template alone; the need for a grid
    // layer is added here. With the flags 0, 0, 0, 0, 1, 1 on another layer, only Expression is
    // enabled.
    const bool on[] = {file != 0,      loop != 0,       line != 0,
                       condition != 0, expression != 0, matrix != 0 && IsCurrentLayerGrid()};
    for (int32_t i = 0; i < 6; ++i) {
        if (on[i])
            EnableWidget(String(kInsertButtons[i]));
        else
            DisableWidget(String(kInsertButtons[i]));
    }
    // Remove depends on the row count and not on the flags, so this method has to run again after
    // rows come or go.
    AExportOutline* outline = GetOutline();
    if (outline != nullptr && outline->GetItemCount() > 0)
        EnableWidget(String("Remove*TButton"));
    else
        DisableWidget(String("Remove*TButton"));
}

// Adds the parsed rows to those already in the outline, so a caller that wants to replace the
// template must reset the outline first, as OnLoad does. Rows added before a parse error stay, and
// the first row is selected in that case too. The result is the parser's own; OnLoad takes zero as
// failure.
int AExportDialog::LoadTemplate(const String& text, String& errors)
{
    int result = ParseExportTemplate(text, this, AddToEditor, errors);
    AExportOutline* outline = GetOutline();
    if (outline != nullptr && outline->GetItemCount() > 0) {
        outline->SelectItem(0);
        ShowCurrent();
    }
    return result;
}

// Takes over the item: it goes to the new row, or is deleted when there is no outline to hold it.
void AExportDialog::AddItem(AExportItem* item, int32_t depth)
{
    AExportOutline* outline = GetOutline();
    if (outline == nullptr) {
        A_DELETE(item);
        return;
    }
    auto* row = A_NEW AOutlineItem(depth);
    row->SetName(item->GetOutlineText());
    row->SetObject(item);
    outline->InsertItem(row);
    // Set again after the insertion, so that the parser's depth holds whatever level the insertion
    // gave the row.
    row->SetLevel(depth);
}

// Built from the row names, not from the items. Rows "A" and "B" give "A\nB\n\n", and an empty
// outline gives a single newline.
String AExportDialog::GetTemplateText()
{
    String text;
    AExportOutline* outline = GetOutline();
    for (int32_t i = 0; outline != nullptr && i < outline->GetItemCount(); ++i) {
        text += outline->GetItem(i)->GetName();
        text += '\n';
    }
    text += '\n';
    return text;
}

// To be called after each change to the current item: it renames the row, lets the item set the
// insert buttons for its position, and selects the same row again. Without it GetTemplateText
// would still return the old name.
void AExportDialog::RefreshCurrentItem()
{
    AExportOutline* outline = GetOutline();
    if (outline == nullptr)
        return;
    const int32_t index = outline->GetCurrentIndex();
    AOutlineItem* row = outline->GetItem(index);
    AExportItem* item = ItemOfRow(row);
    if (item == nullptr)
        return;
    row->SetName(item->GetOutlineText());
    item->UpdateButtons(*this, index);
    outline->SelectItem(index);
}

// The current row's panel and buttons, as after a selection.
void AExportDialog::ShowCurrent()
{
    if (AExportItem* item = CurrentItem()) {
        RefreshCurrentItem();
        item->ShowPanel(*this);
    }
}

// Takes over both items and deletes them if there is no outline. A block passes its opener and its
// end item, a single item passes null for end. Afterwards the new item's row is current and its
// panel is shown.
void AExportDialog::Insert(AExportItem* item, AExportItem* end)
{
    AExportOutline* outline = GetOutline();
    if (outline == nullptr) {
        A_DELETE(item);
        A_DELETE(end);
        return;
    }
    AExportItem* current = CurrentItem();
    // Done while the old item is still the current one; further down the selection has moved to
    // the new row.
    if (current != nullptr)
        current->HidePanel(*this);
    auto* row = A_NEW AOutlineItem(0);
    row->SetName(item->GetOutlineText());
    row->SetObject(item);
    // The current item chooses the place: a block item, for one, takes the new row in as its
    // child. Only when there is no current item does the outline insert it directly.
    if (current == nullptr)
        outline->InsertItem(row);
    else
        current->InsertInOutline(*outline, row);
    // The end row follows its opener at the same level, which AExportBlockItem::RemoveCurrentBlock
    // relies on to find it. The step back by one then returns to the opener: with the end row
    // current at 5, row 4 is selected.
    if (end != nullptr) {
        auto* endRow = A_NEW AOutlineItem(0);
        endRow->SetName(end->GetOutlineText());
        endRow->SetObject(end);
        outline->InsertItem(endRow);
        outline->SelectItem(outline->GetCurrentIndex() - 1);
    }
    outline->SelectItem(outline->GetCurrentIndex());
    RefreshCurrentItem();
    item->ShowPanel(*this);
}

int32_t AExportDialog::OnInsertFile(AOIWidget*, intptr_t)
{
    Insert(A_NEW AExportFileItem(String("$BaseName$")), A_NEW AExportEndFileItem);
    return 1;
}

int32_t AExportDialog::OnInsertLoop(AOIWidget*, intptr_t)
{
    auto* loop = A_NEW AExportLoopItem;
    // The kind is set before Insert, because Insert takes the row's name from the item straight
    // away.
    loop->SetKind(AExportLoopItem::kElements);
    Insert(loop, A_NEW AExportEndLoopItem);
    return 1;
}

int32_t AExportDialog::OnInsertLine(AOIWidget*, intptr_t)
{
    Insert(A_NEW AExportLineItem, A_NEW AExportEndLineItem);
    return 1;
}

int32_t AExportDialog::OnInsertIf(AOIWidget*, intptr_t)
{
    Insert(A_NEW AExportIfItem(String("1")), A_NEW AExportEndIfItem);
    return 1;
}

int32_t AExportDialog::OnInsertExpr(AOIWidget*, intptr_t)
{
    auto* item = A_NEW AExportExprItem;
    // A new expression starts as 0 because an empty body is never evaluated, only written as empty
    // text.
    item->SetText(String("0"));
    Insert(item, nullptr);
    return 1;
}

int32_t AExportDialog::OnInsertMatrix(AOIWidget*, intptr_t)
{
    auto* item = A_NEW AExportMatrixItem;
    item->SetText(String("0"));
    Insert(item, nullptr);
    return 1;
}

int32_t AExportDialog::OnInsertList(AOIWidget*, intptr_t)
{
    auto* item = A_NEW AExportListItem;
    item->SetListText(String("0"));
    Insert(item, nullptr);
    return 1;
}

int32_t AExportDialog::OnInsertComment(AOIWidget*, intptr_t)
{
    Insert(A_NEW AExportCommentItem, nullptr);
    return 1;
}

// Removes what the current item decides on: for a block opener or its end item that is the whole
// block, otherwise what the item's own RemoveFromOutline takes.
int32_t AExportDialog::OnRemove(AOIWidget*, intptr_t)
{
    AExportOutline* outline = GetOutline();
    AExportItem* current = CurrentItem();
    if (outline == nullptr || current == nullptr)
        return 1;
    // The panel is hidden first, since the removal takes away the item's row and the pointer must
    // not be used after it.
    current->HidePanel(*this);
    current->RemoveFromOutline(*outline);
    // The removal has selected a remaining row, whose panel and buttons are shown. An empty
    // outline has no item to do so and goes back to the state set in Open.
    if (outline->GetItemCount() > 0)
        ShowCurrent();
    else
        EnableInsertButtons(1, 0, 0, 0, 0, 0);
    return 1;
}

// Bound to Duplicate, Up and Down, which Open disables.
int32_t AExportDialog::OnNothing(AOIWidget*, intptr_t)
{
    return 1;
}

int32_t AExportDialog::OnLoopKind(AOIWidget*, intptr_t)
{
    if (AExportItem* item = CurrentItem())
        item->ReadPanel(*this);
    return 1;
}

// Opened in binary mode with the carriage returns put in by hand, so the file has the same line
// ends on every platform: "a\nb" is written as a, CR, LF, b. A failed write ends the loop.
bool AExportDialog::WriteTemplateFile(const String& path, const String& text)
{
    std::ofstream out(Std(path), std::ios::binary | std::ios::trunc);
    for (int32_t i = 0; out && i < text.Length(); ++i) {
        if (text.CharAt(i) == '\n')
            out.put('\r');
        out.put(text.CharAt(i));
    }
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would show up here.
    out.close();
    return !out.fail();
}

// Sets *text only on success, so after a failure the caller's string is as before.
bool AExportDialog::ReadTemplateFile(const String& path, String* text)
{
    std::ifstream in(Std(path), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, not of in, so it passes the test below and is read
    // as an empty template.
    bytes << in.rdbuf();
    if (in.bad())
        return false;
    const std::string raw = bytes.str();
    std::string lines;
    // Drops a CR only when an LF follows: "a\r\nb\rc" becomes "a\nb\rc". Reading stops at
    // kMaxTemplateLength characters, so the rest of a longer file is left out.
    for (size_t i = 0; i < raw.size() && lines.size() < size_t(kMaxTemplateLength); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            lines += raw[i];
    *text = String(lines.data(), int32_t(lines.size()));
    return true;
}

int32_t AExportDialog::OnSave(AOIWidget*, intptr_t)
{
    // A null files_ gives no file, and the button then does nothing.
    AFile* file = files_ != nullptr ? files_->NewFile(kTemplateFileCommand) : nullptr;
    if (file == nullptr)
        return 1;
    try {
        if (file->ChooseNameForSave(String("Enter export template name:"), title_)) {
            // The short name becomes the window title and also the name offered at the next save.
            title_ = file->GetShortName();
            SetTitle(title_);
            if (!WriteTemplateFile(file->GetName(), GetTemplateText()))
                InfoAlert(String("The export template could not be saved to \"") + file->GetName() + "\".");
        }
    } catch (...) {
        A_DELETE(file);
        throw;
    }
    A_DELETE(file);
    return 1;
}

int32_t AExportDialog::OnLoad(AOIWidget*, intptr_t)
{
    AExportOutline* outline = GetOutline();
    AFile* file = files_ != nullptr ? files_->NewFile(kTemplateFileCommand) : nullptr;
    if (outline == nullptr || file == nullptr) {
        // The file may exist even though the outline does not, so it is released here too.
        A_DELETE(file);
        return 1;
    }
    // Hidden up front because a successful load drops this item with its row. The branches that
    // keep the template call ShowCurrent to bring a panel back.
    if (AExportItem* current = CurrentItem())
        current->HidePanel(*this);
    try {
        String text;
        if (!file->ChooseNameForOpen(String("Choose Export Template to load:"))) {
            if (outline->GetItemCount() > 0) {
                outline->SelectItem(0);
                ShowCurrent();
            }
        } else if (!ReadTemplateFile(file->GetName(), &text)) {
            // The template being edited stays as it was.
            InfoAlert(String("The export template \"") + file->GetName() + "\" could not be read.");
            ShowCurrent();
        } else {
            // Only after the file has been read, so that a failed read cannot cost the user the
            // present rows; LoadTemplate would otherwise append to them.
            outline->Reset();
            String errors;
            // Errors are reported, but the rows that were parsed stay and the file's name is still
            // taken over as title.
            if (!LoadTemplate(text, errors))
                ShowParseErrors(errors);
            title_ = file->GetShortName();
            SetTitle(title_);
            // Without rows LoadTemplate shows no item, so nothing else has set the insert buttons.
            if (outline->GetItemCount() == 0)
                EnableInsertButtons(1, 0, 0, 0, 0, 0);
        }
    } catch (...) {
        A_DELETE(file);
        throw;
    }
    A_DELETE(file);
    return 1;
}

void AExportDialog::ShowParseErrors(const String& errors)
{
    ADialogBox* dialog = A_NEW ADialogBox(nullptr, 0, String("LayersMod"), String("TemplateParseErrorsDBox"));
    try {
        dialog->Open();
        dialog->SetTextField(String("Errors"), errors);
        dialog->RunModal();
    } catch (...) {
        dialog->Close(false);
        throw;
    }
    dialog->Close(false);
}

// Moves a field's text into the current item after code, not typing, has changed the field. The
// field and the item's type must both match; "Expr" with an If row current, for example, changes
// no item.
void AExportDialog::SetFieldOfCurrent(const String& field)
{
    String text;
    GetTextField(field, &text);
    AExportItem* item = CurrentItem();
    if (auto* file = dynamic_cast<AExportFileItem*>(item); file != nullptr && field == "File")
        file->SetFileName(text);
    else if (auto* expr = dynamic_cast<AExportExprItem*>(item); expr != nullptr && field == "Expr")
        expr->SetText(text);
    else if (auto* condition = dynamic_cast<AExportIfItem*>(item); condition != nullptr && field == "Condition")
        condition->SetConditionText(text);
    else if (auto* matrix = dynamic_cast<AExportMatrixItem*>(item); matrix != nullptr && field == "MatrixExpr")
        matrix->SetText(text);
    RefreshCurrentItem();
}

int32_t AExportDialog::OnBaseName(AOIWidget*, intptr_t)
{
    InsertTextField(String("File"), String("$BaseName$"));
    SetFieldOfCurrent(String("File"));
    return 1;
}

int32_t AExportDialog::OnExprDelimiter(AOIWidget*, intptr_t)
{
    // Leading and trailing ";" are what AExportExprItem::Split counts as delimiters, so one more
    // at either end adds a delimiter to the output.
    if (auto* field = dynamic_cast<ATextField*>(FindWidget(String("Expr*TField")))) {
        int32_t first = 0;
        int32_t last = 0;
        field->GetSelection(&first, &last);
        // A selection stays: the ";" goes after it.
        if (last > first)
            field->SetInsertPos(last);
    }
    InsertTextField(String("Expr"), String(";"));
    SetFieldOfCurrent(String("Expr"));
    return 1;
}

// Climbs from the row through its parents and returns the first nonzero kinds, so the innermost
// enclosing item that has a say wins. If row 5 answers 0 and its parent, row 3, answers 4, the
// result is 4. Row 0 is not asked: reaching it ends the climb with the default of 16.
int32_t AExportDialog::ContextKindsOfRow(int32_t row)
{
    AExportOutline* outline = GetOutline();
    for (int32_t index = row; outline != nullptr && index > 0;) {
        if (AExportItem* item = ItemOfRow(outline->GetItem(index)))
            if (int32_t kinds = item->GetContextKinds())
                return kinds;
        index = outline->GetOutline()->GetParentIndex(index);
    }
    return 16;
}

// Lets the installed expression editor work on a field's expression without its delimiters, and
// puts the result back in the same place. Returns false, with the text unchanged, when there is no
// editor, outline or layer manager or when the user cancels. The caller must then pass the new
// text on with SetFieldOfCurrent.
bool AExportDialog::EditFieldExpression(const String& field)
{
    AExpressionEditorLauncher* launcher = AExpressionEditorLauncher::Installed();
    AExportOutline* outline = GetOutline();
    if (launcher == nullptr || outline == nullptr || layers_ == nullptr)
        return false;
    AExpressionEditorLauncher::Request request;
    request.kinds = ContextKindsOfRow(outline->GetCurrentIndex());
    YBlock<ALayerInfo*> infos;
    int32_t position = 0;
    layers_->CopyLayerInfos(infos, &position);
    String text;
    GetTextField(field, &text);
    int32_t first = 0;
    // Finds the part between the outer ";" and spaces, both ends included. For ";;x+y; " first
    // stops at 2 and last goes from 6 back to 4, so "x+y" is selected.
    while (first < text.Length() && (text.CharAt(first) == ';' || text.CharAt(first) == ' '))
        ++first;
    int32_t last = text.Length() - 1;
    while (last > first && (text.CharAt(last) == ';' || text.CharAt(last) == ' '))
        --last;
    // Text of delimiters only, or no text, leaves nothing to select. For ";;" first is 2 and the
    // range 2 to 1 is an empty one at the end, where the result will be inserted.
    if (first < text.Length())
        SelectTextFieldRange(field, first, last);
    else
        SelectTextFieldRange(field, first, first - 1);
    GetTextFieldSelection(&request.expression, field);
    request.layerInfos = &infos;
    // The position counts from 1 and the request from 0: position 3 becomes index 2.
    request.layerIndex = position - 1;
    request.parameterIndex = -1;
    request.layers = layers_;
    String result;
    bool accepted = false;
    try {
        accepted = launcher->Edit(request, &result);
    } catch (...) {
        // The layer infos were copied for this request, so they are deleted on the way out with an
        // exception as well as after a normal return.
        infos.DeleteAll();
        throw;
    }
    infos.DeleteAll();
    // Replaces the selection made above, so the delimiters around it survive: ";x;" edited to y
    // becomes ";y;".
    if (accepted)
        InsertTextField(field, result);
    return accepted;
}

int32_t AExportDialog::OnExprDialog(AOIWidget*, intptr_t)
{
    if (EditFieldExpression(String("Expr")))
        SetFieldOfCurrent(String("Expr"));
    return 1;
}

int32_t AExportDialog::OnIfDialog(AOIWidget*, intptr_t)
{
    if (EditFieldExpression(String("Condition")))
        SetFieldOfCurrent(String("Condition"));
    return 1;
}

int32_t AExportDialog::OnMatrixDialog(AOIWidget*, intptr_t)
{
    if (EditFieldExpression(String("MatrixExpr")))
        SetFieldOfCurrent(String("MatrixExpr"));
    return 1;
}

// Sets the area of every formatted kind at once, so the caller need not know which panel is up.
void AExportDialog::ShowFormatText(const String& text)
{
    for (const char* area : {"ExprFormat", "MatrixFormat", "ListFormat"})
        SetTextArea(String(area), text);
}

// Edits the number format of the current item, if it has one. The dialog works on local copies,
// and the item changes only once valid numbers have been confirmed.
int32_t AExportDialog::OnFormat(AOIWidget*, intptr_t)
{
    auto* item = dynamic_cast<AExportFormattedItem*>(CurrentItem());
    if (item == nullptr)
        return 1;
    auto* dialog = A_NEW ANumFormatDialog;
    // OnFormatChanged reaches the dialog through this member. It is set before the widgets are
    // bound and cleared before each Close, so a late call finds null instead of a closed dialog.
    formatDialog_ = dialog;
    int32_t kind = item->GetKind();
    int32_t width = item->GetWidth();
    int32_t decimals = item->GetDecimals();
    bool accepted = false;
    try {
        dialog->Open();
        // Bound to the editor and not to the format dialog, so changes arrive at OnFormatChanged.
        for (const char* name : {"Type*CBox", "TotalDigits*TField", "DecimalDigits*TField"})
            dialog->BindWidget(String(name), this, static_cast<AWidgetProc>(&AExportDialog::OnFormatChanged), 1);
        dialog->SelectComboIndex(String("Type"), int16_t(kind));
        dialog->SetTextFieldLong(String("TotalDigits"), width);
        dialog->SetTextFieldLong(String("DecimalDigits"), decimals);
        dialog->SetTextArea(String("Format"), item->FormatText());
        dialog->SetTextArea(String("Sample"), item->FormatSample());
        if (kind == AExportFormattedItem::kInteger) {
            dialog->HideWidget(String("DecimalDigits*TField"));
            dialog->HideWidget(String("DecimalDigits*TArea"));
        }
        for (;;) {
            const int32_t answer = dialog->RunModal();
            // If the total digits cannot be read, the decimals are not read at all and keep their
            // last value; read is false either way.
            const bool read = dialog->GetTextFieldLong(String("TotalDigits"), &width) &&
                              dialog->GetTextFieldLong(String("DecimalDigits"), &decimals);
            kind = dialog->GetComboIndex(String("Type"));
            // Negative decimals would make an undefined printf format for F and E.
            const bool valid = read && (kind == AExportFormattedItem::kInteger || (decimals >= 0 && decimals < width));
            // Tested before validity, so the user can cancel with bad numbers in the fields.
            if (answer == 0)
                break;
            if (valid) {
                accepted = true;
                break;
            }
            InfoAlert(String("Please enter valid numbers: the decimal digits must not be negative and must be fewer "
                             "than the total digits."));
        }
    } catch (...) {
        formatDialog_ = nullptr;
        dialog->Close(false);
        throw;
    }
    formatDialog_ = nullptr;
    dialog->Close(false);
    if (accepted) {
        item->SetFormat(kind, width, decimals);
        RefreshCurrentItem();
        ShowFormatText(item->FormatText());
    }
    return 1;
}

// Updates the format preview while the loop in OnFormat is running.
int32_t AExportDialog::OnFormatChanged(AOIWidget*, intptr_t)
{
    ADialogBox* dialog = formatDialog_;
    if (dialog == nullptr)
        return 1;
    int32_t width = 0;
    int32_t decimals = 0;
    // A field may be empty or half typed at this moment, so an unreadable number counts as 0 and
    // no alert appears.
    if (!dialog->GetTextFieldLong(String("TotalDigits"), &width))
        width = 0;
    if (!dialog->GetTextFieldLong(String("DecimalDigits"), &decimals))
        decimals = 0;
    // A temporary item works out the preview, so the edited item keeps its format until the dialog
    // is confirmed.
    AExportExprItem sample;
    const int32_t index = dialog->GetComboIndex(String("Type"));
    // Without a usable choice in the combo the preview stays as it is, and SetFormat never gets a
    // kind outside 0 to 2.
    if (index < 0 || index > 2)
        return 1;
    sample.SetFormat(index, width, decimals);
    if (index == AExportFormattedItem::kInteger) {
        dialog->HideWidget(String("DecimalDigits*TField"));
        dialog->HideWidget(String("DecimalDigits*TArea"));
    } else {
        dialog->ShowWidget(String("DecimalDigits*TField"));
        dialog->ShowWidget(String("DecimalDigits*TArea"));
    }
    dialog->SetTextArea(String("Format"), sample.FormatText());
    return 1;
}
