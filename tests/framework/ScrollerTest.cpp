// The scroller: fitting the scroll range to the drawing, scrolling, the
// auto-scroll amount of trackers, the pointer gate and the routing of
// pointer and key events to its child.
#include "AScroller.h"

#include "ARuler.h"
#include "ASOverView.h"
#include "AWindow.h"
#include "EVENT.h"
#include "SAREA.h"

#include "ViewFixture.h"

namespace {

// Open has to run first: Show attaches to scroller and Info reads area, and both are null until
// Open has found the scroller. A test that builds its window by hand sets window and scroller
// itself, and TearDown then closes that window too.
class ScrollerTest : public ViewTest {
protected:
    void Open(const char* window, const char* name)
    {
        // The parameter has the same name as the member and hides it, so the member needs this->
        // throughout this function.
        this->window = new AWindow(nullptr, nullptr, 0, "ViewMod", window);
        this->window->Open();
        this->window->Show();
        scroller = dynamic_cast<AScroller*>(this->window->FindWidget(name));
        ASSERT_NE(scroller, nullptr);
        area = scroller->GetScrollArea();
    }
    void TearDown() override
    {
        // window is still null when a test stops before opening one. It is closed before the base
        // fixture ends, in the reverse order of setting up.
        if (window)
            window->Close(false);
        ViewTest::TearDown();
    }
    // A drawing of that size as the scroller's child, fitted.
    DrawingNode* Show(AScreenPoint size, const AScreenPoint* centre = nullptr)
    {
        auto* drawing = new DrawingNode(size);
        drawing->Attach(nullptr, scroller, AScreenPoint{});
        // With a null centre only the range is fitted and no point is asked to be brought to the
        // middle.
        scroller->FitScrollArea(centre);
        return drawing;
    }
    SAREA_Info Info()
    {
        // Queried afresh on each call, so an expectation after a scroll sees the new position. It
        // needs area, which only Open sets.
        SAREA_Info info;
        SAREA_QueryInfo(area, &info);
        return info;
    }

    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    RES_Obj area = nullptr;
};

// wScroll: the area is 300 x 200 with rulers of 20 and both bars of 15, so
// the contents part is 265 x 165 at (20, 20).
TEST_F(ScrollerTest, TheRangeFitsTheDrawingWithTwentyPixelsOfSlackAndKeepsTheCentreInside)
{
    Open("wScroll", "A*Scroller");
    ASSERT_EQ(Info().visibleW, 265);
    ASSERT_EQ(Info().visibleH, 165);

    // 100 x 80 is below the visible 265 x 165 on both axes, so the total equals the visible size
    // and 0 is the only position left.
    DrawingNode* drawing = Show(AScreenPoint{100, 80});
    EXPECT_EQ(Info().totalW, 265) << "a smaller drawing: the visible size";
    EXPECT_EQ(Info().totalH, 165);
    EXPECT_EQ(Info().posX, 0);

    // The new size is taken up by the FitScrollArea call that follows; the same drawing serves for
    // all three sizes.
    drawing->size = AScreenPoint{265, 165};
    scroller->FitScrollArea(nullptr);
    EXPECT_EQ(Info().totalW, 285) << "as large as the visible area: 20 pixels of range remain";
    EXPECT_EQ(Info().totalH, 185);

    drawing->size = AScreenPoint{1000, 600};
    // Half the visible size is 265 / 2 = 132 and 165 / 2 = 82 in whole numbers. The first centre
    // would give 10 - 132 = -122, which is raised to 0. The last would give 990 - 132 = 858 and
    // 610 - 82 = 528, which are cut to 755 and 455.
    const struct {
        AScreenPoint centre;
        int32_t x, y;
    } centres[] = {
        {{10, 10}, 0, 0},                    // near the start
        {{500, 300}, 500 - 132, 300 - 82},   // centred: centre minus half the visible size
        {{990, 610}, 1020 - 265, 620 - 165}, // near the end: total minus visible
    };
    for (const auto& c : centres) {
        scroller->FitScrollArea(&c.centre);
        EXPECT_EQ(Info().totalW, 1020);
        EXPECT_EQ(Info().posX, c.x) << c.centre.x;
        EXPECT_EQ(Info().posY, c.y) << c.centre.y;
        EXPECT_EQ(scroller->GetScrollPosition(), (AScreenPoint{c.x, c.y}));
    }
    // The last position was cut at the end of the range, so the centre read back is (887, 537) and
    // not the (990, 610) that was asked for.
    EXPECT_EQ(scroller->GetViewCentre(), (AScreenPoint{755 + 132, 455 + 82}));
}

TEST_F(ScrollerTest, ScrollingStaysWithinTheRange)
{
    Open("wScroll", "A*Scroller");
    Show(AScreenPoint{1000, 600});
    // The highest position is total minus visible, 1020 - 265 = 755 across; -40 is raised to 0.
    scroller->ScrollTo(AScreenPoint{5000, -40}, 0);
    EXPECT_EQ(scroller->GetScrollPosition(), (AScreenPoint{755, 0}));
    scroller->ScrollBy(AScreenPoint{-100, 30}, 1);
    EXPECT_EQ(scroller->GetScrollPosition(), (AScreenPoint{655, 30}));
    // From 655 the sum with INT32_MAX does not fit in 32 bits. A sum that wrapped round would turn
    // negative and end at 0 instead of 755.
    scroller->ScrollBy(AScreenPoint{INT32_MAX, INT32_MIN}, 0);
    EXPECT_EQ(scroller->GetScrollPosition(), (AScreenPoint{755, 0}));
    // The child is placed at the scroll position.
    AScreenPoint origin;
    scroller->GetChildOrigin(&origin);
    EXPECT_EQ(origin, (AScreenPoint{755, 0}));
}

TEST_F(ScrollerTest, SnapToStepRoundsToWholeStepsAtLeastOneThenAtMostTheLimit)
{
    Open("wScroll", "A*Scroller");
    // Half a step is added before the division, so with a step of 16 an amount of 23 still gives
    // one step and 24 gives two. An amount raised to one step is not cut to the limit afterwards,
    // which is why 1 with limit 0 gives 16 while 25 with limit 0 gives 0.
    const struct {
        int32_t amount, step, limit, result;
    } cases[] = {
        {1, 16, 1000, 16},  // (1 + 8) / 16 = 0 steps, raised to one
        {25, 16, 1000, 32}, // (25 + 8) / 16 = 2 steps
        {25, 16, 20, 20},   // cut to the remaining range
        {25, 16, 0, 0},     // range used up
        {1, 16, 0, 16},     // the lower bound is tested first
        {40, 0, 1000, 0},   // no scroll bar, no step
        {23, 16, 1000, 16}, // (23 + 8) / 16 = 1 step
        {24, 16, 1000, 32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scroller->SnapToStep(c.amount, c.step, c.limit), c.result)
            << c.amount << " by " << c.step << " up to " << c.limit;
}

TEST_F(ScrollerTest, AutoScrollMovesByStepsTowardThePointerAndNotPastTheRange)
{
    Open("wScroll", "A*Scroller");
    Show(AScreenPoint{1000, 600});
    // The amounts below are worked out for steps of 16, so another step makes the rest of the test
    // meaningless.
    ASSERT_EQ(scroller->GetScrollStep(), (AScreenPoint{16, 16}));
    AScreenRect bounds;
    scroller->GetBounds(&bounds);
    const int32_t right = bounds.x + bounds.width;
    const int32_t bottom = bounds.y + bounds.height;

    AScreenPoint amount;
    scroller->AutoScroll(AScreenPoint{right + 1, 50}, &amount);
    EXPECT_EQ(amount, (AScreenPoint{16, 0}));
    // 25 pixels beyond gives (25 + 8) / 16 = 2 steps, 32; one pixel beyond gives 0 steps, raised
    // to one.
    scroller->AutoScroll(AScreenPoint{right + 25, bottom + 1}, &amount);
    EXPECT_EQ(amount, (AScreenPoint{32, 16}));
    scroller->AutoScroll(AScreenPoint{50, 50}, &amount);
    EXPECT_EQ(amount, (AScreenPoint{0, 0}));
    // Before the low edge the amount is limited by the scroll position.
    scroller->AutoScroll(AScreenPoint{-25, -1}, &amount);
    // The position is (0, 0). Across, 25 rounds to 32 and is cut to the 0 pixels left; down, 1 is
    // raised to a whole step, which skips the cut.
    EXPECT_EQ(amount, (AScreenPoint{0, -16}));
    scroller->ScrollTo(AScreenPoint{20, 20}, 0);
    scroller->AutoScroll(AScreenPoint{-25, -1}, &amount);
    // Now 20 pixels are left before the position, so 32 is cut to 20 across, while the single step
    // of 16 stays.
    EXPECT_EQ(amount, (AScreenPoint{-20, -16}));

    // The range used up to the right: 25 beyond gives 0, 1 beyond still a
    // step, which scrolling then holds at the end.
    scroller->ScrollTo(AScreenPoint{755, 0}, 0);
    scroller->AutoScroll(AScreenPoint{right + 25, 50}, &amount);
    EXPECT_EQ(amount.x, 0);
    scroller->AutoScroll(AScreenPoint{right + 1, 50}, &amount);
    EXPECT_EQ(amount.x, 16);
    scroller->ScrollBy(amount, 0);
    EXPECT_EQ(scroller->GetScrollPosition().x, 755);
}

TEST_F(ScrollerTest, AnAxisWithoutAScrollBarNeverAutoScrolls)
{
    Open("wVScroll", "V*Scroller");
    Show(AScreenPoint{1000, 1000});
    EXPECT_EQ(scroller->GetScrollStep(), (AScreenPoint{0, 16}));
    AScreenRect bounds;
    scroller->GetBounds(&bounds);
    AScreenPoint amount;
    // Across, the step of 0 makes the amount 0 however far out the pointer is. Down, 40 beyond
    // gives (40 + 8) / 16 = 3 steps, 48.
    scroller->AutoScroll(AScreenPoint{bounds.width + 40, bounds.height + 40}, &amount);
    EXPECT_EQ(amount, (AScreenPoint{0, 48}));
}

TEST_F(ScrollerTest, PointerMovementsPassToTheChildAtMostEvery200MillisecondsOfTheGate)
{
    // The clock is set before the scroller exists because the times below count from a gate of
    // 1000. A move at 1000 is not later than that and is held back; one at 1001 passes and moves
    // the gate to 1200.
    driver.SetClock(1000);
    Open("wScroll", "A*Scroller");
    DrawingNode* drawing = Show(AScreenPoint{1000, 600});
    // Window point (100, 100) lies in the contents part (area at 10, 10).
    auto move = [&] {
        driver.MouseMove(100, 100);
        driver.RunUntilIdle();
    };
    move();
    EXPECT_EQ(drawing->moves.size(), 0u) << "not later than the gate";
    driver.AdvanceClock(1);
    move();
    EXPECT_EQ(drawing->moves.size(), 1u);
    // 90 is the window's 100 less the area's origin of 10; the 20 pixels of the ruler are not
    // taken off.
    EXPECT_EQ(drawing->moves.back(), (AScreenPoint{90, 90}));
    driver.AdvanceClock(100);
    move();
    EXPECT_EQ(drawing->moves.size(), 1u) << "less than 200 ms after the last one passed";
    // After a long pause the gate catches up in 200 ms steps from its old value.
    driver.AdvanceClock(899); // now 2000, gate 1200
    // Six moves are two more than can pass, so the last two show that the gate holds once it has
    // reached the clock.
    for (int i = 0; i < 6; ++i)
        move();
    EXPECT_EQ(drawing->moves.size(), 5u) << "gates 1200, 1400, 1600, 1800 pass; 2000 does not";
    EXPECT_EQ(scroller->GetPointerGate().millis, 2000);
}

TEST_F(ScrollerTest, PressesAndKeysReachTheChildOnlyFromTheContents)
{
    Open("wScroll", "A*Scroller");
    DrawingNode* drawing = Show(AScreenPoint{1000, 600});
    driver.MouseDown(100, 100);
    driver.MouseUp(100, 100);
    driver.RunUntilIdle();
    ASSERT_EQ(drawing->presses.size(), 1u);
    EXPECT_EQ(drawing->presses[0], (AScreenPoint{90, 90}));
    // The horizontal ruler strip (y 10 to 30) and the scroll bar take no press.
    driver.MouseDown(100, 15);
    driver.MouseUp(100, 15);
    // The contents end at y = 10 + 20 + 165 = 195, so 200 lies in the horizontal bar below them.
    driver.MouseDown(100, 200);
    driver.MouseUp(100, 200);
    driver.RunUntilIdle();
    EXPECT_EQ(drawing->presses.size(), 1u);

    // The previous click was on the scroll bar, so the contents are clicked again before any key
    // is sent.
    driver.MouseDown(100, 100);
    driver.MouseUp(100, 100);
    driver.Type("x");
    driver.Key(EVENT_KEY_UP, 0);
    driver.RunUntilIdle();
    // Only the first key is checked, as the arrow key may add another entry; the assertion also
    // guards the index below.
    ASSERT_GE(drawing->keys.size(), 1u);
    EXPECT_EQ(drawing->keys[0], (std::pair<int32_t, char>{EVENT_KEY_CHAR, 'x'}));
}

TEST_F(ScrollerTest, ArrowKeysThatNoChildTakesScrollByOneStepOfTheBar)
{
    Open("wScroll", "A*Scroller");
    Show(AScreenPoint{1000, 600});
    driver.MouseDown(100, 100);
    driver.MouseUp(100, 100);
    driver.RunUntilIdle();
    const AScreenPoint step = scroller->GetScrollStep();
    // With a step of 0 every expected position would be 0 and the loop would pass without any
    // scrolling.
    ASSERT_GT(step.x, 0);
    ASSERT_GT(step.y, 0);
    // x and y count steps from the start, and the position carries over from row to row: two
    // downs, a right, an up, then two lefts of which the second has nowhere to go.
    const struct {
        int32_t key;
        int32_t x, y;
    } keys[] = {
        {EVENT_KEY_DOWN, 0, 1}, {EVENT_KEY_DOWN, 0, 2}, {EVENT_KEY_RIGHT, 1, 2},
        {EVENT_KEY_UP, 1, 1},   {EVENT_KEY_LEFT, 0, 1}, {EVENT_KEY_LEFT, 0, 1}, // stops at the start
    };
    for (const auto& k : keys) {
        driver.Key(k.key, 0);
        driver.RunUntilIdle();
        EXPECT_EQ(Info().posX, k.x * step.x) << k.key;
        EXPECT_EQ(Info().posY, k.y * step.y) << k.key;
    }
}

TEST_F(ScrollerTest, TheScrollerOwnsItsRulersAndEndsTheUpwardSearch)
{
    Open("wScroll", "A*Scroller");
    ASSERT_NE(scroller->GetRuler1(), nullptr);
    EXPECT_EQ(scroller->GetRuler1()->GetOrientation(), 0);
    EXPECT_EQ(scroller->GetRuler2()->GetOrientation(), 1);
    DrawingNode* drawing = Show(AScreenPoint{10, 10});
    EXPECT_EQ(drawing->GetScroller(0), scroller);
    EXPECT_EQ(scroller->GetOverview(), nullptr) << "no overview linked";
    AScreenPoint extent;
    scroller->GetChildExtent(&extent);
    // The extent follows the visible part, 265 x 165 with 2 more on each axis, and not the
    // drawing's 10 x 10.
    EXPECT_EQ(extent, (AScreenPoint{267, 167}));
}

TEST_F(ScrollerTest, AnOverviewLinkedBeforeItsWindowOpensIsTheScrollersOverview)
{
    // The Open helper is not used because the link has to be made between creating the window and
    // opening it. area therefore stays null, and Info must not be called here.
    window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wOverview");
    scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
    auto* overview = dynamic_cast<ASOverView*>(window->FindWidget("A*SOver"));
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(scroller->GetOverview(), nullptr);
    overview->LinkScroller(scroller);
    window->Open();
    EXPECT_EQ(overview->GetScroller(), scroller);
    EXPECT_EQ(scroller->GetOverviewObject(), overview->GetToolkitSOver());
    EXPECT_EQ(scroller->GetOverview(), overview);
    EXPECT_EQ(overview->MouseDown(AScreenPoint{5, 5}), 0) << "presses are not taken";
}

} // namespace
