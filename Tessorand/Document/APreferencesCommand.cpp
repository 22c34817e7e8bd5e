/*
 * Runs the preferences dialog modally on the document and closes it whether or not an error is
 * raised; document_ is then cleared, so one command object serves one Do.
 */
#include "APreferencesCommand.h"

#include "AMeshDocument.h"
#include "APrefsDialog.h"
#include "ERR.h"

APreferencesCommand::APreferencesCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void APreferencesCommand::Do()
{
    // Created outside the error frame, so that the failure branch has a dialog to close.
    auto* dialog = A_NEW APrefsDialog(document_, 0, String("PreferencesMod"), String("PreferencesDialogBox"));
    ERR_FRAME(frame, "APreferencesCommand") {
        dialog->Open();
        dialog->RunModal();
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
        document_ = nullptr;
    }
    dialog->Close(false);
    document_ = nullptr;
}
