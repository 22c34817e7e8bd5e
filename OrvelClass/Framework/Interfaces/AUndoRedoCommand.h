#pragma once
// The undo toggle (command 100): undoes the handler's last command when it is
// done and redoes it when it is undone. It is not undoable itself, so it is
// deleted after it runs and the last command stays in place.

#include "ACommand.h"

class AUndoRedoCommand : public ACommand {
public:
    AUndoRedoCommand(int16_t number, ACommandHandler* handler);
    void Do() override;
};
