/*
 * Runs the dialog for the text export options. Ask opens it, Show fills it from the options, and
 * Take stores the answers only after confirmation, so cancelling leaves the caller's options
 * unchanged. While it runs, the switches toggle one by one and the delimiter buttons exclude each
 * other.
 */
#include "ATextExportDialog.h"

#include "ATButton.h"

namespace {

// These strings are parts of widget names, and Show and Take repeat them as literals, so a renamed
// button must be changed in all three places.
const char* const kSwitches[] = {"SelectionOnly", "Titles", "Data"};
const char* const kDelimiters[] = {"Tab", "Space", "Comma", "Other"};

} // namespace

ATextExportDialog::ATextExportDialog() : ADialogBox(nullptr, 0, String("Mesh"), String("dExportDBox"))
{
    for (const char* name : kSwitches) {
        BindWidgetToSelf(String(name) + "*TButton", &ATextExportDialog::ToggleSwitch, 1);
    }
    for (const char* name : kDelimiters) {
        BindWidgetToSelf(String(name) + "*TButton", &ATextExportDialog::ChooseDelimiter, 1);
    }
}

bool ATextExportDialog::Ask(ATextExportOptions& options, bool meshParts)
{
    auto* dialog = A_NEW ATextExportDialog();
    dialog->Open();
    dialog->Show(options, meshParts);
    const bool confirmed = dialog->RunModal() != 0;
    if (confirmed) {
        // Must come before Close, while the fields can still be read.
        dialog->Take(options, meshParts);
    }
    dialog->Close(false);
    return confirmed;
}

int32_t ATextExportDialog::ToggleSwitch(AOIWidget* sender, intptr_t)
{
    if (auto* button = dynamic_cast<ATButton*>(sender)) {
        button->SetSelected(!button->IsSelected());
    }
    return 1;
}

int32_t ATextExportDialog::ChooseDelimiter(AOIWidget* sender, intptr_t)
{
    for (const char* name : kDelimiters) {
        if (auto* button = dynamic_cast<ATButton*>(FindWidget(String(name) + "*TButton"))) {
            // The pressed button ends up selected even if it was before, so a press cannot leave
            // the group without a choice.
            button->SetSelected(button == sender);
        }
    }
    return 1;
}

void ATextExportDialog::Show(const ATextExportOptions& options, bool meshParts)
{
    HideWidget(String("Template*Panel"));
    if (!meshParts) {
        HideWidget(String("Prefix*Panel"));
        HideWidget(String("SelectionOnly*TButton"));
    }
    // Set even when the button is hidden, because Take reads it in either case and would otherwise
    // lose the caller's setting.
    SetButtonSelected(String("SelectionOnly"), options.selectionOnly != 0);
    SetButtonSelected(String("Titles"), options.titles != 0);
    SetButtonSelected(String("Data"), options.data != 0);
    if (meshParts) {
        SetTextField(String("ElemPrefix"), options.elemPrefix);
        SetTextField(String("NodePrefix"), options.nodePrefix);
    }
    const char first = options.delimiter.IsEmpty() ? '\0' : options.delimiter.Data()[0];
    // Only the first character decides: a delimiter of comma and blank selects Comma and comes
    // back from Take as a comma alone. An empty one, like a semicolon, selects Other.
    const char* choice = first == '\t' ? "Tab" : first == ' ' ? "Space" : first == ',' ? "Comma" : "Other";
    SetButtonSelected(String(choice), true);
    // Of the four names only Other starts with an O, so one letter is enough to tell it apart.
    if (choice[0] == 'O') {
        SetTextField(String("Other"), options.delimiter);
    }
}

void ATextExportDialog::Take(ATextExportOptions& options, bool meshParts)
{
    options.selectionOnly = IsButtonSelected(String("SelectionOnly")) ? 1 : 0;
    options.titles = IsButtonSelected(String("Titles")) ? 1 : 0;
    options.data = IsButtonSelected(String("Data")) ? 1 : 0;
    // Without mesh parts the prefix fields were neither shown nor filled, so the caller's prefixes
    // stay untouched.
    if (meshParts) {
        GetTextField(String("ElemPrefix"), &options.elemPrefix);
        GetTextField(String("NodePrefix"), &options.nodePrefix);
    }
    if (IsButtonSelected(String("Tab"))) {
        options.delimiter = String("\t");
    } else if (IsButtonSelected(String("Comma"))) {
        options.delimiter = String(",");
    } else if (IsButtonSelected(String("Space"))) {
        options.delimiter = String(" ");
    } else {
        // Reached when none of the three fixed delimiters is selected; the text is taken as typed
        // and may be empty or longer than one character.
        GetTextField(String("Other"), &options.delimiter);
    }
}
