// Mouse tracking: down and up phases, the tracking procedure, motion
// coalescing and repeated reports.
#include "DRAW.h"
#include "Driver.h"
#include "ERR.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "RES.h"
#include "RLIB.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Queues mouse and key events on a scripted driver and pulls them back through the tracking loops.
// A test lets one driver step take the press, which starts the tracking; events queued behind it
// wait for EVENT_TrackDown or EVENT_TrackUp. Each loop runs between its Begin and End calls, and a
// call that returns true leaves one event current for the test to inspect. Without a tracking
// procedure the release ends the down phase and the next press ends the up phase.
class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Test", TEST_RESOURCES), 1) << RLIB_GetLastError();
        window = WIN_Load("TestMod", "wMain");
        WIN_Init(window);
        WIN_Show(window);
        view = RES_FindChild(window, "View*Wgt");
    }
    void TearDown() override { VGM_LibExit(); }

    struct Report {
        int32_t type;
        int16_t x;
        int32_t mods;
    };
    // Reads the event that is current now, so it has to be called before the next tracking call
    // replaces that event.
    Report Now() const
    {
        int16_t x = 0, y = 0;
        EVENT_QueryWgtLoc(view, &x, &y);
        return {EVENT_GetCurEventType(), x, EVENT_GetKbMods()};
    }

    Driver driver;
    RES_Obj window = nullptr;
    RES_Obj view = nullptr;
};

TEST_F(TrackingTest, TheDownPhaseReportsWhileTheButtonIsHeldAndTheUpPhaseUntilTheNextPress)
{
    driver.MouseDown(10, 10, 1, EVENT_MOD_SHIFT);
    driver.Step(); // the press starts the tracking
    driver.MouseMove(20, 10, EVENT_MOD_SHIFT);
    driver.MouseMove(30, 10, EVENT_MOD_SHIFT);
    driver.MouseUp(30, 10);
    driver.MouseMove(40, 10);
    driver.MouseDown(50, 10, 3);

    // Keeps the two queued moves apart; otherwise they would merge into one report at 30.
    EVENT_SetFineMotion(1);
    std::vector<Report> down, up;
    EVENT_TrackDownBegin(view);
    EVENT_SetDefTrackDelay();
    while (EVENT_TrackDown(view))
        down.push_back(Now());
    EVENT_TrackDownEnd(view);
    // The release that made EVENT_TrackDown return false is not a report, but it stays the current
    // event.
    EXPECT_EQ(EVENT_GetCurEventType(), EVENT_TYPE_BUTTON_UP);
    EVENT_TrackUpBegin(view);
    while (EVENT_TrackUp(view))
        up.push_back(Now());
    EVENT_TrackUpEnd(view);

    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].x, 20);
    EXPECT_EQ(down[1].x, 30);
    // Held buttons and modifier keys share one mask. The move after the release was queued without
    // Shift, so its mask is 0.
    EXPECT_EQ(down[1].mods, EVENT_BUTTON1 | EVENT_MOD_SHIFT);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, EVENT_TYPE_MOTION);
    EXPECT_EQ(up[0].mods, 0);
    EXPECT_EQ(EVENT_GetKbMods(), EVENT_BUTTON3); // the press that ended the up phase
    EXPECT_EQ(EVENT_GetTrackDelay(), 50);
}

TEST_F(TrackingTest, MotionsQueuedTogetherAreOneReportUnlessFineMotionIsOn)
{
    // With the setting off, the waiting moves to 1, 2 and 3 give one report at the latest
    // position, 3; with it on, all three come through.
    for (int fine = 0; fine <= 1; ++fine) {
        driver.MouseDown(0, 0);
        driver.Step();
        for (int16_t x = 1; x <= 3; ++x)
            driver.MouseMove(x, 0);
        driver.MouseUp(3, 0);
        EVENT_SetFineMotion(fine);
        std::vector<int16_t> xs;
        EVENT_TrackDownBegin(view);
        while (EVENT_TrackDown(view))
            xs.push_back(Now().x);
        EVENT_TrackDownEnd(view);
        EXPECT_EQ(xs, fine ? (std::vector<int16_t>{1, 2, 3}) : (std::vector<int16_t>{3})) << fine;
    }
}

