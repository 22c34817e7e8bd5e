/*
 * Runs commands and keeps the latest undoable one in lastCommand. ExecuteCommand settles the kept
 * command, runs the new one, then keeps it or finishes it at once; DoCommand answers undo by
 * posting a toggle command. The kept command is deleted with the handler, unless ForgetLastCommand
 * has dropped it.
 */
#include "ACommandHandler.h"

#include "AApplication.h"
#include "ACommand.h"
#include "AMenuBarManager.h"
#include "AUndoRedoCommand.h"
#include "BreakState.h"
#include "CommandNumbers.h"
#include "ERR.h"
#include "YBlock.h"

ACommandHandler::~ACommandHandler()
{
    if (lastCommand) {
        ACommand* command = lastCommand;
        // Cleared before the delete, so nothing reached from the command's destructor finds a
        // dying object here.
        lastCommand = nullptr;
        A_DELETE(command);
    }
}

void ACommandHandler::UpdateUndoItem()
{
    if (!lastCommand || !lastCommand->CanUndo())
        return;
    if (AMenuBarManager* menus = AMenuBarManager::Current())
        menus->SetMenuItemEnabled(kCmdUndo, true);
    if (AApplication* application = AApplication::Current())
        application->SetUndoLabel(lastCommand->IsDone(), lastCommand->GetId(), lastCommand->GetName());
}

void ACommandHandler::ExecuteCommand(ACommand* command)
{
    if (!command)
        return;
    // A command that neither changes its target nor can be undone leaves the kept one available
    // for undo.
    if (command->ChangesTarget() || command->CanUndo())
        CommitLastCommand();
    AApplication* application = AApplication::Current();
    bool previous = false;
    // How far the command got, so that a failure neither finishes nor
    // deletes it twice.
    enum { kRunning, kKept, kFinishing, kSettled } state = kRunning;
    ERR_FRAME(frame, "ACommandHandler") {
        previous = SetBreakEnabled(true);
        if (application)
            application->UseWaitCursor();
        command->Do();
        command->SetDone(true);
        command->NotifyTarget();
        // Asked after Do because the answer can depend on it: AClearCommand is undoable only once
        // Do has taken a set.
        if (command->CanUndo()) {
            lastCommand = command;
            state = kKept;
            command->Attach();
        } else {
            state = kFinishing;
            command->Finish();
            state = kSettled;
            if (command->AutoDelete())
                A_DELETE(command);
        }
        state = kSettled;
        SetBreakEnabled(previous);
    }
    ERR_ON_FAILURE(frame) {
        SetBreakEnabled(previous);
        if (state != kSettled) {
            if (lastCommand == command)
                lastCommand = nullptr;
            // A failure in Attach arrives as kKept and still needs Finish; one inside Finish
            // arrives as kFinishing and must not enter it again.
            if (state != kFinishing)
                command->Finish();
            if (command->AutoDelete())
                A_DELETE(command);
        }
    }
}

void ACommandHandler::CommitLastCommand()
{
    ACommand* command = lastCommand;
    if (!command)
        return;
    // A command that is currently undone is finished without being committed.
    if (command->IsDone())
        command->Commit();
    command->Finish();
    if (command->AutoDelete()) {
        lastCommand = nullptr;
        A_DELETE(command);
    }
}

ACommand* ACommandHandler::GetLastCommand()
{
    return lastCommand;
}

void ACommandHandler::ForgetLastCommand()
{
    lastCommand = nullptr;
}

void ACommandHandler::DoCommand(int16_t number)
{
    if (number == kCmdUndo && lastCommand && lastCommand->GetCommandHandler() == this) {
        ACommand* toggle = A_NEW AUndoRedoCommand(kCmdUndo, this);
        if (!toggle)
            YBlockRaiseMemoryFailure();
        PostCommand(toggle);
        return;
    }
    AHandler::DoCommand(number);
}

void ACommandHandler::OfferMenuUpdate()
{
    UpdateMenus();
    // Comes after UpdateMenus, so an available undo has the last word on that item.
    UpdateUndoItem();
}
