/*
 * Exercises the life of a command in its handler: doing, keeping for undo, committing, finishing
 * and deleting. Probe commands write each stage to a shared log, and the tests compare that log
 * with the expected order. Undo takes a longer road, since the handler only posts a command to the
 * current application, which then has to be told to run it. Commands the handler has let go of
 * must be deleted by the test.
 */
#include "ACommandHandler.h"
#include "CommandNumbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "AApplication.h"
#include "AUndoRedoCommand.h"
#include "BreakState.h"
#include "CommandProbe.h"
#include "FailureProbe.h"

namespace {

// Records what a target hears.
class Listener : public AObject {
public:
    void Update(int32_t aspect, AObject*, intptr_t) override { aspects.push_back(aspect); }
    std::vector<int32_t> aspects;
};

class Target : public AObject {
public:
    // Registers the listener as a dependent, so that a change announced by the target reaches
    // Listener::Update.
    explicit Target(Listener* l) { AddDependent(l); }
};

class CommandHandling : public ::testing::Test {
protected:
    // The undo command is posted to the current application, so the fixture's own one must be
    // installed before a test runs. TearDown removes it before the member is destroyed, so that no
    // pointer to it stays behind.
    void SetUp() override { AApplication::SetCurrent(&application); }
    void TearDown() override { AApplication::SetCurrent(nullptr); }

    // Each probe gets command number 7, which is the aspect a target later hears. Without a
    // handler argument the command belongs to the fixture's handler.
    ProbeCommand* Make(const std::string& name, bool undoable, bool changes, AObject* target = nullptr,
                       ACommandHandler* on = nullptr)
    {
        return A_NEW ProbeCommand(&log, name, 7, on ? on : &handler, undoable, changes, target);
    }
    // Runs every posted command, as the main loop does.
    void RunPosted()
    {
        // The count is read again on each turn, so commands posted by a running command are run
        // too.
        while (application.PendingCommands() > 0)
            application.RunNextPostedCommand();
    }

    CommandLog log; // outlives the handlers, whose kept commands log their deletion
    AApplication application;
    ACommandHandler handler;
};

TEST_F(CommandHandling, UndoableCommandIsKeptAndCommittedByTheNextOne)
{
    ProbeCommand* first = Make("a", true, true);
    handler.ExecuteCommand(first);
    EXPECT_EQ(handler.GetLastCommand(), first);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(log.Has("a.Finish"));

    ProbeCommand* second = Make("b", true, true);
    handler.ExecuteCommand(second);
    // The kept command is committed, finished and deleted before the new one is done, so the two
    // never overlap.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Do", "a.Commit", "a.Finish", "a.deleted", "b.Do"}));
    EXPECT_EQ(handler.GetLastCommand(), second);
}

TEST_F(CommandHandling, CommitRulesDependOnTheIncomingCommand)
{
    struct Case {
        bool undoable, changes;
        bool commitsPrevious;
    };
    // Either flag alone is enough to commit the kept command. Only a command that is neither
    // undoable nor changes anything leaves it in place, so it can still be undone afterwards.
    for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        // Clears what the previous case logged, including the deletion of a command its handler
        // still kept when it went out of scope.
        log.lines.clear();
        ACommandHandler h;
        ProbeCommand* kept = Make("kept", true, true, nullptr, &h);
        h.ExecuteCommand(kept);
        h.ExecuteCommand(Make("next", c.undoable, c.changes, nullptr, &h));
        EXPECT_EQ(log.Has("kept.Commit"), c.commitsPrevious) << c.undoable << c.changes;
        if (!c.commitsPrevious) {
            EXPECT_EQ(h.GetLastCommand(), kept);
            // The plain command was finished and deleted at once.
            EXPECT_TRUE(log.Has("next.Finish") && log.Has("next.deleted"));
        }
    }
}

TEST_F(CommandHandling, UndoTogglePerformsUndoRedoUndoAndRelabels)
{
    ProbeCommand* command = Make("Move", true, true);
    handler.ExecuteCommand(command);
    handler.UpdateUndoItem();
    EXPECT_EQ(application.GetUndoLabel(), "Undo Move");

    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        handler.DoCommand(kCmdUndo);
        // Choosing undo only posts a command. Nothing is undone until RunPosted, so the label is
        // refreshed after that.
        ASSERT_EQ(application.PendingCommands(), 1);
        RunPosted();
        handler.UpdateUndoItem();
        labels.push_back(application.GetUndoLabel().CStr());
    }
    EXPECT_EQ(log.Count("Move.Undo"), 2);
    EXPECT_EQ(log.Count("Move.Redo"), 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"Redo Move", "Undo Move", "Redo Move"}));
    // The toggle neither commits nor replaces the kept command.
    EXPECT_EQ(handler.GetLastCommand(), command);
    EXPECT_FALSE(log.Has("Move.Commit"));
}

