/*
 * Makes a selection undoable by exchanging containers the holder creates. The one taken in the
 * constructor serves Undo and the one taken at the first Undo serves Redo, so the command must be
 * constructed before the selection changes. The layer's found flag is cleared by Do and Redo and
 * restored by Undo.
 */
#include "ASelectionCommand.h"

#include "AInteractionHandler.h"
#include "ALayerView.h"
#include "CommandNumbers.h"

ASelectionCommand::ASelectionCommand(ALayerView* layer, AInteractionHandler* holder) : layer(layer), holder(holder)
{
    if (holder)
        before = holder->CreateTransferContainer(layer);
    ACommandHandler* owner = layer ? layer->GetOwner() : nullptr;
    Setup(kCmdSelection, owner, false, false, owner);
}

ASelectionCommand::~ASelectionCommand()
{
    // Both pointers may name one container, which must be deleted only once.
    if (after && after != before)
        A_DELETE(after);
    if (before)
        A_DELETE(before);
}

void ASelectionCommand::AnnounceSelection()
{
    if (ACommandHandler* owner = layer ? layer->GetOwner() : nullptr)
        owner->Changed(15, 0);
}

void ASelectionCommand::Do()
{
    if (!layer)
        return;
    foundFlag = layer->GetFoundFlag();
    layer->SetFoundFlag(0);
    AnnounceSelection();
}

void ASelectionCommand::Undo()
{
    if (!layer || !holder)
        return;
    // Taken before the selection is put back, and kept for later rounds of Undo and Redo.
    if (!after)
        after = holder->CreateTransferContainer(layer);
    holder->RemoveTransferred(layer, before);
    layer->SetFoundFlag(foundFlag);
}

void ASelectionCommand::Redo()
{
    if (!layer || !holder)
        return;
    holder->RemoveTransferred(layer, after);
    layer->SetFoundFlag(0);
    AnnounceSelection();
}

String ASelectionCommand::GetName()
{
    return String("Selection");
}

ALayerView* ASelectionCommand::GetLayer()
{
    return layer;
}

AInteractionHandler* ASelectionCommand::GetSelectionHolder()
{
    return holder;
}
