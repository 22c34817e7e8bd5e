// Windows and events: notifications and their order, the modal loop, closing,
// activation, keys, clicks, frames and failures in handlers.
#include "ERR.h"
#include "DSPLY.h"
#include "Driver.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "RES.h"
#include "RLIB.h"
#include "SYS.h"
#include "WGT.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives the toolkit through a scripted back end and compares the notification codes each object
// receives with exact lists. Open loads a window, puts Record on its whole tree and only then
// initialises it; Record logs name and code in seen, runs the test's react and passes the
// notification on. Steps given to WhenWaiting run in order, one whenever a loop finds nothing
// queued, so they must be registered before the call that blocks. Both seen and react outlive a
// single test, so SetUp resets them, and tests clear seen again just before the part they measure.
std::vector<std::string> seen;
std::function<void(RES_Obj, int32_t)> react; // the test's own handling, before the toolkit's

std::string NameOf(RES_Obj object)
{
    return RES_IsNamed(object) ? RES_GetName(object) : std::string("-");
}

void Record(RES_Obj object, int32_t code)
{
    // Logged before react runs, so an entry keeps its place even when react sets off further
    // notifications, which are logged after it.
    seen.push_back(NameOf(object) + ":" + std::to_string(code));
    if (react)
        react(object, code);
    // react may have terminated the object, directly or through its parent; the default handling
    // must not see it then.
    if (RES_IsLive(object))
        RES_DefNfy(object, code);
}

void Watch(RES_Obj object)
{
    // Replaces the procedure of this object and then of everything below it. Children added later
    // are not covered, and a window whose procedure a test has swapped needs Watch again.
    RES_SetNfyProcDS(object, Record, 0);
    for (int32_t i = 0; i < RES_GetNumChildren(object); ++i)
        Watch(RES_GetNthChild(object, i));
}

// The entries of seen that belong to one object.
std::vector<std::string> Of(const std::string& name)
{
    std::vector<std::string> mine;
    // The colon belongs to the prefix, so a name that merely begins with this one does not match.
    // For wMain the entry "wMain:160" yields "160".
    for (const std::string& entry : seen)
        if (entry.rfind(name + ":", 0) == 0)
            mine.push_back(entry.substr(name.size() + 1));
    return mine;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Test", TEST_RESOURCES), 1) << RLIB_GetLastError();
        seen.clear();
        react = nullptr;
    }
    void TearDown() override
    {
        // The test body has ended, and with it the locals react captured by reference;
        // notifications sent during the exit must not reach it.
        react = nullptr;
        VGM_LibExit();
    }
    RES_Obj Open(const char* name)
    {
        RES_Obj window = WIN_Load("TestMod", name);
        // Comes before WIN_Init so that whatever initialising sends is recorded as well.
        Watch(window);
        WIN_Init(window);
        return window;
    }

    Driver driver;
};

TEST_F(WindowTest, AScriptedDialogTakesTypedTextAndClicksAndEndsItsModalLoopOnOk)
{
    RES_Obj dialog = Open("dSettingsDBox");
    react = [&](RES_Obj object, int32_t code) {
        if (code == NFY_PRESS && NameOf(object) == "Ok*TButton")
            WIN_ModalReturn(dialog, 1);
    };
    // Nothing runs yet: the four steps wait until WIN_ModalProcess has an empty queue, and each is
    // worked off before the next is taken.
    driver.WhenWaiting([&] { driver.TypeInto("Name*TField", "X1"); });
    driver.WhenWaiting([&] { driver.PressButton("Revert*TButton"); }); // disabled: no press
    driver.WhenWaiting([&] { driver.PressButton("Apply*TButton"); });  // pressed, the dialog stays
    driver.WhenWaiting([&] { driver.PressButton("Ok*TButton"); });
    seen.clear();
    EXPECT_EQ(WIN_ModalProcess(dialog), 1);
    EXPECT_EQ(driver.PendingSteps(), 0);
    // The field already holds "model", and typing appends to it.
    EXPECT_EQ(driver.FieldText("Name*TField"), "modelX1");
    // The modal loop shows the dialog itself, which gives 160 and 117 as WIN_Show does; then comes
    // one 108 for each typed character, X and 1.
    EXPECT_EQ(Of("dSettingsDBox"), (std::vector<std::string>{"160", "117", "108", "108"}));
    // The click into the field is reported as a press before the keys.
    EXPECT_EQ(Of("Name*TField"), (std::vector<std::string>{"104", "108", "108"}));
    EXPECT_TRUE(Of("Revert*TButton").empty());
    EXPECT_EQ(Of("Apply*TButton"), (std::vector<std::string>{"104", "150"}));
    // WIN_ModalReturn is called during 104, yet 150 still follows: it sets the answer without
    // cutting the running press short.
    EXPECT_EQ(Of("Ok*TButton"), (std::vector<std::string>{"104", "150"}));
    EXPECT_FALSE(WIN_IsInModalProcess(dialog));
    EXPECT_EQ(driver.Title(dialog), "Settings");
}