TEST_F(CommandHandling, UndoIsIgnoredWithoutAnOwnLastCommand)
{
    handler.DoCommand(kCmdUndo);
    EXPECT_EQ(application.PendingCommands(), 0);

    // Kept by this handler but executed for another one.
    ACommandHandler other;
    // The command names the other handler as its own but is executed by this one, which keeps it
    // all the same. Undo is then refused because the two do not match.
    ProbeCommand* foreign = Make("f", true, true, nullptr, &other);
    handler.ExecuteCommand(foreign);
    ASSERT_EQ(handler.GetLastCommand(), foreign);
    handler.DoCommand(kCmdUndo);
    EXPECT_EQ(application.PendingCommands(), 0);
    // Forgetting drops the pointer without deleting the command, so the test deletes it. The order
    // matters, as the handler must not be left holding a deleted command.
    handler.ForgetLastCommand();
    A_DELETE(foreign);
}

TEST_F(CommandHandling, FailingCommandIsFinishedDeletedAndNotKept)
{
    handler.ExecuteCommand(Make("old", true, true));
    ProbeCommand* failing = Make("bad", true, true);
    failing->failInDo = true;
    // Puts the setting into a known state and remembers the old one, so the check after the
    // failure can tell that it was restored.
    bool previousBreak = SetBreakEnabled(false);
    EXPECT_TRUE(FailsInFrame([&] { handler.ExecuteCommand(failing); }));
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
    // The old command is committed before the new one is tried, so a failure does not bring it
    // back and there is nothing left to undo.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"old.Do", "old.Commit", "old.Finish", "old.deleted", "bad.Do",
                                                   "bad.Finish", "bad.deleted"}));
    EXPECT_FALSE(IsBreakEnabled()) << "the break setting is restored";
    EXPECT_EQ(APendingError::ErrorNumber(), 42) << "the record stays as the raiser filled it";
    // The handler leaves the record filled, so it is cleared here to keep it out of later tests.
    APendingError::Clear();
    SetBreakEnabled(previousBreak);
}

TEST_F(CommandHandling, TargetHearsTheNumberOnlyWhenTheCommandChangesIt)
{
    Listener listener;
    Target target(&listener);
    handler.ExecuteCommand(Make("quiet", false, false, &target));
    EXPECT_TRUE(listener.aspects.empty());
    handler.ExecuteCommand(Make("loud", false, true, &target));
    EXPECT_EQ(listener.aspects, (std::vector<int32_t>{7}));
    // Without a target nothing is announced, and nothing breaks.
    handler.ExecuteCommand(Make("none", false, true, nullptr));

    // This command was never executed, so it does not count as done and announces the undone
    // aspect in place of its number 7.
    ProbeCommand* undone = Make("undone", false, true, &target);
    listener.aspects.clear();
    undone->NotifyTarget();
    EXPECT_EQ(listener.aspects, (std::vector<int32_t>{ACommand::kUndoneAspect}));
    A_DELETE(undone);
}

TEST_F(CommandHandling, ClosingHandlerCommitsItsKeptCommand)
{
    auto* closing = new ACommandHandler;
    closing->ExecuteCommand(Make("kept", true, true, nullptr, closing));
    // Announcing aspect 11 on the handler commits and deletes the kept command, but the handler
    // itself lives on and is deleted by the test.
    closing->Changed(11, 0);
    EXPECT_TRUE(log.Has("kept.Commit"));
    EXPECT_TRUE(log.Has("kept.deleted"));
    EXPECT_EQ(closing->GetLastCommand(), nullptr);
    delete closing;
}

TEST_F(CommandHandling, CommandThatIsNotAutoDeleteStaysAfterCommit)
{
    ProbeCommand* sticky = Make("sticky", true, true);
    sticky->KeepAfterCommit();
    handler.ExecuteCommand(sticky);
    handler.CommitLastCommand();
    EXPECT_TRUE(log.Has("sticky.Commit"));
    EXPECT_FALSE(log.Has("sticky.deleted"));
    // Commit leaves such a command in the handler, so it has to be forgotten before the test
    // deletes it.
    EXPECT_EQ(handler.GetLastCommand(), sticky);
    handler.ForgetLastCommand();
    A_DELETE(sticky);
}

TEST_F(CommandHandling, BreakRequestIsSeenOnlyWhileACommandRuns)
{
    // The rest of the test relies on breaks being disabled at the start, as they are outside a
    // command.
    ASSERT_FALSE(IsBreakEnabled());
    PostBreakRequest();
    EXPECT_FALSE(IsBreakRequested()) << "Ctrl-C outside a command is ignored";

    bool seenInside = false;
    ProbeCommand* longRunning = Make("long", false, false);
    longRunning->onDo = [&] {
        PostBreakRequest();
        seenInside = IsBreakRequested();
    };
    handler.ExecuteCommand(longRunning);
    EXPECT_TRUE(seenInside);
    EXPECT_FALSE(IsBreakRequested()) << "restoring the disabled setting drops the request";

    // Enabling keeps a pending request; disabling drops it.
    SetBreakEnabled(true);
    PostBreakRequest();
    // SetBreakEnabled returns the previous setting, which is already true here.
    EXPECT_TRUE(SetBreakEnabled(true));
    EXPECT_TRUE(IsBreakRequested());
    SetBreakEnabled(false);
    EXPECT_FALSE(IsBreakRequested());
}

} // namespace
