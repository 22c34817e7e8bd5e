// Mouse trackers run by the tracking loop on a layer inside a scroller: a
// press without movement, a drag that auto-scrolls, the point kept inside
// the view, a takeover that carries the points and the layer's lock, a
// still step that draws nothing, and exclusive-or feedback that leaves the
// picture as it was.
#include "ATracker.h"
#include "ResourceText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ACommandHandler.h"
#include "AScroller.h"
#include "AWindow.h"
#include "DRAW.h"
#include "Driver.h"
#include "EVENT.h"
#include "RLIB.h"
#include "TestLayer.h"

namespace {

const char* kTrackResources = R"(
module TrackMod
  window wTrack
    box 0 0 400 300
    label "Track"
    object SArea A*Scroller
      box 10 10 300 200
      prop ruler 20
    end
  end
end
)";

struct Call {
    int32_t phase;
    AScreenPoint anchor, previous, current;
    int32_t changed;
};

// Draws a rectangle from the anchor to the current point and logs what the
// base asks of it. TrackMouse answers itself unless the test says otherwise.
class RectTracker : public ATracker {
public:
    RectTracker(ACommandHandler* handler, TestLayer* layer, AScroller* scroller, AScreenPoint press) : layer(layer)
    {
        InitTracker(7, handler, true, false, nullptr, layer, scroller, press);
    }
    ~RectTracker() override
    {
        if (deleted)
            *deleted = true;
    }

    ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                         int32_t changed) override
    {
        tracks.push_back({phase, *anchor, *previous, *current, changed});
        locks.push_back(layer->GetLock());
        if (phase == 0 && registers)
            RegisterWithLayer(layer);
        if (onTrack)
            return onTrack(phase);
        return this;
    }
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint&, const AScreenPoint& current,
                      int32_t changed, int32_t draw) override
    {
        if (!draw && beforeErase)
            beforeErase();
        draws.push_back({phase, anchor, AScreenPoint{draw, 0}, current, changed});
        AScreenRect logical{std::min(anchor.x, current.x), std::min(anchor.y, current.y),
                            std::abs(current.x - anchor.x) + 1, std::abs(current.y - anchor.y) + 1};
        AScreenRect16 box;
        GetView()->LogicalToToolkitRect(logical, &box);
        RES_Box rect{box.x, box.y, box.width, box.height};
        DRAW_Rect(GetView()->GetToolkitWidget(), &rect);
    }
    void MakeKeepInside(bool on) { SetKeepInside(on); }

    TestLayer* layer;
    std::vector<Call> tracks;
    std::vector<Call> draws; // previous.x holds the draw flag
    std::vector<ATracker*> locks;
    std::function<ACommand*(int32_t phase)> onTrack;
    std::function<void()> beforeErase;
    bool registers = false;
    bool* deleted = nullptr;
};

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("TrackTest", kTrackResources), 1) << RLIB_GetLastError();
        window = A_NEW AWindow(nullptr, nullptr, 0, "TrackMod", "wTrack");
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        layer = A_NEW TestLayer();
        layer->SetLayerBounds({0, 0, 1000, 600});
        layer->Attach(nullptr, scroller, AScreenPoint{});
        scroller->FitScrollArea(nullptr);
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        handler.CommitLastCommand();
        window->Close(false); // the scroller deletes the layer
        RLIB_UnloadAll();
    }

    // The press is processed before the tracker runs, as when a tool posts
    // it from its press handler; answers the press in the layer's points.
    AScreenPoint Press(int16_t x, int16_t y)
    {
        driver.MouseDown(x, y);
        driver.Step();
        return Pointer();
    }
    AScreenPoint Pointer()
    {
        int16_t x = 0, y = 0;
        EVENT_QueryWgtLoc(layer->GetToolkitWidget(), &x, &y);
        AScreenPoint point;
        layer->ToolkitToLogical(AScreenPoint16{x, y}, &point);
        return point;
    }
    // Release, then the first report of the up phase that ends tracking.
    void Release(int16_t x, int16_t y)
    {
        driver.MouseUp(x, y);
        driver.MouseMove(x, y);
    }
    RectTracker* Make(AScreenPoint press, AScroller* withScroller = nullptr)
    {
        return A_NEW RectTracker(&handler, layer, withScroller, press);
    }
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> pixels;
        for (int16_t y = 0; y < 300; ++y)
            for (int16_t x = 0; x < 400; ++x)
                pixels.push_back(driver.Pixel(x, y));
        return pixels;
    }

    Driver driver;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    TestLayer* layer = nullptr;
    ACommandHandler handler;
};

