/*
 * Lets the user set the document's scale, units and axis orientation in a modal dialog, then
 * refits the view if the new scale was taken. Do marks the current orientation once and hands over
 * to RunUntilAccepted, which fills the other fields, runs the dialog and checks the entries. Only
 * a size refused by the scale manager brings the dialog back; a bad number or a cancel ends the
 * command with the scale unchanged.
 */
#include "AScaleUnitsCommand.h"

#include "ACBoxView.h"
#include "ADialogBox.h"
#include "AMeshDocument.h"
#include "AScaleManager.h"
#include "ATButton.h"
#include "Alerts.h"
#include "ERR.h"
#include "FitDocumentView.h"
#include "FormatRealRoundTrip.h"

namespace {

struct OrientationButton {
    const char* name;
    int32_t xCode;
    int32_t yCode;
};

// Ties each button to the pair of codes the scale manager uses; the same table serves to bind,
// mark and read the buttons.
const OrientationButton kOrientations[] = {
    {"UpNLeft*TButton", -2, 1},
    {"UpNRight*TButton", 2, 1},
    {"DownNLeft*TButton", -2, -1},
    {"DownNRight*TButton", 2, -1},
};

ACBoxView* Combo(ADialogBox& dialog, const char* name)
{
    return dynamic_cast<ACBoxView*>(dialog.FindWidget(String(name)));
}

// The scale dialog, whose four orientation buttons select one another away.
class AScaleUnitsDialog : public ADialogBox {
public:
    AScaleUnitsDialog() : ADialogBox(nullptr, 0, String("DialogMod"), String("dScaleNUnitsDialogBox"))
    {
        for (const OrientationButton& button : kOrientations) {
            BindWidgetToSelf(String(button.name), &AScaleUnitsDialog::OrientationChosen, 1);
        }
    }

    int32_t OrientationChosen(AOIWidget* sender, intptr_t)
    {
        // Sets all the buttons rather than toggling the sender, so pressing the selected one again
        // leaves it selected.
        for (const OrientationButton& button : kOrientations) {
            if (auto* widget = dynamic_cast<ATButton*>(FindWidget(String(button.name)))) {
                widget->SetSelected(widget == sender);
            }
        }
        return 1;
    }
};

void PutComboOn(ACBoxView* combo, int32_t index)
{
    // SelectCurrent acts on the entry GoIndex moved to, so it is skipped when the index could not
    // be reached.
    if (combo != nullptr && combo->GoIndex(index)) {
        combo->SelectCurrent();
    }
}

} // namespace

AScaleUnitsCommand::AScaleUnitsCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void AScaleUnitsCommand::Do()
{
    AScaleManager* scale = document_->GetScaleManager();
    auto* dialog = A_NEW AScaleUnitsDialog();
    bool accepted = false;
    ERR_FRAME(frame, "AScaleUnitsCommand") {
        dialog->Open();
        // Done once, outside the retry loop, so an orientation chosen before a refused size stays
        // chosen when the dialog returns.
        for (const OrientationButton& button : kOrientations) {
            if (button.xCode == scale->GetXOrientation() && button.yCode == scale->GetYOrientation()) {
                if (auto* widget = dynamic_cast<ATButton*>(dialog->FindWidget(String(button.name)))) {
                    widget->SetSelected(true);
                }
            }
        }
        accepted = RunUntilAccepted(*dialog, *scale);
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
        document_ = nullptr;
    }
    dialog->Close(false);
    // The view is refitted only after the dialog is closed, and before document_ is cleared, since
    // the call needs it.
    if (accepted) {
        FitDocumentView(*document_);
    }
    document_ = nullptr;
}

void AScaleUnitsCommand::ShowCurrent(ADialogBox& dialog, AScaleManager& scale)
{
    // Written so that they read back as the same numbers.
    dialog.SetTextField(String("ScreenUnitsCount"), FormatRealRoundTrip(scale.GetScreenCount()));
    dialog.SetTextField(String("RealUnitsCount"), FormatRealRoundTrip(scale.GetRealCount()));
    PutComboOn(Combo(dialog, "ScreenUnits*CBox"), scale.GetScreenUnitKind());
    PutComboOn(Combo(dialog, "RealUnits*CBox"), scale.GetRealUnitKind());
}

// The results start as the present orientation, so they are valid even if no button is found or
// selected. If several were selected, the first in table order would win.
void AScaleUnitsCommand::ChosenOrientation(ADialogBox& dialog, AScaleManager& scale, int32_t* xCode, int32_t* yCode)
{
    *xCode = scale.GetXOrientation();
    *yCode = scale.GetYOrientation();
    for (const OrientationButton& button : kOrientations) {
        auto* widget = dynamic_cast<ATButton*>(dialog.FindWidget(String(button.name)));
        if (widget != nullptr && widget->IsSelected()) {
            *xCode = button.xCode;
            *yCode = button.yCode;
            return;
        }
    }
}

// Returns true only once the scale manager has taken the new values; each false return comes
// before SetScaleAndUnits is called or without a confirmed answer.
bool AScaleUnitsCommand::RunUntilAccepted(ADialogBox& dialog, AScaleManager& scale)
{
    for (;;) {
        // Repeated on each pass, so after a refused size the counts and units show the scale in
        // force, not the refused entries.
        ShowCurrent(dialog, scale);
        const bool confirmed = dialog.RunModal() != 0;
        double screenCount = 0.0;
        double realCount = 0.0;
        int readings = 0;
        readings += dialog.GetTextFieldReal(String("ScreenUnitsCount"), &screenCount) ? 1 : 0;
        readings += dialog.GetTextFieldReal(String("RealUnitsCount"), &realCount) ? 1 : 0;
        // The entries are checked before the answer is looked at.
        if (readings <= 1) {
            InfoAlert(String("Please type a valid number"));
            return false;
        }
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // numbers.
        if (!(screenCount > 0) || !(realCount > 0)) {
            InfoAlert(String("Please type a positive number"));
            return false;
        }
        if (!confirmed) {
            return false;
        }
        ACBoxView* screenKinds = Combo(dialog, "ScreenUnits*CBox");
        ACBoxView* realKinds = Combo(dialog, "RealUnits*CBox");
        // A missing combo box keeps the unit kind already in use.
        const int32_t screenKind = screenKinds ? screenKinds->GetChosenIndex() : scale.GetScreenUnitKind();
        const int32_t realKind = realKinds ? realKinds->GetChosenIndex() : scale.GetRealUnitKind();
        int32_t xCode = 0;
        int32_t yCode = 0;
        ChosenOrientation(dialog, scale, &xCode, &yCode);
        // A false result means the values were refused, and the loop offers the dialog again.
        if (scale.SetScaleAndUnits(xCode, yCode, screenKind, realKind, screenCount, realCount)) {
            return true;
        }
        InfoAlert(String("Sorry, the requested document size is too large...\n"
                         "(Try reducing the ratio of screen units to real world units)"));
    }
}