TEST_F(TrackingTest, TheTrackingProcedureSeesEveryEventAndChoosesWhichAreReported)
{
    // Static because the procedure below captures nothing and could not reach a local; cleared
    // because it would keep its contents if the test ran again.
    static std::vector<int32_t> offered;
    offered.clear();
    driver.MouseDown(5, 5);
    driver.Step();
    driver.MouseUp(5, 5);
    driver.MouseMove(9, 5);
    driver.Key(EVENT_KEY_DELETE, 0);
    driver.MouseDown(9, 5);
    EVENT_TrackDownBegin(view);
    // The 1 given here arrives as data. Returning 0 drops an event from the reports, which with
    // this value happens for motion alone. The non-zero answer for the release turns it into a
    // report instead of the end of the phase.
    EVENT_SetTrackDownProcDS(
        [](intptr_t data) -> int32_t {
            offered.push_back(EVENT_GetCurEventType());
            return EVENT_GetCurEventType() != EVENT_TYPE_MOTION || data == 0; // motion is not reported
        },
        1);
    std::vector<int32_t> reported;
    // Bounded by the three expected reports, since the release does not end the phase here and a
    // fourth call would wait on an empty script.
    for (int i = 0; i < 3 && EVENT_TrackDown(view); ++i)
        reported.push_back(EVENT_GetCurEventType());
    EVENT_TrackDownEnd(view);
    EXPECT_EQ(offered, (std::vector<int32_t>{EVENT_TYPE_BUTTON_UP, EVENT_TYPE_MOTION, EVENT_TYPE_KEY_DOWN,
                                             EVENT_TYPE_BUTTON_DOWN}));
    EXPECT_EQ(reported, (std::vector<int32_t>{EVENT_TYPE_BUTTON_UP, EVENT_TYPE_KEY_DOWN, EVENT_TYPE_BUTTON_DOWN}));
    EXPECT_EQ(EVENT_GetUserEventType(), EVENT_TYPE_BUTTON_DOWN);
}

TEST_F(TrackingTest, ARepeatRequestGivesOneNullReportAndAnEmptyScriptFailsTheWait)
{
    driver.MouseDown(5, 5);
    driver.Step();
    EVENT_TrackDownBegin(view);
    // Asks for one report without an event. The next call returns at once with a null event, and
    // the one after it waits again, which gives WhenWaiting its chance to supply the release.
    EVENT_SetBlocking(1);
    ASSERT_TRUE(EVENT_TrackDown(view));
    EXPECT_EQ(EVENT_GetCurEventType(), EVENT_TYPE_NULL);
    EXPECT_EQ(Now().x, 5); // the pointer stays where it was
    driver.WhenWaiting([&] { driver.MouseUp(6, 5); });
    EXPECT_FALSE(EVENT_TrackDown(view)); // the script gave the release
    EXPECT_THROW(EVENT_TrackDown(view), ERR_Failure);
    EXPECT_NE(PLATFORM_LastFailureMessage().find("tracking"), std::string::npos);
    EVENT_TrackDownEnd(view);
}

TEST_F(TrackingTest, AKeyStaysCurrentThroughARedrawAndARepeatReportHoldsNoKey)
{
    driver.MouseDown(5, 5);
    driver.Step();
    driver.Key(EVENT_KEY_DELETE, 0);
    EVENT_TrackDownBegin(view);
    ASSERT_TRUE(EVENT_TrackDown(view));
    ASSERT_EQ(EVENT_GetCurEventType(), EVENT_TYPE_KEY_DOWN);
    // A view scrolled while tracking redraws at once; the tracker goes on reading its key.
    DRAW_InvalRect(view, nullptr);
    // Runs the redraw between two tracking calls and has to leave the key event, with its code and
    // position, current.
    EVENT_Update();
    EXPECT_EQ(EVENT_GetCurEventType(), EVENT_TYPE_KEY_DOWN);
    EXPECT_EQ(EVENT_GetKeyCode(), EVENT_KEY_DELETE);
    EXPECT_EQ(Now().x, 5);
    EVENT_SetBlocking(1);
    ASSERT_TRUE(EVENT_TrackDown(view));
    EXPECT_EQ(EVENT_GetCurEventType(), EVENT_TYPE_NULL);
    EXPECT_EQ(EVENT_GetKeyCode(), 0); // one press removes one vertex, however many repeats follow
    EXPECT_EQ(Now().x, 5);
    EVENT_TrackDownEnd(view);
}

TEST_F(TrackingTest, ADragIsAPressMovesAndARelease)
{
    // Four moves from (0, 0) to (40, 20) advance x by 10 each, so the last one already stands at
    // the point of release. The step below takes the press alone.
    driver.Drag(0, 0, 40, 20, 4);
    driver.Step();
    std::vector<int16_t> xs;
    EVENT_SetFineMotion(1);
    EVENT_TrackDownBegin(view);
    while (EVENT_TrackDown(view))
        xs.push_back(Now().x);
    EVENT_TrackDownEnd(view);
    EXPECT_EQ(xs, (std::vector<int16_t>{10, 20, 30, 40}));
    EXPECT_EQ(EVENT_GetKbMods() & EVENT_BUTTON1, 0);
}

} // namespace
