/*
 * Makes all of the document's layers visible by handing the request to its layer manager.
 */
#include "AShowAllLayersCommand.h"

#include "ALayerManager.h"
#include "AMeshDocument.h"

AShowAllLayersCommand::AShowAllLayersCommand(int16_t number, AMeshDocument* document) : document_(document)
{
    Setup(number, document, false, true, document);
}

void AShowAllLayersCommand::Do()
{
    document_->GetLayerManager()->ShowAllLayers();
}
