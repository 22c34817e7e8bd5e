/*
 * Gives commands their default behaviour: Setup binds one to a handler and a target, and Dispatch
 * passes it to that handler, which runs it and decides whether to keep it for undo. Subclasses
 * override the empty steps. Dispatch without a handler runs nothing and just marks the menus
 * dirty, so Setup comes first.
 */
#include "ACommand.h"

#include "AApplication.h"
#include "ACommandHandler.h"
#include "AMenuBarManager.h"

void ACommand::Setup(int16_t number, ACommandHandler* handler, bool undo, bool changes, AObject* newTarget)
{
    // A command without a handler of its own goes to the application.
    if (!handler)
        handler = AApplication::Current();
    Set(number, 0, handler);
    commandHandler = handler;
    target = newTarget;
    undoable = undo ? 1 : 0;
    changesTarget = changes ? 1 : 0;
}

void ACommand::Commit() {}

void ACommand::Do() {}

void ACommand::Redo()
{
    Do();
}

void ACommand::Undo() {}

int32_t ACommand::NotifyTarget()
{
    if (!ChangesTarget())
        return 0;
    // The done flag picks the aspect, so it must be set before this call: the command's id after
    // doing, kUndoneAspect after undoing.
    if (target)
        target->Changed(done ? GetId() : kUndoneAspect, reinterpret_cast<intptr_t>(this));
    return 0;
}

bool ACommand::Attach()
{
    bool undo = CanUndo();
    // Being a dependent of the handler is how Update hears that it is closing.
    if (undo && commandHandler)
        commandHandler->AddDependent(this);
    return undo;
}

bool ACommand::IsAutoDelete()
{
    return autoDelete != 0;
}

intptr_t ACommand::GetExtraWord()
{
    return extraWord;
}

void ACommand::Finish() {}

bool ACommand::CanUndo()
{
    return undoable != 0;
}

bool ACommand::GetFirstFlag()
{
    return firstFlag != 0;
}

bool ACommand::GetSecondFlag()
{
    return secondFlag != 0;
}

bool ACommand::ChangesTarget()
{
    return changesTarget != 0;
}

ACommandHandler* ACommand::GetCommandHandler()
{
    return commandHandler;
}

String ACommand::GetName()
{
    return String();
}

int16_t ACommand::GetId()
{
    return GetNumber();
}

void ACommand::Update(int32_t aspect, AObject* sender, intptr_t)
{
    // A closing handler commits the command it keeps before it goes away.
    if (aspect == 11 && commandHandler && sender == commandHandler)
        commandHandler->CommitLastCommand();
}

void ACommand::Dispatch()
{
    // The handler may delete this command; nothing of it is touched after.
    if (ACommandHandler* handler = GetCommandHandler())
        handler->ExecuteCommand(this);
    AMenuBarManager::MarkMenusDirty();
}

bool ACommand::AutoDelete()
{
    return autoDelete != 0;
}
