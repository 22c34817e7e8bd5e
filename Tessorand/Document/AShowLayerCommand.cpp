/*
 * Carries a layer and a show value from construction to Do, where the layer manager applies them.
 */
#include "AShowLayerCommand.h"

#include "ALayerManager.h"
#include "AMeshDocument.h"

AShowLayerCommand::AShowLayerCommand(int16_t number, AMeshDocument* document, int32_t show, ALayer* layer)
    : document_(document), show_(show), layer_(layer)
{
    Setup(number, document, false, true, document);
}

void AShowLayerCommand::Do()
{
    document_->GetLayerManager()->SetLayerVisible(layer_, show_);
}
