/*
 * Each override appends the command's name and a suffix such as ".Do" to a CommandLog that several
 * commands can share, so a test can check what was called and in what order. The log is borrowed
 * and written to even from the destructor, so it has to outlive the commands that point to it.
 */
#pragma once
// A command that logs what the framework does with it.

#include <functional>
#include <string>
#include <vector>

#include "ACommand.h"
#include "APendingError.h"

struct CommandLog {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    bool Has(const std::string& line) const
    {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }
    // Each comparison adds 0 or 1, so a line logged twice gives 2 where Has just gives true.
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line;
        return n;
    }
};

class ProbeCommand : public ACommand {
public:
    ProbeCommand(CommandLog* log, std::string name, int16_t number, ACommandHandler* handler, bool undoable,
                 bool changesTarget, AObject* target = nullptr)
        : log(log), name(std::move(name))
    {
        // In this body the plain name is the parameter, already moved from; the text is in the
        // member.
        Setup(number, handler, undoable, changesTarget, target);
    }
    ~ProbeCommand() override { log->Add(name + ".deleted"); }
    void Do() override
    {
        log->Add(name + ".Do");
        if (onDo)
            onDo();
        // Raised last, so the ".Do" line and the effects of onDo are in place when the command
        // fails.
        if (failInDo)
            APendingError::Raise(APendingError::kError, 42, 0);
    }
    void Undo() override { log->Add(name + ".Undo"); }
    void Redo() override { log->Add(name + ".Redo"); }
    void Commit() override { log->Add(name + ".Commit"); }
    void Finish() override { log->Add(name + ".Finish"); }
    String GetName() override { return String(name.c_str()); }
    void KeepAfterCommit() { SetAutoDelete(false); }

    CommandLog* log;
    std::string name;
    bool failInDo = false;
    std::function<void()> onDo;
};
