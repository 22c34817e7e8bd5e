// The mouse-tracking loop on the headless back end: the order of Start, Step
// and FinishTracking in both modes, the button flags the trackers see, and
// that every tracker is deleted exactly once, after failures too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ACommandHandler.h"
#include "APendingError.h"
#include "ATrackable.h"
#include "ATrackingLoop.h"
#include "Driver.h"
#include "ERR.h"
#include "EVENT.h"
#include "FailureProbe.h"
#include "RLIB.h"
#include "WIN.h"

namespace {

using Log = std::vector<std::string>;

// A command that performs the edit.
class EditCommand : public ACommand {
public:
    EditCommand(Log* log, std::string name) : log(log), name(std::move(name))
    {
        Setup(8, nullptr, false, false, nullptr);
    }
    // Writes to the log even while dying, so the log must outlive the command.
    ~EditCommand() override { log->push_back(name + " deleted"); }

    Log* log;
    std::string name;
};

// A tracker whose answers the test sets; it logs every call of the loop and
// its own deletion, so a second deletion shows up under the sanitizers and
// a missing one in the log.
class ScriptTracker : public ATrackable {
public:
    // By default the tracker is two-phase and has no handler, and Start, Step and FinishTracking
    // answer the tracker itself until the test sets an answer field.
    ScriptTracker(Log* log, std::string name, int32_t onePhase = 0, ACommandHandler* handler = nullptr)
        : log(log), name(std::move(name)), onePhase(onePhase)
    {
        Setup(7, handler, false, false, nullptr);
    }
    ~ScriptTracker() override { log->push_back(name + " deleted"); }

    RES_Obj GetTrackingWidget() override { return widget; }
    // Logs before it can fail, so the call is on record even when it raises. A startAnswer wins
    // over startNull.
    ATrackable* Start(const AScreenPoint& point, const AScreenPoint16& hysteresis) override
    {
        log->push_back(name + " start " + std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                       std::to_string(hysteresis.x) + "," + std::to_string(hysteresis.y));
        if (failStart)
            APendingError::Raise(APendingError::kError, 1, 0);
        return startAnswer ? startAnswer : (startNull ? nullptr : this);
    }
    // Unless the test sets done, tracking ends once the button is up. The loop asks this before it
    // steps, so the report that ends tracking leaves no step line.
    bool IsTrackingDone() override { return done ? done(this) : ATrackingLoop::IsButtonUp() != 0; }
    int32_t IsOnePhase() override { return onePhase; }
    // The count rises before the comparison, so steps are numbered from 1 and a failAtStep of 0
    // never fires.
    ATrackable* Step() override
    {
        ++steps;
        log->push_back(name + " step up=" + std::to_string(ATrackingLoop::IsButtonUp()) +
                       " changed=" + std::to_string(ATrackingLoop::ButtonStateChanged()) +
                       " type=" + std::to_string(EVENT_GetCurEventType()));
        if (steps == failAtStep)
            APendingError::Raise(APendingError::kError, 2, 0);
        return stepAnswer ? stepAnswer(steps) : this;
    }
    // Logs "finish", while Finish logs "finished": in the expected logs the second line appears
    // only after a failure. Here finishNull wins over finishAnswer.
    ACommand* FinishTracking() override
    {
        log->push_back(name + " finish");
        if (failFinish)
            APendingError::Raise(APendingError::kError, 3, 0);
        return finishNull ? nullptr : (finishAnswer ? finishAnswer : this);
    }
    void Finish() override { log->push_back(name + " finished"); }
    void MakeUndoable() { SetUndoable(true); }

    Log* log;
    std::string name;
    int32_t onePhase;
    RES_Obj widget = nullptr;
    int steps = 0;
    ATrackable* startAnswer = nullptr;
    bool startNull = false;
    std::function<ATrackable*(int)> stepAnswer;
    std::function<bool(ScriptTracker*)> done;
    ACommand* finishAnswer = nullptr;
    bool finishNull = false;
    bool failStart = false;
    int failAtStep = 0;
    bool failFinish = false;
};

class TrackingLoop : public ::testing::Test {
protected:
    // Running until idle uses up the reports that showing the window causes, so they cannot turn
    // up as steps.
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        window = WIN_Load("TessorandMod", "MainWin");
        WIN_Init(window);
        WIN_Show(window);
        driver.RunUntilIdle();
    }
    void TearDown() override { RLIB_UnloadAll(); }