TEST_F(WindowTest, AModalWaitThatNoScriptAnswersFailsAtOnceWithAMessage)
{
    RES_Obj dialog = Open("dYesNoDBox");
    // With no step registered the wait could never end, so it throws instead of hanging the test
    // run.
    EXPECT_THROW(WIN_ModalProcess(dialog), ERR_Failure);
    EXPECT_NE(PLATFORM_LastFailureMessage().find("dYesNoDBox"), std::string::npos);
    EXPECT_NE(driver.LastWait().find("dYesNoDBox"), std::string::npos);
    EXPECT_FALSE(WIN_IsInModalProcess(dialog)); // the loop's frame went with the failure

    // A window terminated inside its own modal loop ends the loop with 0.
    react = [&](RES_Obj object, int32_t code) {
        if (code == NFY_PRESS && NameOf(object) == "Yes*TButton")
            WIN_SelfTerminate(dialog);
    };
    // The dialog survived the failure above and can enter a modal loop a second time.
    driver.WhenWaiting([&] { driver.PressButton("Yes*TButton"); });
    EXPECT_EQ(WIN_ModalProcess(dialog), 0);
    EXPECT_FALSE(RES_IsLive(dialog));
}

TEST_F(WindowTest, ACloseRequestAsksThenClosesUnlessAHandlerRefuses)
{
    RES_Obj window = Open("wMain");
    WIN_Show(window);
    bool refuse = true;
    react = [&](RES_Obj, int32_t code) {
        // Record still hands the running query to the default handling once react returns. The
        // swap counts for the notifications after it: the new procedure logs them without calling
        // RES_DefNfy, so the close goes no further. It captures nothing because it is passed as a
        // plain function pointer.
        if (code == NFY_CLOSE_QUERY && refuse)
            RES_SetNfyProcDS(
                window, [](RES_Obj o, int32_t c) { seen.push_back(NameOf(o) + ":" + std::to_string(c)); }, 0);
    };
    seen.clear();
    driver.Close(window);
    driver.RunUntilIdle();
    EXPECT_TRUE(RES_IsLive(window)); // the refusing procedure kept the toolkit's handling away
    // Puts Record back in place of the refusing procedure, so the next close reaches the default
    // handling.
    Watch(window);
    refuse = false;
    seen.clear();
    // Asks and closes within the call, so no turn of the loop is needed before the checks.
    EXPECT_TRUE(WIN_TerminateGetStatus(window));
    EXPECT_EQ(Of("wMain"), (std::vector<std::string>{"114", "161"}));
    EXPECT_FALSE(RES_IsLive(window));
    EXPECT_EQ(WIN_GetActiveWin(), nullptr);
}

