/*
 * Toggles the handler's last command: a done one is undone, an undone one redone, and the done
 * flag flips after that call.
 */
#include "AUndoRedoCommand.h"

#include "ACommandHandler.h"

AUndoRedoCommand::AUndoRedoCommand(int16_t number, ACommandHandler* handler)
{
    Setup(number, handler, false, false, nullptr);
}

void AUndoRedoCommand::Do()
{
    ACommandHandler* handler = GetCommandHandler();
    ACommand* last = handler ? handler->GetLastCommand() : nullptr;
    if (!last)
        return;
    if (last->IsDone())
        last->Undo();
    else
        last->Redo();
    last->SetDone(!last->IsDone());
}