    // The caller owns the tracker until Track gets it. After that the loop deletes it, unless it
    // is the answer, which the test must delete.
    ScriptTracker* Make(const std::string& name, int32_t onePhase = 0, ACommandHandler* handler = nullptr)
    {
        auto* tracker = A_NEW ScriptTracker(&log, name, onePhase, handler);
        tracker->widget = window;
        return tracker;
    }
    // The press is processed first, as when a tool posts the tracker in
    // its press handler.
    void Press(int16_t x, int16_t y)
    {
        // The single step takes the press out of the queue and leaves the button held, so tracking
        // begins in the down phase.
        driver.MouseDown(x, y);
        driver.Step();
    }
    // The point and hysteresis are fixed, hence "start 10,20 3,4" in the logs.
    ACommand* Track(ATrackable* tracker) { return ATrackingLoop::TrackMouse({10, 20}, {3, 4}, tracker); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    Driver driver;
    RES_Obj window = nullptr;
    Log log;
};

// The three reports before the release each give a step; changed is 1 only in the first, because
// the previous state starts as up. The release gives no step but ends the down phase, and the
// motion to 15,25 then finds the button up and leads to FinishTracking.
TEST_F(TrackingLoop, TwoPhaseStepsWhileHeldAndStopsAtTheFirstReportAfterTheRelease)
{
    ScriptTracker* tracker = Make("A");
    Press(10, 20);
    driver.MouseMove(12, 22);
    driver.Key(EVENT_KEY_NONE, 'x'); // keeps the two motions apart
    driver.MouseMove(14, 24);
    driver.MouseUp(14, 24);
    driver.MouseMove(15, 25);        // first report of the up phase
    driver.Key(EVENT_KEY_NONE, 'z'); // left for the program

    EXPECT_EQ(Track(tracker), tracker);
    Log expected{"A start 10,20 3,4", "A step up=0 changed=1 type=" + std::to_string(EVENT_TYPE_MOTION),
                 "A step up=0 changed=0 type=" + std::to_string(EVENT_TYPE_KEY_DOWN),
                 "A step up=0 changed=0 type=" + std::to_string(EVENT_TYPE_MOTION), "A finish"};
    EXPECT_EQ(log, expected);
    // The 'z' key must still be queued: the loop takes no report beyond the one that ends it.
    EXPECT_TRUE(EVENT_IsPending());
    A_DELETE(tracker);
}

// With no press before it, tracking is done right after Start, so the loop finishes without
// waiting for a report.
TEST_F(TrackingLoop, WithoutAButtonHeldTheTrackerIsFinishedAtOnce)
{
    ScriptTracker* tracker = Make("A");
    driver.MouseMove(5, 5);
    EXPECT_EQ(Track(tracker), tracker);
    EXPECT_EQ(log, (Log{"A start 10,20 3,4", "A finish"}));
    EXPECT_TRUE(EVENT_IsPending()) << "no report was taken";
    A_DELETE(tracker);
}

// Who is deleted when Start, Step or FinishTracking answer something else.
TEST_F(TrackingLoop, EveryTrackerThatWasNotItsOwnAnswerIsDeletedOnce)
{
    struct Case {
        const char* what;
        std::function<void(ScriptTracker* a, ScriptTracker* b, EditCommand* edit)> arrange;
        Log expected;
        const char* answer; // "A", "B", "edit" or "none"
    };
    // The input is the same for each case: a move with the button held, the release, and another
    // move. That allows one step, with type=7. A tracker that takes over gets no Start call, and
    // the one it replaces is deleted before the new one is used.
    const std::vector<Case> cases = {
        {"Start hands over",
         [](ScriptTracker* a, ScriptTracker* b, EditCommand*) { a->startAnswer = b; },
         {"A start 10,20 3,4", "A deleted", "B step up=0 changed=1 type=7", "B finish"},
         "B"},
        {"a step hands over",
         [](ScriptTracker* a, ScriptTracker* b, EditCommand*) {
             // This is the only step of the down phase, so B is left with nothing but its finish.
             a->stepAnswer = [b](int) -> ATrackable* { return b; };
         },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A deleted", "B finish"},
         "B"},
        {"a step answers none",
         [](ScriptTracker* a, ScriptTracker*, EditCommand*) {
             // A null answer leaves no tracker to finish, so no finish line follows the deletion.
             a->stepAnswer = [](int) -> ATrackable* { return nullptr; };
         },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A deleted"},
         "none"},
        {"Start answers none",
         [](ScriptTracker* a, ScriptTracker*, EditCommand*) { a->startNull = true; },
         {"A start 10,20 3,4", "A deleted"},
         "none"},
        {"the finish answers another command",
         [](ScriptTracker* a, ScriptTracker*, EditCommand* edit) { a->finishAnswer = edit; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A finish", "A deleted"},
         "edit"},
        {"the finish answers none",
         [](ScriptTracker* a, ScriptTracker*, EditCommand*) { a->finishNull = true; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A finish", "A deleted"},
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        ScriptTracker* a = Make("A");
        ScriptTracker* b = Make("B");
        auto* edit = A_NEW EditCommand(&log, "edit");
        c.arrange(a, b, edit);
        Press(10, 20);
        driver.MouseMove(12, 22);
        driver.MouseUp(12, 22);
        driver.MouseMove(13, 23);

        ACommand* answer = Track(a);
        EXPECT_EQ(log, c.expected);
        // Only addresses are compared, since A may already be deleted here. A "?" marks a command
        // that is none of the three.
        std::string answered = answer == a ? "A" : answer == b ? "B" : answer == edit ? "edit" : answer ? "?" : "none";
        EXPECT_EQ(answered, c.answer);

        // In these cases B is either the answer or never entered the loop, so the test has to
        // delete it. The guard avoids a second deletion if the loop did it, which the log
        // comparison would report.
        if (Count("B deleted") == 0)
            A_DELETE(b);
        A_DELETE(edit);
        // Counted before the test deletes an answered A, hence 0 in that case.
        EXPECT_EQ(Count("A deleted"), answer == a ? 0 : 1);
        EXPECT_EQ(Count("B deleted"), 1);
        if (answer == a)
            A_DELETE(a);
        // Reports left over from a case that stops early would otherwise reach the next one.
        EVENT_ClearQueue();
    }
}

// A polyline-like tracker: one phase, ended by the release of a later click, reading
// presses, releases and keys as reports with the button flags it needs.
TEST_F(TrackingLoop, OnePhaseReportsPressesReleasesAndKeys)
{
    ScriptTracker* tracker = Make("P", 1);
    int releases = 0;
    // Counts a release only if the state changed. The one at 10,20 comes with changed=0 and is
    // passed over; the press at 40,40 sets the state to down, so the release there makes releases
    // 1 and ends tracking before a step is logged for it.
    tracker->done = [&releases](ScriptTracker*) {
        if (ATrackingLoop::ButtonStateChanged() && ATrackingLoop::IsButtonUp())
            ++releases;
        return releases >= 1;
    };
    Press(10, 20);
    driver.MouseUp(10, 20);
    driver.MouseMove(30, 30);
    driver.Key(EVENT_KEY_NONE, 'a');
    driver.MouseDown(40, 40);
    driver.MouseUp(40, 40);
    driver.MouseMove(50, 50); // left for the program

    EXPECT_EQ(Track(tracker), tracker);
    // The first release counts as no change: the previous state starts as up.
    Log expected{"P start 10,20 3,4",
                 "P step up=1 changed=0 type=" + std::to_string(EVENT_TYPE_BUTTON_UP),
                 "P step up=1 changed=0 type=" + std::to_string(EVENT_TYPE_MOTION),
                 "P step up=1 changed=0 type=" + std::to_string(EVENT_TYPE_KEY_DOWN),
                 "P step up=0 changed=1 type=" + std::to_string(EVENT_TYPE_BUTTON_DOWN),
                 "P finish"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(ATrackingLoop::HasSeenEvent());
    EXPECT_TRUE(EVENT_IsPending());
    A_DELETE(tracker);
}

// Whatever the point of failure, the tracker held at that moment gets Finish and is then deleted,
// and the failure reaches the caller. A normal tracking follows each case to show that nothing of
// the failed one is left.
TEST_F(TrackingLoop, AFailureEndsTheTrackingPhaseAndDeletesTheHeldTrackersOnce)
{
    struct Case {
        const char* what;
        int32_t onePhase;
        std::function<void(ScriptTracker* a, ScriptTracker* b)> arrange;
        Log expected;
    };
    // In one phase the release is itself a step (type=6), so failAtStep 2 is reached there. In two
    // phases the release only ends the down phase, and a second step needs the move to 13,23. In
    // the last case that move is the final report, so the next wait fails.
    const std::vector<Case> cases = {
        {"in Start",
         0,
         [](ScriptTracker* a, ScriptTracker*) { a->failStart = true; },
         {"A start 10,20 3,4", "A finished", "A deleted"}},
        {"in a two-phase step",
         0,
         [](ScriptTracker* a, ScriptTracker*) { a->failAtStep = 1; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A finished", "A deleted"}},
        {"in a one-phase step",
         1,
         [](ScriptTracker* a, ScriptTracker*) { a->failAtStep = 2; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A step up=1 changed=1 type=6", "A finished",
          "A deleted"}},
        {"in the step of a tracker that took over",
         0,
         [](ScriptTracker* a, ScriptTracker* b) {
             // A is gone since the hand-over, so the failure must finish and delete B alone.
             a->startAnswer = b;
             b->failAtStep = 1;
         },
         {"A start 10,20 3,4", "A deleted", "B step up=0 changed=1 type=7", "B finished", "B deleted"}},
        {"in FinishTracking",
         0,
         [](ScriptTracker* a, ScriptTracker*) { a->failFinish = true; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A finish", "A finished", "A deleted"}},
        {"in the toolkit, waiting for a report that never comes",
         0,
         [](ScriptTracker* a, ScriptTracker*) { a->done = [](ScriptTracker*) { return false; }; },
         {"A start 10,20 3,4", "A step up=0 changed=1 type=7", "A step up=1 changed=1 type=7", "A finished",
          "A deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        ScriptTracker* a = Make("A", c.onePhase);
        ScriptTracker* b = Make("B", c.onePhase);
        c.arrange(a, b);
        Press(10, 20);
        driver.MouseMove(12, 22);
        driver.MouseUp(12, 22);
        driver.MouseMove(13, 23);
        // The default test would end a one-phase tracking at the release, before the second step,
        // where the failure is due.
        if (c.onePhase)
            a->done = [](ScriptTracker*) { return false; };

        // An address no tracker has. A returning Track would overwrite it even with null, so
        // finding it unchanged proves that Track did not return.
        ACommand* answer = reinterpret_cast<ACommand*>(1);
        EXPECT_TRUE(FailsInFrame([&] { answer = Track(a); }));
        EXPECT_EQ(answer, reinterpret_cast<ACommand*>(1)) << "nothing is answered";
        EXPECT_EQ(log, c.expected);
        // The loop deletes B only in the case where B took over; in the others B is still the
        // test's.
        if (Count("B deleted") == 0)
            A_DELETE(b);
        driver.RunUntilIdle(); // not cleared: clearing would also drop a left-over procedure

        // The phase was ended: a plain two-phase tracking afterwards sees the
        // release end its down phase, not a report of a left-over procedure.
        log.clear();
        ScriptTracker* next = Make("N");
        // No motion comes between press and release, so there is no step: the release ends the
        // down phase and the move to 11,21 the up phase.
        Press(10, 20);
        driver.MouseUp(10, 20);
        driver.MouseMove(11, 21);
        EXPECT_EQ(Track(next), next);
        EXPECT_EQ(log, (Log{"N start 10,20 3,4", "N finish"}));
        EXPECT_FALSE(EVENT_IsPending()) << "the up phase took the motion";
        A_DELETE(next);
        EVENT_ClearQueue();
    }
}

// A tracker that its handler keeps as its last command is forgotten there
// before it is deleted, so the handler does not delete it a second time.
TEST_F(TrackingLoop, AFailedTrackerIsForgottenByItsHandler)
{
    auto* handler = A_NEW ACommandHandler;
    ScriptTracker* tracker = Make("A", 0, handler);
    tracker->MakeUndoable();
    handler->ExecuteCommand(tracker);
    // Without this check the test for null below could pass although the handler had never held
    // the tracker.
    ASSERT_EQ(handler->GetLastCommand(), tracker);
    tracker->failStart = true;
    Press(10, 20);
    EXPECT_TRUE(FailsInFrame([&] { Track(tracker); }));
    EXPECT_EQ(handler->GetLastCommand(), nullptr);
    EXPECT_EQ(Count("A deleted"), 1);
    // A handler that still held the tracker would delete it again here, where the sanitizers would
    // catch it.
    A_DELETE(handler);
}

} // namespace