TEST_F(WindowTest, ActivationFollowsShowingClickingMinimisingAndTermination)
{
    RES_Obj a = Open("wMain");
    RES_Obj b = Open("dYesNoDBox");
    seen.clear();
    WIN_Show(a);
    WIN_Show(b);
    // The old window hears 118 before the new one hears 117, so at no point in the log are two
    // windows active.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"wMain:160", "wMain:117", "dYesNoDBox:160", "wMain:118", "dYesNoDBox:117"}));
    EXPECT_EQ(WIN_GetActiveWin(), b);

    seen.clear();
    driver.MouseDown(5, 5, 1, 0, a); // a click raises the window under it
    driver.MouseUp(5, 5, 1, 0, a);
    driver.RunUntilIdle();
    // The whole log is compared, so this also shows that the click which raises the window reports
    // no press to a watched object.
    EXPECT_EQ(seen, (std::vector<std::string>{"dYesNoDBox:118", "wMain:117"}));
    EXPECT_EQ(driver.OpenWindows(), (std::vector<RES_Obj>{a, b}));

    seen.clear();
    WIN_Minimize(a);
    // Minimising the active window hands activation to the next one. 134 is sent again on
    // restoring below, so the code alone does not tell the direction.
    EXPECT_EQ(seen, (std::vector<std::string>{"wMain:134", "wMain:118", "dYesNoDBox:117"}));
    seen.clear();
    WIN_PopToFront(a);
    EXPECT_FALSE(WIN_IsMinimized(a));
    EXPECT_EQ(seen, (std::vector<std::string>{"wMain:134", "dYesNoDBox:118", "wMain:117"}));

    seen.clear();
    WIN_SelfTerminate(a);
    // WIN_SelfTerminate neither asks nor announces: there is no 114 or 161 as with
    // WIN_TerminateGetStatus, and the window that goes gets no 118.
    EXPECT_EQ(seen, (std::vector<std::string>{"dYesNoDBox:117"}));
    EXPECT_EQ(driver.FrontWindow(), b);
}

TEST_F(WindowTest, AModalWindowRefusesInputForOtherWindowsWithABeep)
{
    RES_Obj main = Open("wMain");
    WIN_Show(main);
    RES_Obj dialog = Open("dYesNoDBox");
    react = [&](RES_Obj object, int32_t code) {
        if (code == NFY_PRESS && NameOf(object) == "No*TButton")
            WIN_ModalReturn(dialog, 7);
    };
    // Queued from inside the modal wait, so the dialog is already modal when these events for the
    // main window are handled.
    driver.WhenWaiting([&] {
        driver.MouseDown(10, 10, 1, 0, main);
        driver.MouseUp(10, 10, 1, 0, main);
        driver.ChooseMenuItem(1520, main);
        driver.Key(EVENT_KEY_CHAR, 'x', 0, main);
    });
    driver.WhenWaiting([&] { driver.PressButton("No*TButton", dialog); });
    seen.clear();
    EXPECT_EQ(WIN_ModalProcess(dialog), 7);
    // Four events were queued but only three beeps are due: the press with its release counts
    // once, then the menu choice and the key.
    EXPECT_EQ(driver.BeepCount(), 3);
    for (const std::string& entry : Of("wMain"))
        EXPECT_TRUE(entry == "118" || entry == "117") << entry; // only the activation changes
    EXPECT_TRUE(Of("View*Wgt").empty());
}

