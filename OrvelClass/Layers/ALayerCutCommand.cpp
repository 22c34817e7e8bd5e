/*
 * Puts the layer's clipboard text on the clipboard, then cuts the selection through the top owner,
 * keeping the container that Undo restores from. Redo repeats only the cut and leaves the
 * clipboard alone.
 */
#include "ALayerCutCommand.h"

#include "ALayer.h"
#include "CommandNumbers.h"
#include "EVENT.h"

ALayerCutCommand::ALayerCutCommand(ALayer* layer) : layer_(layer), topOwner_(layer->GetTopOwner())
{
    Setup(kCmdCut, layer->GetOwner(), true, true, layer->GetOwner());
}

ALayerCutCommand::~ALayerCutCommand()
{
    A_DELETE(container_);
}

void ALayerCutCommand::Do()
{
    EVENT_SetClipboardStr(layer_->GetToolkitWidget(), layer_->MakeClipboardText().CStr());
    Redo();
}

void ALayerCutCommand::Undo()
{
    topOwner_->RestoreTaken(layer_, container_);
    topOwner_->TransferDone(layer_, container_, 1);
}

void ALayerCutCommand::Redo()
{
    // The container of an earlier cut goes back in, and the member takes whatever CutSelection
    // returns.
    container_ = topOwner_->CutSelection(layer_, container_);
    topOwner_->TransferDone(layer_, container_, 0);
}

String ALayerCutCommand::GetName()
{
    return String("Cut");
}
