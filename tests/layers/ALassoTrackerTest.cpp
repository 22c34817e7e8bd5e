// The lasso: what it records of the pointer's path, what the selection
// handler receives for the closed path, the area it leaves to be redrawn,
// and a trace that stays whole when the layer scrolls under it.
#include "ALassoSelectTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "InteractionRecorder.h"
#include "TrackerFixture.h"

namespace {

// Do runs the hook before the base class works, so a test can look at the path while the tracker
// still exists. The destructor only counts, which lets Run prove the deletion without touching the
// dead object.
class CountedLasso : public ALassoSelectTracker {
public:
    using ALassoSelectTracker::ALassoSelectTracker;
    ~CountedLasso() override { ++gTrackersDeleted; }
    void Do() override
    {
        if (beforeDo)
            beforeDo(this);
        ALassoSelectTracker::Do();
    }
    // Empty unless a test sets it. Do checks for that first, because calling an empty
    // std::function throws.
    std::function<void(CountedLasso*)> beforeDo;
};

class LassoTest : public TrackerFixture {
protected:
    CountedLasso* Make(AScreenPoint press, bool extend = false)
    {
        return A_NEW CountedLasso(layer, press, extend, &recorder, kPartKind);
    }
    // Releases the button at the given point and lets the tracker handle the events. The tracker
    // is gone on return, so callers keep what they need in beforeDo or in the recorder. The count
    // must be 0 at the start.
    void Run(CountedLasso* tracker, int16_t x, int16_t y)
    {
        driver.MouseUp(x, y);
        driver.MouseMove(x, y);
        tracker->Dispatch();
        EXPECT_EQ(gTrackersDeleted, 1) << "executed once, then deleted";
        EXPECT_EQ(layer->GetLock(), nullptr);
    }

    static constexpr int32_t kPartKind = 2;
    InteractionRecorder recorder;
};

TEST_F(LassoTest, StepsOfAtMostFourPixelsRecordOnlyThePressPoint)
{
    CountedLasso* tracker = Make(Press(50, 50));
    EXPECT_EQ(layer->GetLock(), tracker);
    size_t recorded = 0;
    tracker->beforeDo = [&](CountedLasso* lasso) { recorded = size_t(lasso->GetPath().Count()); };
    // Every move stays within 4 pixels of the press on either axis, although (54, 46) is about 5.7
    // pixels away diagonally.
    driver.MouseMove(54, 50);
    driver.MouseMove(54, 46);
    driver.MouseMove(50, 46);
    Run(tracker, 50, 50);
    EXPECT_EQ(recorded, 1u);
    EXPECT_TRUE(recorder.lassos.empty());
    EXPECT_TRUE(recorder.deselected.empty());
}

TEST_F(LassoTest, TheHandlerGetsTheClosedPathInBothUnitsWithBothRectangles)
{
    for (bool extend : {false, true}) {
        recorder.lassos.clear();
        recorder.deselected.clear();
        layer->invalidated.clear();
        // Run expects exactly one deletion, so the second round has to start from 0 again.
        gTrackersDeleted = 0;
        CountedLasso* tracker = Make(Press(50, 50), extend);
        driver.MouseMove(100, 52);
        driver.MouseMove(103, 52); // 3 pixels: not recorded
        driver.MouseMove(90, 120);
        Run(tracker, 90, 120);
        ASSERT_EQ(recorder.lassos.size(), 1u);
        const InteractionRecorder::Lasso& lasso = recorder.lassos[0];
        const std::vector<AScreenPoint> path{At(50, 50), At(100, 52), At(90, 120), At(50, 50)};
        // Three recorded points become four, because the press point is repeated to close the
        // path.
        EXPECT_EQ(lasso.path, path);
        ASSERT_EQ(lasso.world.size(), path.size());
        for (size_t i = 0; i < path.size(); ++i)
            EXPECT_EQ(lasso.world[i], layer->ScreenToWorld(path[i]));
        APointList world;
        for (const APoint& point : lasso.world)
            world.Append(point);
        EXPECT_EQ(lasso.worldRect, world.GetBounds());
        // The screen rectangle is converted from the world bounds, not gathered from the screen
        // points.
        EXPECT_EQ(lasso.rect, layer->WorldRectToScreen(world.GetBounds()));
        EXPECT_EQ(lasso.toggle, extend ? 1 : 0);
        EXPECT_EQ(lasso.kind, kPartKind);
        // Without extending, the old selection of the kind is cleared first. With it nothing is
        // deselected and the handler is told to toggle.
        EXPECT_EQ(recorder.deselected, extend ? std::vector<int32_t>{} : std::vector<int32_t>{kPartKind});
        // The drawn lasso's area is marked for redrawing at the release.
        const AScreenRect area{At(50, 50).x, At(50, 50).y, 51, 71};
        // x from 50 to 100 gives 51 and y from 50 to 120 gives 71, as both end pixels count.
        EXPECT_EQ(std::count(layer->invalidated.begin(), layer->invalidated.end(), area), 1);
        driver.RunUntilIdle();
    }
}

TEST_F(LassoTest, APathEndingOnItsFirstPointIsNotClosedTwice)
{
    CountedLasso* tracker = Make(Press(50, 50));
    driver.MouseMove(100, 50);
    driver.MouseMove(100, 100);
    driver.MouseMove(50, 50);
    Run(tracker, 50, 50);
    ASSERT_EQ(recorder.lassos.size(), 1u);
    // The last move already returned to the press point, so there are four points and not five.
    EXPECT_EQ(recorder.lassos[0].path, (std::vector<AScreenPoint>{At(50, 50), At(100, 50), At(100, 100), At(50, 50)}));
}

TEST_F(LassoTest, TheTraceIsWholeAfterAnAutoScroll)
{
    CountedLasso* tracker = Make(Press(200, 100));
    std::vector<uint32_t> seen;
    std::vector<uint32_t> whole;
    tracker->beforeDo = [&](CountedLasso* lasso) {
        // Keeps the picture the tracking left, then repaints the layer and draws the trace in one
        // go for comparison.
        seen = Pixels();
        layer->InvalidateRect(AScreenRect{0, 0, 2000, 2000});
        EVENT_Update();
        lasso->BeginClip();
        lasso->DrawTrace(layer);
        lasso->EndClip();
        whole = Pixels();
    };
    const AScreenPoint before = scroller->GetScrollPosition();
    driver.MouseMove(250, 60);
    driver.MouseMove(330, 80); // beyond the visible area: scrolls
    driver.MouseMove(330, 90);
    driver.MouseMove(250, 150);
    driver.MouseMove(150, 140);
    Run(tracker, 150, 140);
    // Without a real scroll the comparison below would prove nothing.
    EXPECT_GT(scroller->GetScrollPosition().x, before.x);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen == whole) << "the scroll left a gap in the trace";
}

} // namespace