TEST_F(WindowTest, KeysGoToTheFocusedFieldFirstThenToTheWindow)
{
    RES_Obj dialog = Open("dSettingsDBox");
    WIN_Show(dialog);
    RES_Obj field = RES_FindChild(dialog, "Name*TField");
    // A copy of what the event getters answer during one notification. They speak of the event
    // being handled, so they have to be read inside the handler and not after the loop.
    struct Key {
        int32_t code;
        char ascii;
        std::string text;
        int32_t mods;
        bool handled;
    };
    std::vector<Key> keys;
    react = [&](RES_Obj object, int32_t code) {
        if (object == dialog && (code == NFY_KEY || code == NFY_KEY_SPECIAL))
            keys.push_back({EVENT_GetKeyCode(), EVENT_GetKbAsciiChar(), EVENT_GetKbStr(), EVENT_GetKbMods(),
                            WGT_IsKeyHandled(dialog)});
    };
    // Focus is set directly, without a click, so no press comes before the keys.
    WGT_GainFocus(field);
    EXPECT_EQ(WGT_GetFocus(dialog), field);
    driver.Type("ab\b");
    driver.Key(EVENT_KEY_UP, 0, EVENT_MOD_CTRL);
    driver.Type("c", EVENT_MOD_CTRL);
    driver.Type("\x1b");
    seen.clear();
    driver.RunUntilIdle();
    EXPECT_EQ(RES_FindChild(dialog, "Name*TField") == field, true);
    // "model" grows to "modelab", and the backspace takes the b away again. The arrow, Ctrl-C and
    // Escape leave the text alone.
    EXPECT_EQ(driver.FieldText("Name*TField"), "modela");
    // Fatal on purpose, since the checks below index keys 0 to 5: a, b, backspace, up, Ctrl-C,
    // escape.
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_TRUE(keys[0].handled); // taken by the field
    EXPECT_EQ(keys[2].code, EVENT_KEY_BACKSPACE);
    EXPECT_TRUE(keys[2].handled);
    EXPECT_EQ(keys[3].code, EVENT_KEY_UP); // a key without a character: 106
    EXPECT_EQ(keys[3].mods, EVENT_MOD_CTRL);
    EXPECT_FALSE(keys[3].handled);
    EXPECT_EQ(keys[4].text, "c"); // Ctrl-C is left to the window
    EXPECT_EQ(keys[4].mods, EVENT_MOD_CTRL);
    EXPECT_FALSE(keys[4].handled);
    EXPECT_EQ(keys[5].code, EVENT_KEY_ESCAPE);
    EXPECT_EQ(Of("dSettingsDBox"), (std::vector<std::string>{"108", "108", "108", "106", "108", "108"}));
}

TEST_F(WindowTest, ADoubleClickIsTwoPressesCloseInTimeAndPlace)
{
    RES_Obj window = Open("wMain");
    WIN_Show(window);
    std::vector<bool> doubles;
    std::vector<int32_t> buttons;
    react = [&](RES_Obj, int32_t) {};
    // 1300 is 300 after the first press and 2 away, so it is double. 1400 is just as close, but a
    // double press uses up the pair and counting starts again; 1600 then completes the next pair.
    // 2500 starts afresh, and 2600 is soon enough but 38 away.
    struct Press {
        int64_t at;
        int16_t x;
        bool expected;
    } presses[] = {{1000, 50, false}, {1300, 52, true},  {1400, 52, false},
                   {1600, 52, true},  {2500, 52, false}, {2600, 90, false}};
    for (const Press& p : presses) {
        driver.SetClock(p.at);
        driver.MouseDown(p.x, 50);
        driver.MouseUp(p.x, 50);
        // Handles the press alone. The getters are read before the second Step moves on to the
        // release.
        driver.Step();
        doubles.push_back(EVENT_IsDouble());
        buttons.push_back(EVENT_GetButton());
        driver.Step();
    }
    for (size_t i = 0; i < doubles.size(); ++i) {
        EXPECT_EQ(doubles[i], presses[i].expected) << i;
        EXPECT_EQ(buttons[i], 1);
    }
}

TEST_F(WindowTest, FramesMoveAndResizeWithTheirNotificationsAndLocationsAreRelative)
{
    RES_Obj dialog = Open("dSettingsDBox");
    WIN_Show(dialog);
    RES_Box frame;
    WIN_QueryAbsFrame(dialog, &frame);
    EXPECT_EQ(frame.x, 40);
    EXPECT_EQ(frame.w, 400);
    seen.clear();
    RES_Box origin{312, 284, 0, 0};
    // A null size keeps the extent, so this call only moves the window.
    WIN_ConfigureAbsFrame(dialog, &origin, nullptr);
    RES_Box size{0, 0, 500, 300};
    WIN_ConfigureAbsFrame(dialog, &origin, &size);
    // One 172 for the move and one 110 for the new size. The second call repeats the same origin
    // and therefore reports no second move.
    EXPECT_EQ(Of("dSettingsDBox"), (std::vector<std::string>{"172", "110"}));
    WIN_QueryAbsFrame(dialog, &frame);
    EXPECT_EQ(frame.x, 312);
    EXPECT_EQ(frame.h, 300);

    driver.Resize(640, 480);
    seen.clear();
    driver.RunUntilIdle();
    // A resize that arrives as an event is reported as 111, while one made by the program above
    // gave 110.
    EXPECT_EQ(Of("dSettingsDBox"), (std::vector<std::string>{"111"}));
    WIN_QueryAbsFrame(dialog, &frame);
    EXPECT_EQ(frame.w, 640);

    // A press at (15, 165) of the window is (5, 5) in the Ok button inside its panel.
    RES_Obj ok = RES_FindChild(dialog, "Ok*TButton");
    int16_t x = 0, y = 0;
    react = [&](RES_Obj object, int32_t code) {
        if (object == ok && code == NFY_PRESS) {
            EVENT_QueryWgtLoc(ok, &x, &y);
        }
    };
    driver.MouseDown(15, 165);
    driver.MouseUp(15, 165);
    driver.RunUntilIdle();
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    // Still answers after the loop has gone idle, from the last event: the window's corner plus
    // the point inside it, 327 and 449.
    EVENT_QueryAbsLoc(&x, &y);
    EXPECT_EQ(x, 312 + 15);
    EXPECT_EQ(y, 284 + 165);

    // A press that leaves the button before the release is no press.
    seen.clear();
    driver.MouseDown(15, 165);
    driver.MouseUp(300, 20);
    driver.RunUntilIdle();
    EXPECT_TRUE(Of("Ok*TButton").empty());
}

