/*
 * Lets the user pick one text from a list in a modal dialog and returns its label and index. The
 * texts come from the caller or from a menu's usable items and are kept in items; Open puts their
 * addresses into the list's cells. A click or StoreValues turns the list's current row into the
 * chosen label and index through ChooseRow, and Run copies both out before it closes the dialog.
 */
#include "AListWindowDialog.h"

#include "AListBox.h"
#include "AToolkitMenu.h"
#include "ERR.h"
#include "MenuFunctions.h"

AListWindowDialog::AListWindowDialog(const YBlock<String>& texts)
    : ADialogBox(nullptr, 0, "DialogMod", "dListWindowDBox"), items(texts)
{}

AListWindowDialog::AListWindowDialog(const YBlock<String>& texts, const String& listTitle, const String& listPrompt)
    : ADialogBox(nullptr, 0, "DialogMod", "dListWindowDBox"), items(texts), title(listTitle), prompt(listPrompt)
{}

AListWindowDialog::AListWindowDialog(MENU_Obj menu, const String& listTitle, const String& listPrompt)
    : ADialogBox(nullptr, 0, "DialogMod", "dListWindowDBox"), title(listTitle), prompt(listPrompt)
{
    // Items below the top level get one leading blank as indentation. The index later returned
    // counts only the items visited here, not all entries of the menu.
    ForEachUsableMenuItem(
        menu,
        [](MENU_Obj owner, int32_t depth, void* data) {
            String text = depth > 0 ? String(" ") : String();
            text += AToolkitMenu(owner).CurGetLabel();
            static_cast<YBlock<String>*>(data)->InsertAt(text, -1);
        },
        &items);
}

void AListWindowDialog::Open()
{
    ADialogBox::Open();
    if (!title.IsEmpty())
        AWindow::SetTitle(title);
    if (!prompt.IsEmpty())
        SetTextArea("Prompt", prompt);
    BindWidgetToSelf("List*ListBox", &AListWindowDialog::ListClicked, 1);
    // The list shows the items, which stay in place while the dialog lives.
    if (AListBox* list = dynamic_cast<AListBox*>(FindWidget("List*ListBox")))
        for (int32_t i = 0; i < items.Count(); ++i) {
            list->GoRow(i + 1);
            // The list does not own these strings: they are not in its cellStrings, so it will not
            // delete them.
            list->SetCurrentCellData(reinterpret_cast<intptr_t>(&items.At(i)));
        }
}

// Turns a row counted from 1 into an index counted from 0. A row outside the items, such as the 0
// passed when the list is not found, gives -1 and an empty label.
void AListWindowDialog::ChooseRow(int32_t row)
{
    if (row < 1 || row > items.Count()) {
        chosenIndex = -1;
        chosenLabel.Clear();
        return;
    }
    chosenIndex = row - 1;
    const String& text = items.At(chosenIndex);
    // Takes off the indentation, so " Open" is returned as "Open"; blanks that led a caller's own
    // text go too.
    int32_t blanks = 0;
    while (blanks < text.Length() && text.CharAt(blanks) == ' ')
        ++blanks;
    chosenLabel = text.Suffix(blanks);
}

int32_t AListWindowDialog::StoreValues()
{
    AListBox* list = dynamic_cast<AListBox*>(FindWidget("List*ListBox"));
    ChooseRow(list ? list->GetCurrentRow() : 0);
    return 1;
}

int32_t AListWindowDialog::ListClicked(AOIWidget* sender, intptr_t)
{
    AListBox* list = dynamic_cast<AListBox*>(sender);
    ChooseRow(list ? list->GetCurrentRow() : 0);
    return OnOk(sender, 0);
}

// Fills label and index whatever RunModal answers, so the caller must look at the result. If
// opening or running fails, both keep the caller's values.
int32_t AListWindowDialog::Run(String* label, int32_t* index)
{
    int32_t result = 0;
    ERR_FRAME(frame, "AListWindowDialog") {
        Open();
        result = RunModal();
        *label = chosenLabel;
        *index = chosenIndex;
        Close(false);
    }
    ERR_ON_FAILURE(frame) {
        Close(false);
    }
    return result;
}
