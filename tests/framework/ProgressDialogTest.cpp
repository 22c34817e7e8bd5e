// The progress dialog: the bar over phases, the 500 ms refresh rule on the
// test clock, the animation, and closes and breaks.
#include "AProgressDialog.h"
#include "BreakState.h"
#include "EVENT.h"
#include "WGT.h"

#include "FrameworkFixture.h"

namespace {

class ProgressDialogTest : public FrameworkTest {
protected:
    // Breaking is switched off here because some tests turn it on, and the setting is not tied to
    // a dialog.
    void TearDown() override
    {
        SetBreakEnabled(false);
        FrameworkTest::TearDown();
    }
};

TEST_F(ProgressDialogTest, PhasesFillTheBarOneAfterAnother)
{
    AProgressDialog* dialog = new AProgressDialog("Meshing", false, false);
    ASSERT_EQ(dialog->GetBarBox(), (AScreenRect16{20, 50, 320, 16}));
    // No bar length can equal this start value, so the first length is always drawn, even 0.
    EXPECT_EQ(dialog->GetLastDrawn(), -9999);
    struct Step {
        bool begin;
        double a, b, percent; // a phase (min, max, percent), or a value a
        int32_t drawn;
    };
    // The box is 320 wide and a phase gets its percentage of that. Value 50 of 0 to 100 in a 50
    // percent phase gives 0.5 * 160 = 80. In the second phase, value 5 of 0 to 10 gives 160 + 80 =
    // 240. The phase with equal ends adds no length, so the last one starts at 320 and ends at 320
    // + 320 = 640: lengths are not cut off at the box.
    const Step steps[] = {
        // Finishing the empty phase before the first draws its length 0.
        {true, 0, 100, 50, 0},
        {false, 50, 0, 0, 80},
        {false, 100, 0, 0, 160},
        // The next phase starts where the previous one ended.
        {true, 0, 10, 50, 160},
        {false, 5, 0, 0, 240},
        // Outside the phase the value is kept but nothing is drawn.
        {false, 11, 0, 0, 240},
        {false, -1, 0, 0, 240},
        // A phase whose ends are equal has no scale.
        {true, 3, 3, 10, 320},
        {false, 3, 0, 0, 320},
        // A shorter length is drawn without erasing the longer one.
        {true, 1, 11, 100, 320},
        {false, 1, 0, 0, 320},
        {false, 11, 0, 0, 640},
    };
    for (const Step& s : steps) {
        // A beginning step uses all three numbers, a value step just the first.
        if (s.begin)
            dialog->BeginPhase(s.a, s.b, s.percent);
        else
            dialog->SetValue(s.a);
        EXPECT_EQ(dialog->GetLastDrawn(), s.drawn) << (s.begin ? "phase from " : "value ") << s.a;
    }
    EXPECT_EQ(dialog->GetValue(), 11);
    // The fill starts one pixel inside the box at (20, 50) and is one lower than its height of 16.
    EXPECT_EQ(dialog->GetLastFill(), (AScreenRect16{21, 51, 640, 15}));
    dialog->Close(false);
}

TEST_F(ProgressDialogTest, TheBarIsFilledInTheWindowWithoutErasing)
{
    AProgressDialog* dialog = new AProgressDialog("Meshing", false, false);
    RES_Obj window = dialog->GetToolkitWindow();
    dialog->BeginPhase(0, 100, 50);
    // Cleared after BeginPhase, which draws too, so that the fills counted below come from
    // SetValue alone.
    driver.ClearDrawing(window);
    // The phase is 160 long, so the lengths are 80, 40, 40 and 160. The last fill starts behind
    // the 40 drawn before it, at 21 + 40 = 61, and is 160 - 40 = 120 wide.
    for (double value : {50.0, 25.0, 25.0, 100.0})
        dialog->SetValue(value);
    std::vector<RES_Box> fills;
    for (const DrawCall& call : driver.Drawing(window))
        if (call.call == "DRAW_Rect")
            fills.push_back(call.box);
    // The same length is not drawn twice; a shorter one does not erase; a longer one gets only
    // the part beyond the last one drawn.
    ASSERT_EQ(fills.size(), 3u);
    const int16_t xs[] = {21, 21, 61};
    const int16_t widths[] = {80, 40, 120};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fills[i].x, xs[i]);
        EXPECT_EQ(fills[i].y, 51);
        EXPECT_EQ(fills[i].w, widths[i]);
        EXPECT_EQ(fills[i].h, 15);
    }
    // The reported fill covers the full length from the left edge, although the last drawing call
    // filled just the part from 61 on.
    EXPECT_EQ(dialog->GetLastFill(), (AScreenRect16{21, 51, 160, 15}));
    // Offset 100 lies within the length of 160 and is black; offset 170 lies beyond it and is
    // still white.
    EXPECT_EQ(driver.Pixel(21 + 100, 55, window), 0x000000u);
    EXPECT_EQ(driver.Pixel(21 + 170, 55, window), 0xffffffu);
    dialog->Close(false);
}

