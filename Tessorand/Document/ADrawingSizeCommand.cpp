/*
 * Lets the user edit the size and origin of the drawing in a modal dialog and fits the view once a
 * new rectangle is accepted. The dialog is shown again after each rejected entry, until the scale
 * manager takes the values or the user cancels. Do owns the opening and closing of the dialog,
 * while RunUntilAccepted holds the loop and the checks.
 */
#include "ADrawingSizeCommand.h"

#include "ADialogBox.h"
#include "AMeshDocument.h"
#include "AScaleManager.h"
#include "Alerts.h"
#include "ERR.h"
#include "FitDocumentView.h"
#include "FormatRealRoundTrip.h"

namespace {

constexpr int kReadingsNeeded = 4;

} // namespace

ADrawingSizeCommand::ADrawingSizeCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void ADrawingSizeCommand::Do()
{
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("TessorandMod"), String("dDrawingSizeDialogBox"));
    bool accepted = false;
    ERR_FRAME(frame, "ADrawingSizeCommand") {
        dialog->Open();
        accepted = RunUntilAccepted(*dialog);
    }
    ERR_ON_FAILURE(frame) {
        // The dialog is closed on the failure path as well, so it does not stay open behind a
        // failed command.
        dialog->Close(false);
        document_ = nullptr;
    }
    dialog->Close(false);
    if (accepted) {
        FitDocumentView(*document_);
    }
}

bool ADrawingSizeCommand::RunUntilAccepted(ADialogBox& dialog)
{
    AScaleManager* scale = document_->GetScaleManager();
    for (;;) {
        // The rectangle is fetched anew in each round, so after a rejected entry the fields show
        // the values in force, not what was typed.
        const ARect current = scale->GetDrawingRect();
        // Written so that they read back as the same numbers.
        dialog.SetTextField(String("Horizontal"), FormatRealRoundTrip(current.size.x));
        dialog.SetTextField(String("Vertical"), FormatRealRoundTrip(current.size.y));
        dialog.SetTextField(String("HOrigin"), FormatRealRoundTrip(current.origin.x));
        dialog.SetTextField(String("VOrigin"), FormatRealRoundTrip(current.origin.y));
        if (!dialog.RunModal()) {
            return false;
        }
        ARect entered;
        int readings = 0;
        // All four fields are read before the count is tested. One unreadable field leaves
        // readings at 3, and entered is then not used.
        readings += dialog.GetTextFieldReal(String("Horizontal"), &entered.size.x) ? 1 : 0;
        readings += dialog.GetTextFieldReal(String("Vertical"), &entered.size.y) ? 1 : 0;
        // Only finite origins count as readings.
        readings += dialog.GetTextFieldReal(String("HOrigin"), &entered.origin.x) ? 1 : 0;
        readings += dialog.GetTextFieldReal(String("VOrigin"), &entered.origin.y) ? 1 : 0;
        if (readings < kReadingsNeeded) {
            InfoAlert(String("Please type a valid number"));
        } else if (!(entered.size.x > 0) || !(entered.size.y > 0)) {
            // The tests are written as "not greater than zero", so a NaN size is refused along
            // with zero and negative ones.
            InfoAlert(String("Please type a positive number"));
        } else if (scale->SetDrawingRect(entered)) {
            return true;
        } else {
            InfoAlert(String("Sorry, the requested document size is too large...\n"
                             "Try reducing the scale in Scale & Units dialog box."));
        }
    }
}
