#pragma once
// An undoable command. It is posted, executed once by its command handler
// (Do, then the done flag is set and the target announces the change), and
// then either kept as the handler's last command (one level of undo) or
// finished and deleted. A kept command alternates between Undo and Redo.

#include <cstdint>

#include "ACommandMessage.h"
#include "String.h"

class ACommandHandler;

class ACommand : public ACommandMessage {
public:
    // The aspect a target announces for a command that is not done.
    static constexpr int32_t kUndoneAspect = 100;

    ACommand() = default;
    ~ACommand() override = default;

    // A null handler means the current application. Every subclass
    // constructor calls it.
    virtual void Setup(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget, AObject* target);
    virtual void Commit();
    virtual void Do();
    virtual void Redo();
    virtual void Undo();
    // Lets the target announce the command number (done) or kUndoneAspect;
    // answers 0.
    virtual int32_t NotifyTarget();
    // An undoable command becomes a dependent of its handler; answers CanUndo.
    virtual bool Attach();
    virtual bool IsAutoDelete();
    virtual intptr_t GetExtraWord();
    virtual void Finish();
    virtual bool CanUndo();
    virtual bool GetFirstFlag();
    virtual bool GetSecondFlag();
    virtual bool ChangesTarget();
    virtual ACommandHandler* GetCommandHandler();
    virtual String GetName();
    virtual int16_t GetId();

    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    void Dispatch() override;
    bool AutoDelete() override;

    bool IsDone() const { return done != 0; }
    void SetDone(bool on) { done = on ? 1 : 0; }
    AObject* GetTarget() const { return target; }

protected:
    void SetUndoable(bool on) { undoable = on ? 1 : 0; }
    void SetChangesTarget(bool on) { changesTarget = on ? 1 : 0; }
    void SetAutoDelete(bool on) { autoDelete = on ? 1 : 0; }

private:
    int32_t done = 0;
    ACommandHandler* commandHandler = nullptr;
    AObject* target = nullptr;
    int32_t undoable = 1;
    int32_t changesTarget = 1;
    int32_t autoDelete = 1;
    int32_t firstFlag = 1;
    int32_t secondFlag = 0;
    intptr_t extraWord = 0;
};