TEST_F(WindowTest, ChildWindowsGoWithTheirParentAndWindowsFreedInAHandlerStayValidUntilItReturns)
{
    RES_Obj parent = Open("wMain");
    RES_Obj child = Open("dYesNoDBox");
    WIN_AddChildWin(parent, child, 1);
    EXPECT_EQ(WIN_GetParentWin(child), parent);
    // The child already hangs below the parent; the reverse link would close a circle and is
    // refused.
    EXPECT_THROW(WIN_AddChildWin(child, parent, 1), ERR_Failure);
    WIN_Show(parent);
    WIN_Show(child);
    // The child's button terminates the parent, and with it the child, inside the handler.
    react = [&](RES_Obj object, int32_t code) {
        if (code == NFY_PRESS && NameOf(object) == "Yes*TButton") {
            WIN_SelfTerminate(parent);
            // The button is dead while its own handler is still running. Record relies on the same
            // check to skip the default handling.
            EXPECT_FALSE(RES_IsLive(object));
        }
    };
    driver.PressButton("Yes*TButton", child);
    driver.RunUntilIdle();
    EXPECT_FALSE(RES_IsLive(parent));
    EXPECT_FALSE(RES_IsLive(child));
    EXPECT_EQ(WIN_GetNumWindows(), 0);
    EXPECT_TRUE(driver.OpenWindows().empty());

    // Events queued for a window go with it.
    RES_Obj other = Open("wMain");
    WIN_Show(other);
    driver.Type("abc");
    EXPECT_TRUE(EVENT_IsPending());
    WIN_SelfTerminate(other);
    EXPECT_FALSE(EVENT_IsPending());

    // The layer's exit terminates a parent in front with its child; the child,
    // listed after it, is then passed over.
    RES_Obj top = Open("wMain");
    RES_Obj inner = Open("dYesNoDBox");
    WIN_AddChildWin(top, inner, 1);
    WIN_Show(inner);
    // Shown after the child so that the parent is in front.
    WIN_Show(top);
    // TearDown calls this again, so a second exit with nothing left has to be harmless.
    VGM_LibExit();
    EXPECT_FALSE(RES_IsLive(top));
    EXPECT_FALSE(RES_IsLive(inner));
}