TEST_F(TrackerTest, APressWithoutMovementEndsWhereItBegan)
{
    AScreenPoint press = Press(100, 100);
    RectTracker* tracker = Make(press, scroller);
    Release(100, 100);
    tracker->Dispatch();
    ASSERT_EQ(handler.GetLastCommand(), tracker) << "the tracker is its own edit";
    ASSERT_EQ(tracker->tracks.size(), 2u);
    EXPECT_EQ(tracker->tracks[0].phase, 0);
    EXPECT_EQ(tracker->tracks[1].phase, 2);
    EXPECT_EQ(tracker->GetCurrent(), press);
    EXPECT_EQ(tracker->GetAnchor(), press);
    EXPECT_FALSE(tracker->HasMoved());
    // The first feedback drawn at the start, erased at the finish.
    ASSERT_EQ(tracker->draws.size(), 2u);
    EXPECT_EQ(tracker->draws[0].previous.x, 1);
    EXPECT_EQ(tracker->draws[1].previous.x, 0);
    EXPECT_EQ(tracker->draws[1].current, press);
}

TEST_F(TrackerTest, ADragPastTheVisibleAreaScrollsAndMovesTheCurrentPointByTheScrollAmount)
{
    AScreenPoint press = Press(100, 100);
    RectTracker* tracker = Make(press, scroller);
    // The scroller's bounds (its contents, left of the vertical bar) end at x 295 in
    // the window: 15 pixels beyond.
    driver.MouseMove(310, 100);
    Release(310, 100);
    AScreenPoint before = scroller->GetScrollPosition();
    AScreenPoint pointer;
    tracker->onTrack = [&](int32_t phase) -> ACommand* {
        if (phase == 1)
            pointer = Pointer();
        return tracker;
    };
    tracker->Dispatch();
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    const int32_t step = scroller->GetScrollStep().x;
    ASSERT_GT(step, 0);
    EXPECT_EQ(scroller->GetScrollPosition().x, before.x + step);
    EXPECT_EQ(scroller->GetScrollPosition().y, before.y);
    ASSERT_EQ(tracker->tracks.size(), 3u);
    const Call& moved = tracker->tracks[1];
    EXPECT_EQ(moved.phase, 1);
    EXPECT_EQ(moved.current.x - press.x, 210 + step) << "the pointer's 210 pixels and the scroll";
    EXPECT_EQ(moved.current.y, press.y);
    EXPECT_TRUE(tracker->HasMoved());
}

