/*
 * Puts the text from the layer's MakeClipboardText on the clipboard; the command itself stores
 * nothing for an undo.
 */
#include "ALayerCopyCommand.h"

#include "ALayer.h"
#include "CommandNumbers.h"
#include "EVENT.h"

ALayerCopyCommand::ALayerCopyCommand(ALayer* layer) : layer_(layer)
{
    Setup(kCmdCopy, layer->GetOwner(), false, false, layer->GetOwner());
}

void ALayerCopyCommand::Do()
{
    EVENT_SetClipboardStr(layer_->GetToolkitWidget(), layer_->MakeClipboardText().CStr());
}
