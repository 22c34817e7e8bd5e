// The application on the headless back end: start-up, the main loop, the
// menu road, undo, failure reports and quitting.
#include "AApplication.h"
#include "CommandNumbers.h"

#include <gtest/gtest.h>

#include "AMessagePool.h"
#include "AppFixture.h"
#include "ARGS.h"
#include "BreakState.h"
#include "DSPLY.h"

namespace {

using MainLoop = AppWorld;

// Searches from the front and returns the position of the first log line equal to the given text,
// or -1 when there is none. Order checks compare two positions, and a line that was never logged
// would sort before all others, so the position used as the anchor has to be checked first.
int IndexOf(const CommandLog& log, const std::string& line)
{
    for (size_t i = 0; i < log.lines.size(); ++i)
        if (log.lines[i] == line)
            return static_cast<int>(i);
    return -1;
}

// No input is scripted here beyond one observing step, so the loop runs out of steps and quits by
// itself.
TEST_F(MainLoop, StartsWithOneUntitledDocumentAndQuitsWhenInputEnds)
{
    // Starts at -1, which no window count can give, so a step that never ran would fail the check
    // as well.
    int32_t windowsSeen = -1;
    driver.WhenWaiting([&] { windowsSeen = static_cast<int32_t>(driver.OpenWindows().size()); });
    Run();
    EXPECT_EQ(windowsSeen, 1);
    EXPECT_TRUE(world.documents.empty()) << "the quit closed the document";
    int untitled = 0;
    // rfind with position 0 matches only at the start of the line, so each line beginning with
    // "deleted untitled" adds one and others add zero.
    for (const std::string& line : world.log.lines)
        untitled += line.rfind("deleted untitled", 0) == 0;
    EXPECT_EQ(untitled, 1) << "one New document";
    EXPECT_TRUE(application.IsQuitting());
}

// Both keys are typed in one step, so "b" is already waiting when the handler for "a" posts its
// two commands. The log then shows whether the posted commands or the waiting key came first.
TEST_F(MainLoop, CommandsPostedInOneHandlerRunBeforeTheNextEvent)
{
    world.onKey = [&](TestDocument* document, char c) {
        if (c != 'a')
            return;
        document->PostCommand(A_NEW ProbeCommand(&world.log, "A", 11, document, false, false));
        document->PostCommand(A_NEW ProbeCommand(&world.log, "B", 12, document, false, false));
    };
    driver.WhenWaiting([&] { driver.Type("ab"); });
    Run();
    int a = IndexOf(world.log, "key a");
    // Stops the test if the key was never logged: with a at -1 the next check would look for A.Do
    // at position 0 and give a misleading result.
    ASSERT_GE(a, 0);
    EXPECT_EQ(IndexOf(world.log, "A.Do"), a + 1);
    // The three places are A.Do, A.Finish and A.deleted. With A.Do at 5, Finish is at 6, deletion
    // at 7 and B.Do at 8, so B does not start until A is gone.
    EXPECT_EQ(IndexOf(world.log, "B.Do"), IndexOf(world.log, "A.Do") + 3) << "A finished and deleted first";
    EXPECT_GT(IndexOf(world.log, "key b"), IndexOf(world.log, "B.deleted"));
}

// The first step makes the change, the next three each record the Undo item and then choose it,
// and the last records it once more. Each reading therefore shows the result of the step before,
// giving four readings for three toggles.
TEST_F(MainLoop, MenuChoiceReachesTheDocumentAndUndoTogglesWithItsLabel)
{
    std::vector<Driver::MenuItemState> undo;
    driver.WhenWaiting([&] { driver.ChooseMenuItem(50); });
    for (int i = 0; i < 3; ++i) {
        driver.WhenWaiting([&] {
            undo.push_back(driver.MenuItem(kCmdUndo));
            driver.ChooseMenuItem(kCmdUndo);
        });
    }
    // The fourth reading is taken after the last toggle. The alert answer has to be queued here,
    // because the question comes up in the quit that starts once the steps are used up.
    driver.WhenWaiting([&] {
        undo.push_back(driver.MenuItem(kCmdUndo));
        driver.AnswerAlert("Don't Save"); // the quit that follows asks
    });
    Run();
    EXPECT_TRUE(world.documents.empty());
    EXPECT_GE(IndexOf(world.log, "doc 50"), 0);
    ASSERT_EQ(undo.size(), 4u);
    const char* labels[] = {"Undo Change", "Redo Change", "Undo Change", "Redo Change"};
    for (size_t i = 0; i < undo.size(); ++i) {
        EXPECT_TRUE(undo[i].enabled) << i;
        EXPECT_EQ(undo[i].label, labels[i]) << i;
    }
    // Three choices of the same item run as undo, redo, undo, which makes two undos and one redo
    // and leaves the command undone.
    EXPECT_EQ(world.log.Count("Change.Undo"), 2);
    EXPECT_EQ(world.log.Count("Change.Redo"), 1);
    EXPECT_EQ(world.log.Count("Change.Commit"), 0) << "an undone command is not committed when its document closes";
}

TEST_F(MainLoop, MenuPassEnablesWhatTheApplicationAndDocumentCanDo)
{
    Driver::MenuItemState quit, change, never, undo;
    driver.WhenWaiting([&] {
        quit = driver.MenuItem(kCmdQuit);
        change = driver.MenuItem(50);
        never = driver.MenuItem(70);
        undo = driver.MenuItem(kCmdUndo);
    });
    Run();
    // Checks that the items exist before looking at their state, so that a missing item cannot
    // pass for a disabled one.
    ASSERT_TRUE(quit.found && change.found && never.found && undo.found);
    EXPECT_TRUE(quit.enabled);
    EXPECT_TRUE(change.enabled);
    EXPECT_FALSE(never.enabled);
    // No command has run yet, so there is nothing to undo, and the label says so as well as the
    // disabled state.
    EXPECT_FALSE(undo.enabled);
    EXPECT_EQ(undo.label, "Cant Undo");
}

// The failure is raised inside a posted command, with its texts stored beforehand by the key
// handler. The first step provokes it, and the second looks at the record after the report.
TEST_F(MainLoop, FailureIsReportedOnceWithItsTextAndTheRecordCleared)
{
    world.onKey = [&](TestDocument* document, char) {
        // The parameters are set before the command is even posted, so they must last until it
        // runs and fails.
        APendingError::SetParameter(2, "Bad file format.");
        APendingError::SetParameter(3, "/models/a@1.tsb");
        auto* failing = A_NEW ProbeCommand(&world.log, "Open", 61, document, false, false);
        failing->onDo = [] { APendingError::Raise(APendingError::kError, -996, 6); };
        document->PostCommand(failing);
    };
    int32_t kindAfter = -1;
    std::string parameterAfter = "unset";
    driver.WhenWaiting([&] {
        // The answer goes in before the key is typed, since the alert appears only after this step
        // has returned to the loop.
        driver.AnswerAlert("OK");
        driver.Type("x");
    });
    driver.WhenWaiting([&] {
        // The three numbers are added so that one comparison with 0 covers them all.
        kindAfter = APendingError::Kind() + APendingError::ErrorNumber() + APendingError::MessageNumber();
        parameterAfter = APendingError::Parameter(3).CStr();
    });
    // The array index is the parameter number: 2 and 3 hold the texts set in the handler, and the
    // unused places stay empty.
    const String parameters[4] = {"", "Bad file format.", "/models/a@1.tsb", ""};
    String expected = AMessagePool::Compose(-996, 6, parameters);
    Run();
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, expected.CStr());
    // The expected text comes from AMessagePool itself, so these two searches make sure that the
    // parameters really got into it and were not dropped on both sides.
    EXPECT_NE(driver.Alerts()[0].text.find("/models/a@1.tsb"), std::string::npos);
    EXPECT_NE(driver.Alerts()[0].text.find("Bad file format."), std::string::npos);
    EXPECT_EQ(driver.Alerts()[0].kind, AlertKind::Error);
    EXPECT_EQ(driver.BeepCount(), 1);
    EXPECT_EQ(kindAfter, 0);
    EXPECT_EQ(parameterAfter, "");
}

