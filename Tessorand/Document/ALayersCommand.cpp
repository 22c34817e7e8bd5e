/*
 * Runs the layers dialog modally on the document's layer manager, closes it on success and on
 * failure alike, and then drops its document pointer, so one command object serves for one run.
 */
#include "ALayersCommand.h"

#include "ALayersDialog.h"
#include "AMeshDocument.h"
#include "ERR.h"

ALayersCommand::ALayersCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void ALayersCommand::Do()
{
    auto* dialog = A_NEW ALayersDialog(document_->GetLayerManager(), 0, String("LayersMod"), String("LayersDialogBox"));
    ERR_FRAME(frame, "ALayersCommand") {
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
