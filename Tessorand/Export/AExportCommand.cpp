/*
 * Exports a layer by running its template into a file the user picks. Do compiles the template
 * first, so one that cannot run ends in an alert before a dialog opens. AskOptions then fills the
 * dialog through ShowOptions and, on confirmation, ReadOptions writes delimiter and wrap width
 * back through the caller's pointers. Last comes the file name, and Run gets the stored options.
 */
#include "AExportCommand.h"

#include "ADialogBox.h"
#include "AExportTemplate.h"
#include "AFile.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "ALayerInfo.h"
#include "ATButton.h"
#include "Alerts.h"

namespace {

const char* const kDelimiterButtons[] = {"Tab*TButton", "Space*TButton", "Comma*TButton", "Other*TButton"};

// The delimiter buttons select one another away.
class AExportOptionsDialog : public ADialogBox {
public:
    AExportOptionsDialog() : ADialogBox(nullptr, 0, String("Mesh"), String("dExportDBox"))
    {
        for (const char* name : kDelimiterButtons)
            BindWidgetToSelf(String(name), &AExportOptionsDialog::DelimiterChosen, 1);
    }

    // Rebuilds the group from the sender: the clicked button ends up selected, even if it was
    // already, and the other three do not.
    int32_t DelimiterChosen(AOIWidget* sender, intptr_t)
    {
        for (const char* name : kDelimiterButtons)
            if (auto* button = dynamic_cast<ATButton*>(FindWidget(String(name))))
                button->SetSelected(button == sender);
        return 1;
    }
};

} // namespace

AExportCommand::AExportCommand(int16_t number, ACommandHandler* document, ALayerDocument* files, ALayer* layer,
                               String* delimiter, int32_t* wrapWidth)
    : files_(files), layer_(layer), delimiter_(delimiter), wrapWidth_(wrapWidth)
{
    Setup(number, document, false, true, dynamic_cast<AObject*>(document));
}

AExportCommand::~AExportCommand() = default;

const char* AExportCommand::DelimiterButton(const String& delimiter)
{
    // An empty delimiter gives '\0', which matches no test below and so ends at "Other".
    char first = delimiter.IsEmpty() ? '\0' : delimiter.CharAt(0);
    if (first == '\t')
        return "Tab";
    if (first == ' ')
        return "Space";
    if (first == ',')
        return "Comma";
    return "Other";
}

void AExportCommand::ShowOptions(ADialogBox& dialog)
{
    dialog.HideWidget(String("Generic*Panel"));
    dialog.HideWidget(String("SelectionOnly*TButton"));
    dialog.SetTextFieldLong(String("Wrap"), *wrapWidth_);
    const char* button = DelimiterButton(*delimiter_);
    dialog.SetButtonSelected(String(button), true);
    // Wrapped in a String so that the text is compared, not two pointers.
    if (String(button) == "Other")
        dialog.SetTextField(String("Other"), *delimiter_);
}

void AExportCommand::ReadOptions(ADialogBox& dialog)
{
    // Starts from the present width, so a read that leaves the variable alone keeps the old
    // setting.
    int32_t wrap = *wrapWidth_;
    dialog.GetTextFieldLong(String("Wrap"), &wrap);
    String delimiter;
    if (dialog.IsButtonSelected(String("Tab")))
        delimiter = "\t";
    else if (dialog.IsButtonSelected(String("Comma")))
        delimiter = ",";
    else if (dialog.IsButtonSelected(String("Space")))
        delimiter = " ";
    else
        dialog.GetTextField(String("Other"), &delimiter);
    *wrapWidth_ = wrap;
    *delimiter_ = delimiter;
}

bool AExportCommand::AskOptions()
{
    auto* dialog = A_NEW AExportOptionsDialog;
    bool confirmed = false;
    try {
        dialog->Open();
        ShowOptions(*dialog);
        confirmed = dialog->RunModal() != 0;
        if (confirmed)
            ReadOptions(*dialog);
    } catch (...) {
        dialog->Close(false);
        throw;
    }
    dialog->Close(false);
    return confirmed;
}

void AExportCommand::Do()
{
    auto* compiled = A_NEW AExportTemplate(layer_->GetLayerInfo()->GetExportTemplate());
    // Null until NewFile returns, since both exits pass it to A_DELETE whichever step was reached.
    AFile* file = nullptr;
    try {
        if (!compiled->IsRunnable()) {
            // AskOptions is called before files_ is tested, so confirmed options are stored even
            // if no file is written afterwards.
            InfoAlert(String("Template syntax is incorrect and cannot be executed.\nPlease check it again!"));
        } else if (AskOptions() && files_ != nullptr) {
            file = files_->NewFile(GetNumber());
            if (file->ChooseNameForSave(String("Enter export file name:"), layer_->GetName() + ".exp"))
                compiled->Run(layer_, file->GetName(), *delimiter_, *wrapWidth_);
        }
    } catch (...) {
        A_DELETE(file);
        A_DELETE(compiled);
        throw;
    }
    A_DELETE(file);
    A_DELETE(compiled);
}