TEST_F(MainLoop, AFailureOutsideEveryCommandIsReportedAndTheLoopGoesOn)
{
    int passes = 0;
    // Raises on the first menu pass only. Raising on every pass would ask for an alert each time,
    // and only one answer is queued.
    world.onUpdateMenus = [&] {
        if (++passes == 1)
            APendingError::Raise(APendingError::kError, 17, 0);
    };
    bool laterStepRan = false;
    // Queued before Run and not in a step, because the failure comes from a menu pass and not from
    // scripted input.
    driver.AnswerAlert("OK");
    driver.WhenWaiting([&] { laterStepRan = true; });
    Run();
    EXPECT_GT(passes, 1);
    EXPECT_TRUE(laterStepRan);
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Error 17 occured");
    EXPECT_TRUE(world.documents.empty()) << "the quit at the end of input still ran";
}

// Calls ReportError directly, without running the loop. Kind 0 shows nothing even though a message
// number is given, message 0 falls back to the bare error number, and a message that cannot be
// found names itself in the text.
TEST_F(MainLoop, SilentFailureAndFallbackTexts)
{
    struct Case {
        int32_t kind;
        int16_t error;
        uint16_t message;
        std::string text; // empty: nothing shown
    };
    const Case cases[] = {
        {0, -998, 6, ""},
        {3, 17, 0, "Error 17 occured"},
        {2, 5, 2000, "Bad message 2000 (2/0) for error 5, Pool2Messages"},
    };
    for (const Case& c : cases) {
        // Alerts and beeps pile up in the driver over the whole loop, so each case is measured
        // against the counts just before it.
        int32_t alertsBefore = static_cast<int32_t>(driver.Alerts().size());
        int32_t beepsBefore = driver.BeepCount();
        // An answer is queued only for a case that shows an alert; otherwise it would be left over
        // for a later one.
        if (!c.text.empty())
            driver.AnswerAlert("OK");
        application.ReportError(c.kind, c.error, c.message);
        ASSERT_EQ(static_cast<int32_t>(driver.Alerts().size()), alertsBefore + (c.text.empty() ? 0 : 1));
        if (!c.text.empty()) {
            EXPECT_EQ(driver.Alerts().back().text, c.text);
        }
        EXPECT_EQ(driver.BeepCount(), beepsBefore) << "fallbacks and silent kinds do not beep";
    }
}

