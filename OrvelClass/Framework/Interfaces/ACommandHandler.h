#pragma once
// A handler that executes undoable commands: Do runs inside an error frame
// with breaking enabled, the last undoable command is kept (one level of
// undo) and committed when the next command arrives, and command 100 (Undo)
// becomes the undo toggle.

#include <cstdint>

#include "AHandler.h"

class ACommand;

class ACommandHandler : public AHandler {
public:
    ACommandHandler() = default;
    ~ACommandHandler() override;

    virtual void UpdateUndoItem();
    virtual ACommandHandler* GetThisHandler() { return this; }
    virtual void ExecuteCommand(ACommand* command);
    virtual void CommitLastCommand();
    virtual ACommand* GetLastCommand();
    // Clears the field without deleting the command.
    virtual void ForgetLastCommand();

    void DoCommand(int16_t number) override;
    void OfferMenuUpdate() override;

private:
    ACommand* lastCommand = nullptr;
};
