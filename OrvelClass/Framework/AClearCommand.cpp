#include "AClearCommand.h"

#include "AInteractionHandler.h"
#include "ALayerView.h"
#include "CommandNumbers.h"

AClearCommand::AClearCommand(ALayerView* layer) : layer(layer)
{
    // The layer class is an interaction handler beside its tree node.
    if (auto* handler = dynamic_cast<AInteractionHandler*>(layer))
        holder = handler->GetTopOwner();
    ACommandHandler* owner = layer ? layer->GetOwner() : nullptr;
    Setup(kCmdClear, owner, true, true, owner);
}

AClearCommand::~AClearCommand()
{
    if (taken)
        A_DELETE(taken);
}

void AClearCommand::Do()
{
    if (!holder)
        return;
    taken = holder->CutSelection(layer, nullptr);
    tookSet = taken != nullptr;
    holder->TransferDone(layer, taken, 0);
}

void AClearCommand::Undo()
{
    if (!holder)
        return;
    holder->RestoreTaken(layer, taken);
    holder->TransferDone(layer, taken, 1);
}

void AClearCommand::Redo()
{
    if (!holder)
        return;
    // A holder that took its container back on undo answers a new one here;
    // keeping it is what lets the next undo restore the objects again.
    if (AObject* again = holder->CutSelection(layer, taken))
        taken = again;
    holder->TransferDone(layer, taken, 0);
}

bool AClearCommand::CanUndo()
{
    // Asked at the undo menu too, after an undo in which a holder may have
    // taken its container back: what counts is that Do took a set.
    return tookSet;
}

String AClearCommand::GetName()
{
    return String("Clear");
}
