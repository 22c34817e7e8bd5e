// A mouse tracker posted like any command and run by the application's
// tracking loop inside the main loop: the edit it ends in is executed and
// undoable, and a failure while tracking is reported once with every
// tracker gone.
#include "CommandNumbers.h"
#include "DocumentWorld.h"

#include "ATrackable.h"
#include "ATrackingLoop.h"

namespace {

int gLiveTrackers = 0;

// A one-phase tracker that spans one click, as a creation tool's does; its
// edit appends to the document.
class ClickTracker : public ATrackable {
public:
    ClickTracker(TextDocument* document, int failAtStep) : document(document), failAtStep(failAtStep)
    {
        Setup(kTrackCommand, document, false, false, document);
        ++gLiveTrackers;
    }
    ~ClickTracker() override { --gLiveTrackers; }

    // What a tracker's dispatch does: the loop's answer is executed by its
    // handler; this tracker may be gone by then and is not touched.
    void Dispatch() override
    {
        ACommand* edit = AApplication::Current()->TrackMouse({0, 0}, {0, 0}, this);
        if (edit && edit->GetCommandHandler())
            edit->GetCommandHandler()->ExecuteCommand(edit);
    }
    RES_Obj GetTrackingWidget() override { return document->WindowAt(0)->GetToolkitWindow(); }
    ATrackable* Start(const AScreenPoint&, const AScreenPoint16&) override { return this; }
    bool IsTrackingDone() override { return ATrackingLoop::ButtonStateChanged() && ATrackingLoop::IsButtonUp(); }
    int32_t IsOnePhase() override { return 1; }
    ATrackable* Step() override
    {
        if (++steps == failAtStep)
            APendingError::Raise(APendingError::kError, 17, 0);
        return this;
    }
    ACommand* FinishTracking() override { return A_NEW AppendCommand(document); }

private:
    TextDocument* document;
    int failAtStep;
    int steps = 0;
};

using Tracking = DocumentWorld;

TEST_F(Tracking, AClickEndsInAnUndoableEdit)
{
    struct {
        std::string text, undoLabel;
        int32_t count = -1;
        int live = -1;
    } seen;
    gTrackCommand = [](TextDocument* document) { return A_NEW ClickTracker(document, 0); };
    Then([&] {
        driver.ChooseMenuItem(kTrackCommand);
        driver.MouseDown(40, 40);
        driver.MouseMove(45, 45);
        driver.MouseUp(45, 45);
    });
    Then([&] {
        seen.text = Front()->Text();
        seen.count = Front()->GetChangeCount();
        seen.undoLabel = driver.MenuItem(kCmdUndo).label;
        seen.live = gLiveTrackers;
        driver.AnswerAlert("Don't Save");
    });
    Run();
    EXPECT_EQ(seen.text, "x");
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.undoLabel, "Undo Append");
    EXPECT_EQ(seen.live, 0);
}

TEST_F(Tracking, AFailureWhileTrackingIsReportedOnceAndLeavesNoTracker)
{
    struct {
        std::string text;
        int32_t count = -1;
        int live = -1;
        size_t alerts = 0;
    } seen;
    gTrackCommand = [](TextDocument* document) { return A_NEW ClickTracker(document, 2); };
    Then([&] {
        driver.AnswerAlert("OK");
        driver.ChooseMenuItem(kTrackCommand);
        driver.MouseDown(40, 40);
        driver.MouseMove(45, 45);
        driver.MouseUp(45, 45);
    });
    Then([&] {
        seen.text = Front()->Text();
        seen.count = Front()->GetChangeCount();
        seen.live = gLiveTrackers;
        seen.alerts = driver.Alerts().size();
    });
    Run();
    EXPECT_EQ(seen.alerts, 1u);
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(seen.live, 0);
    EXPECT_EQ(driver.Alerts().size(), 1u) << "the unmodified document closed without a question";
}

} // namespace