TEST_F(TrackerTest, KeepInsideLimitsTheCurrentPointToTheViewsBounds)
{
    layer->SetLayerBounds({60, 40, 200, 100});
    struct Case {
        const char* what;
        int16_t x, y;
        bool keepInside;
        bool limitedX, limitedY;
    } cases[] = {
        {"left of the view", 35, 100, true, true, false},
        {"below the view", 100, 190, true, false, true},
        {"inside", 120, 90, true, false, false},
        {"left without the flag", 35, 100, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AScreenPoint press = Press(150, 100);
        RectTracker* tracker = Make(press);
        tracker->MakeKeepInside(c.keepInside);
        driver.MouseMove(c.x, c.y);
        Release(c.x, c.y);
        AScreenPoint pointer;
        tracker->onTrack = [&](int32_t phase) -> ACommand* {
            if (phase == 1)
                pointer = Pointer();
            return tracker;
        };
        tracker->Dispatch();
        ASSERT_EQ(tracker->tracks.size(), 3u);
        const Call& moved = tracker->tracks[1];
        EXPECT_EQ(moved.current.x, c.limitedX ? 60 : pointer.x);
        EXPECT_EQ(moved.current.y, c.limitedY ? 140 : pointer.y);
        handler.CommitLastCommand();
    }
}

// A tracker that hands over passes its anchor and points, and the lock on
// its layer, to the new tracker; deleting the old one leaves the lock alone.
TEST_F(TrackerTest, ATakeoverCarriesThePointsAndTheLayersLock)
{
    AScreenPoint press = Press(100, 100);
    RectTracker* first = Make(press, scroller);
    RectTracker* second = Make(AScreenPoint{}, scroller);
    first->registers = true;
    bool firstDeleted = false;
    first->deleted = &firstDeleted;
    first->onTrack = [&](int32_t phase) -> ACommand* { return phase == 1 ? second : first; };
    driver.MouseMove(140, 120);
    Release(140, 120);
    first->Dispatch();

    EXPECT_TRUE(firstDeleted);
    ASSERT_EQ(handler.GetLastCommand(), second);
    ASSERT_FALSE(second->draws.empty());
    // The new tracker's first drawing uses the points it took over.
    EXPECT_EQ(second->draws[0].previous.x, 1);
    EXPECT_EQ(second->draws[0].anchor, press);
    EXPECT_EQ(second->draws[0].current, (AScreenPoint{press.x + 40, press.y + 20}));
    EXPECT_EQ(second->GetAnchor(), press);
    // The layer stayed locked to the new tracker until its finish.
    ASSERT_EQ(second->tracks.size(), 1u);
    EXPECT_EQ(second->tracks[0].phase, 2);
    EXPECT_EQ(second->locks[0], second);
    EXPECT_EQ(layer->GetLock(), nullptr);
    EXPECT_EQ(second->GetRegisteredLayer(), nullptr);
}

TEST_F(TrackerTest, AHandoverAtTheFinishLeavesTheLockWithTheNewTracker)
{
    AScreenPoint press = Press(100, 100);
    RectTracker* first = Make(press, scroller);
    RectTracker* second = Make(AScreenPoint{}, scroller);
    first->registers = true;
    first->onTrack = [&](int32_t phase) -> ACommand* { return phase == 2 ? second : first; };
    Release(100, 100);
    first->Dispatch();
    ASSERT_EQ(handler.GetLastCommand(), second);
    EXPECT_EQ(layer->GetLock(), second);
    EXPECT_EQ(second->GetRegisteredLayer(), layer);
    handler.CommitLastCommand();
    EXPECT_EQ(layer->GetLock(), nullptr) << "the new tracker leaves the layer when it goes";
}

TEST_F(TrackerTest, AStepWithoutMovementButtonChangeOrKeyDrawsNothing)
{
    AScreenPoint press = Press(100, 100);
    RectTracker* tracker = Make(press, scroller);
    driver.MouseMove(120, 100);
    // Queued only when the loop waits, so that the reports stay apart.
    driver.WhenWaiting([&] { driver.MouseMove(120, 100); });
    driver.WhenWaiting([&] { Release(120, 100); });
    tracker->Dispatch();
    // Start, one step that moved, the finish: the still step reached
    // neither TrackMouse nor the drawing.
    ASSERT_EQ(tracker->tracks.size(), 3u);
    EXPECT_EQ(tracker->tracks[1].phase, 1);
    EXPECT_EQ(tracker->tracks[2].phase, 2);
    EXPECT_EQ(tracker->draws.size(), 4u) << "start, erase and draw of the step, erase at the finish";
}

TEST_F(TrackerTest, FeedbackDrawnTwiceLeavesThePictureAsItWas)
{
    driver.RunUntilIdle();
    std::vector<uint32_t> before = Pixels();
    AScreenPoint press = Press(60, 60);
    RectTracker* tracker = Make(press, scroller);
    driver.MouseMove(90, 80);
    driver.WhenWaiting([&] { driver.MouseMove(150, 120); });
    driver.WhenWaiting([&] { Release(150, 120); });
    // What shows just before each erasure.
    std::vector<int32_t> changedWhileTracking;
    tracker->beforeErase = [&] {
        std::vector<uint32_t> now = Pixels();
        int32_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i)
            changed += now[i] != before[i];
        changedWhileTracking.push_back(changed);
    };
    tracker->Dispatch();
    ASSERT_EQ(changedWhileTracking.size(), 3u) << "two steps and the finish erase";
    for (int32_t changed : changedWhileTracking)
        EXPECT_GT(changed, 0) << "the feedback showed while tracking";
    EXPECT_EQ(Pixels(), before);
}

} // namespace
