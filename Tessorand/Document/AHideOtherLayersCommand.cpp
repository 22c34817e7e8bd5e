/*
 * Runs as a posted command that has the document's layer manager hide the layers other than the
 * current one.
 */
#include "AHideOtherLayersCommand.h"

#include "ALayerManager.h"
#include "AMeshDocument.h"

AHideOtherLayersCommand::AHideOtherLayersCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void AHideOtherLayersCommand::Do()
{
    document_->GetLayerManager()->HideOtherLayers();
}