TEST_F(ProgressDialogTest, TheDialogShowsTheBarOrTheAnimationAndTheBreakNoteOnlyWhenBreakingIsAllowed)
{
    struct Case {
        bool allowed;
        bool animated;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        AProgressDialog* dialog = new AProgressDialog("Title text", c.allowed, c.animated);
        RES_Obj window = dialog->GetToolkitWindow();
        EXPECT_EQ(WGT_IsVisible(driver.Widget("Break*TArea", window)), c.allowed);
        // The note's text is there in both cases; only its visibility follows the flag.
        EXPECT_EQ(driver.Label("Break*TArea", window), "Press Ctrl-C to abort.");
        EXPECT_EQ(driver.Label("Title*TArea", window), "Title text");
        EXPECT_EQ(WGT_IsVisible(driver.Widget("Progress*Panel", window)), c.animated);
        EXPECT_EQ(WGT_IsVisible(driver.Widget("User*Wgt", window)), !c.animated);
        // Visibility is each widget's own state: Progress0 counts as visible even when the panel
        // Progress*Panel is hidden. Frame 3 is hidden only when the animation runs, which starts
        // with frame 0.
        EXPECT_TRUE(WGT_IsVisible(driver.Widget("Progress0*Wgt", window)));
        EXPECT_EQ(WGT_IsVisible(driver.Widget("Progress3*Wgt", window)), !c.animated);
        dialog->Close(false);
    }
}

TEST_F(ProgressDialogTest, EventsAreProcessedAtMostEveryRefreshIntervalCountedFromTheLastDueTime)
{
    AProgressDialog* dialog = new AProgressDialog("Export", false, false);
    RES_Obj window = dialog->GetToolkitWindow();
    dialog->BeginPhase(0, 100, 100);
    // Posts an event and then sets a value. If nothing is pending afterwards, SetValue has
    // processed events. The final run clears what is left, so that the next call starts with an
    // empty queue.
    auto processes = [&](double value) {
        EVENT_PostUpdate(window);
        dialog->SetValue(value);
        bool processed = !EVENT_IsPending();
        driver.RunUntilIdle();
        return processed;
    };
    EXPECT_FALSE(processes(1));
    driver.AdvanceClock(500);
    // Exactly 500 ms is not enough; the interval has to be exceeded, as the step to 501 shows.
    EXPECT_FALSE(processes(2));
    driver.AdvanceClock(1);
    EXPECT_TRUE(processes(3));
    EXPECT_FALSE(processes(4));
    // After a long pause several calls in a row catch up: due at 1000, 1500,
    // 2000 and 2500, now 2600.
    driver.SetClock(2600);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(processes(5 + i)) << i;
    // The four calls moved the due time past 2600, so this fifth one at the same clock processes
    // nothing.
    EXPECT_FALSE(processes(9));
    dialog->Close(false);
}

TEST_F(ProgressDialogTest, TheWaitCursorComesWithTheProcessingOnly)
{
    AProgressDialog* dialog = new AProgressDialog("Export", false, false);
    RES_Obj window = dialog->GetToolkitWindow();
    dialog->BeginPhase(0, 100, 100);
    // At exactly 500 no refresh is due yet, so the cursor stays as it was until the clock reaches
    // 501.
    driver.SetClock(500);
    dialog->SetValue(10);
    EXPECT_EQ(driver.Cursor(window), 0);
    driver.AdvanceClock(1);
    dialog->SetValue(11);
    EXPECT_EQ(driver.Cursor(window), 1);
    dialog->Close(false);
}

TEST_F(ProgressDialogTest, TheAnimationCyclesThroughSevenFramesWhenARefreshIsDue)
{
    AProgressDialog* dialog = new AProgressDialog("Reading", false, true);
    EXPECT_EQ(dialog->GetFrame(), 0);
    // No time has passed since the dialog was made, so the frame does not change.
    dialog->Advance(5);
    EXPECT_EQ(dialog->GetFrame(), 0);
    RES_Obj window = dialog->GetToolkitWindow();
    // With 501 ms per step the clock stays just ahead of the due times, 3507 against 3500 at the
    // last one, so each step shows one new frame. Step 7 returns to frame 0.
    for (int32_t k = 1; k <= 7; ++k) {
        driver.AdvanceClock(501);
        dialog->Advance(5);
        EXPECT_EQ(dialog->GetFrame(), k % 7);
        for (int32_t frame = 0; frame < 7; ++frame) {
            std::string name = "Progress" + std::to_string(frame) + "*Wgt";
            EXPECT_EQ(WGT_IsVisible(driver.Widget(name, window)), frame == k % 7) << name;
        }
    }
    dialog->Close(false);
}

TEST_F(ProgressDialogTest, AToolkitCloseIsABreakRequestWhenBreakingIsAllowedAndNeverACloseOtherwise)
{
    for (bool allowed : {true, false}) {
        // The first pass ends with a break requested, while the second expects none. Switching off
        // and on again gives each pass a fresh state.
        SetBreakEnabled(false);
        SetBreakEnabled(true);
        AProgressDialog* dialog = new AProgressDialog("Grid", allowed, false);
        EXPECT_EQ(AProgressDialog::IsBreakAllowed(), allowed);
        RES_Obj window = dialog->GetToolkitWindow();
        driver.Close(window);
        driver.RunUntilIdle();
        // The window outlives the toolkit's close in both cases; it goes away when the program
        // calls Close below.
        EXPECT_TRUE(RES_IsLive(window));
        EXPECT_EQ(IsBreakRequested(), allowed);
        dialog->Close(false);
        EXPECT_FALSE(AProgressDialog::IsBreakAllowed());
        EXPECT_FALSE(RES_IsLive(window));
    }
}

TEST_F(ProgressDialogTest, CtrlCInAnyWindowBreaksWhileTheDialogAllowsIt)
{
    SetBreakEnabled(true);
    AProgressDialog* dialog = new AProgressDialog("Smooth", true, false);
    driver.Key(EVENT_KEY_NONE, 'c', EVENT_MOD_CTRL, dialog->GetToolkitWindow());
    // SetValue processes events only when a refresh is due, so the clock has to pass 500 ms before
    // the call.
    driver.AdvanceClock(501);
    dialog->SetValue(0);
    EXPECT_TRUE(IsBreakRequested());
    dialog->Close(false);
}

} // namespace