// The refusal is switched on in the same step that chooses Quit. That the second step runs at all
// shows the loop went on, and it lifts the refusal so that the next Quit can succeed.
TEST_F(MainLoop, QuitRefusedByAWindowKeepsTheProgramRunningSilently)
{
    bool runningAfterRefusal = false;
    size_t documentsAfterRefusal = 0;
    driver.WhenWaiting([&] {
        world.refuseClose = true;
        driver.ChooseMenuItem(kCmdQuit);
    });
    driver.WhenWaiting([&] {
        runningAfterRefusal = !application.IsQuitting();
        documentsAfterRefusal = world.documents.size();
        world.refuseClose = false;
        driver.ChooseMenuItem(kCmdQuit);
    });
    Run();
    EXPECT_TRUE(runningAfterRefusal);
    EXPECT_EQ(documentsAfterRefusal, 1u);
    EXPECT_TRUE(driver.Alerts().empty());
    EXPECT_TRUE(world.documents.empty()) << "the second quit closed it";
}

TEST_F(MainLoop, QuitAsksEachTopLevelWindowOnceAndChildWindowsGoWithTheirParent)
{
    // Set before Run, because the document and its windows are made during start-up.
    world.withChildWindow = true;
    size_t windowsBefore = 0;
    driver.WhenWaiting([&] {
        windowsBefore = driver.OpenWindows().size();
        driver.ChooseMenuItem(kCmdQuit);
    });
    Run();
    EXPECT_EQ(windowsBefore, 2u);
    EXPECT_FALSE(world.log.Has("child asked 114")) << "only the parent is asked";
    EXPECT_TRUE(driver.OpenWindows().empty());
    EXPECT_TRUE(world.documents.empty());
}