TEST_F(WindowTest, AFailureInAHandlerGoesToTheEnclosingFrameOrElseToTheReportHook)
{
    RES_Obj dialog = Open("dYesNoDBox");
    WIN_Show(dialog);
    // Static because the hook is a plain function pointer and its lambda cannot capture a local.
    static std::vector<std::string> reports;
    reports.clear();
    // A silent failure carries no text and arrives as null, logged as "(pending)"; a standard
    // exception arrives with its what() text.
    SYS_SetReportProcDS([](const char* what, intptr_t) { reports.push_back(what ? what : "(pending)"); }, 0);
    react = [&](RES_Obj object, int32_t code) {
        if (code == NFY_PRESS && NameOf(object) == "Yes*TButton")
            ERR_FailSilent();
        if (code == NFY_PRESS && NameOf(object) == "No*TButton")
            throw std::runtime_error("handler failed");
    };
    // No frame is open: the loop goes on and the hook hears of both.
    seen.clear();
    driver.PressButton("Yes*TButton");
    driver.PressButton("No*TButton");
    driver.PressButton("Yes*TButton");
    driver.RunUntilIdle();
    EXPECT_EQ(reports, (std::vector<std::string>{"(pending)", "handler failed", "(pending)"}));
    // The exception leaves Record before RES_DefNfy is reached, so the 150 that normally follows
    // 104 is missing.
    EXPECT_EQ(Of("No*TButton"), (std::vector<std::string>{"104"}));
    // Once reported, the failure is no longer pending; otherwise later code would start out in
    // error.
    EXPECT_FALSE(ERR_InError());

    // Inside a frame the failure reaches that frame, and the hook hears nothing.
    reports.clear();
    bool caught = false;
    driver.PressButton("Yes*TButton");
    {
        ERR_FRAME(frame, "WindowTest") {
            driver.RunUntilIdle();
        }
        ERR_ON_FAILURE(frame) {
            caught = true;
            // Marks the failure as dealt with, so it ends in this frame.
            ERR_Recover(&frame);
        }
    }
    SYS_SetReportProcDS(nullptr, 0);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(reports.empty());
}

TEST_F(WindowTest, TheLoopStepsRunsUntilIdleAndStopsAtItsTurnLimit)
{
    RES_Obj window = Open("wMain");
    WIN_Show(window);
    EXPECT_FALSE(driver.Step());
    EXPECT_FALSE(EVENT_ProcessNext()); // nothing queued, no script: no wait
    int idles = 0;
    driver.WhenIdle([&] { ++idles; });
    driver.WhenWaiting([&] { driver.MouseMove(2, 2); });
    EXPECT_TRUE(EVENT_ProcessNext()); // the script step came first
    EXPECT_FALSE(EVENT_ProcessNext());
    // The second call found neither an event nor a step and ran the idle procedure. The first did
    // not, or the count would be 2.
    EXPECT_EQ(idles, 1);
    driver.WhenIdle({});
    driver.MouseDown(1, 1);
    driver.MouseUp(1, 1);
    EXPECT_TRUE(driver.Step());
    // Press and release are two events: Step took the first, which leaves one for RunUntilIdle to
    // count.
    EXPECT_EQ(driver.RunUntilIdle(), 1);
    // A handler that queues a new event for every one it gets never idles.
    react = [&](RES_Obj object, int32_t code) {
        if (object == window && code == NFY_KEY)
            driver.Type("k");
    };
    driver.Type("k");
    // Each k queues another, so only the limit of 50 turns ends this; the message has to name that
    // limit.
    EXPECT_THROW(driver.RunUntilIdle(50), ERR_Failure);
    EXPECT_NE(PLATFORM_LastFailureMessage().find("50"), std::string::npos);
}

TEST_F(WindowTest, TheDisplayAndTheWaitCursorAreTheBackEnds)
{
    driver.SetDisplaySize(1280, 1024);
    int16_t w = 0, h = 0;
    DSPLY_QueryExt(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    DSPLY_Beep();
    EXPECT_EQ(driver.BeepCount(), 1);
    DSPLY_SetLook(3);
    EXPECT_EQ(DSPLY_GetLook(), 3);

    RES_Obj window = Open("wMain");
    WIN_Show(window);
    WGT_UseWaitCursor(RES_FindChild(window, "View*Wgt"));
    // The wait cursor was asked for on a child widget but shows on its window.
    EXPECT_EQ(driver.Cursor(window), 1);
    driver.MouseMove(3, 3);
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Cursor(window), 0); // until the next event

    static int abouts = 0;
    // The 5 is handed back with each call and added up, so a total of 5 means one call with the
    // right data.
    WIN_SetAboutProcDS([](intptr_t data) { abouts += static_cast<int>(data); }, 5);
    driver.About();
    driver.RunUntilIdle();
    EXPECT_EQ(abouts, 5);
    WIN_SetAboutProcDS(nullptr, 0);
}

} // namespace