TEST_F(MainLoop, DisplayLookItemsSetTheLookAndCheckTheirItem)
{
    // The looks are not in the order of the item numbers: 301 gives 5, 302 gives 0, 303 gives 2,
    // and so on to 306, which gives 1.
    const int32_t looks[] = {5, 0, 2, 3, 4, 1};
    std::vector<int32_t> seen;
    std::vector<bool> checked;
    driver.WhenWaiting([&] {
        for (int16_t id = 301; id <= 306; ++id) {
            // Calls the command directly instead of through the menu, so the look and the check
            // mark can be read at once, before the next item changes them.
            application.DoCommand(id);
            seen.push_back(DSPLY_GetLook());
            checked.push_back(driver.MenuItem(id).checked);
        }
    });
    Run();
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(seen[i], looks[i]) << 301 + i;
        EXPECT_TRUE(checked[i]) << 301 + i;
    }
}

TEST_F(MainLoop, ClosingTheLastDocumentEndsTheProgram)
{
    bool laterStepRan = false;
    driver.WhenWaiting([&] {
        // A failed ASSERT inside a lambda leaves only the lambda, so in that case nothing is
        // posted and Run still finishes.
        ASSERT_EQ(world.documents.size(), 1u);
        // The command belongs to the application and not to the document, because its action
        // deletes the document and the handler has to outlive the command.
        auto* close = A_NEW ProbeCommand(&world.log, "Close", 13, &application, false, false);
        close->onDo = [&] { world.documents[0]->CloseAndDelete(nullptr, 0); };
        application.PostCommand(close);
    });
    // This step is never meant to run. It keeps input available, so the loop can end only through
    // the close.
    driver.WhenWaiting([&] { laterStepRan = true; });
    Run();
    EXPECT_TRUE(world.documents.empty());
    EXPECT_TRUE(application.IsQuitting());
    EXPECT_FALSE(laterStepRan) << "the loop ended with the close, not for want of input";
}

TEST_F(MainLoop, CtrlCIsHonouredOnlyWhileACommandRuns)
{
    bool seenDuringCommand = false;
    // The two flags start with the values that fail the test, so a step or command that never ran
    // is noticed.
    bool seenOutside = true;
    int32_t cursorDuringCommand = -1;
    world.onKey = [&](TestDocument* document, char c) {
        // The document's key handler turns Ctrl-C into a break request. The same handler serves
        // both cases, and only the moment it runs differs.
        if (c == 'c' && (EVENT_GetKbMods() & EVENT_MOD_CTRL)) {
            PostBreakRequest();
            return;
        }
        if (c != 'g')
            return;
        auto* longOne = A_NEW ProbeCommand(&world.log, "Long", 14, document, false, false);
        longOne->onDo = [&] {
            cursorDuringCommand = driver.Cursor();
            driver.Type("c", EVENT_MOD_CTRL);
            // Handles the typed key while the command is still running, so the request is posted
            // from inside it. Without this call the key would wait until the command had ended.
            EVENT_ProcessPending();
            seenDuringCommand = IsBreakRequested();
        };
        document->PostCommand(longOne);
    };
    driver.WhenWaiting([&] { driver.Type("c", EVENT_MOD_CTRL); });
    driver.WhenWaiting([&] {
        // Reads the result of the Ctrl-C from the step before, ahead of starting the long command.
        seenOutside = IsBreakRequested();
        driver.Type("g");
    });
    Run();
    EXPECT_FALSE(seenOutside);
    EXPECT_TRUE(seenDuringCommand);
    EXPECT_EQ(cursorDuringCommand, 1) << "the wait cursor is on while a command executes";
    EXPECT_FALSE(IsBreakRequested());
}

} // namespace
