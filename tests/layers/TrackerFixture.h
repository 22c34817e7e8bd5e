#pragma once
// A layer in a scroller window for the tracker tests: its redraws paint the
// background over the redrawn rectangle and then let the tracker that holds
// the layer draw its trace there again, as a layer's drawing does. Its owner,
// the fixture's handler, executes what the trackers answer.

#include <gtest/gtest.h>

#include <vector>

#include "AColorHandle.h"
#include "ACommandHandler.h"
#include "ALayer.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ATracker.h"
#include "AWindow.h"
#include "DRAW.h"
#include "Driver.h"
#include "EVENT.h"
#include "PATT.h"
#include "RLIB.h"
#include "ResourceText.h"

inline const char* kTrackerResources = R"(
module TrackerMod
  window wTrackers
    box 0 0 400 300
    label "Trackers"
    object SArea A*Scroller
      box 10 10 300 200
    end
  end
end
)";

class TrackLayer : public ALayer {
public:
    TrackLayer(ACommandHandler* owner, AInterfaceObject* parent)
        : ALayer(owner, parent, AScreenPoint{}, String("Maps"), nullptr)
    {}
    void DrawSelf(const AScreenRect& clip) override
    {
        ++redraws;
        RES_Obj widget = GetToolkitWidget();
        AScreenRect16 box;
        LogicalToToolkitRect(clip, &box);
        RES_Box rect{box.x, box.y, box.width, box.height};
        DRAW_SetColors(widget, StandardBackColor().GetObject(), StandardBackColor().GetObject());
        DRAW_SetPattern(widget, PATT_LoadById(0));
        DRAW_Rect(widget, &rect);
        if (ATracker* tracker = GetLock())
            tracker->RedrawFeedback(this, clip);
    }
    void InvalidateViewRect(const AScreenRect& rect) override
    {
        invalidated.push_back(rect);
        ALayer::InvalidateViewRect(rect);
    }

    std::vector<AScreenRect> invalidated;
    int32_t redraws = 0;
};

// Counts the trackers of a test that are deleted.
inline int32_t gTrackersDeleted = 0;

class TrackerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("TrackerTest", kTrackerResources), 1) << RLIB_GetLastError();
        window = A_NEW AWindow(nullptr, nullptr, 0, "TrackerMod", "wTrackers");
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        layer = A_NEW TrackLayer(&handler, scroller);
        layer->SetScaleManager(&scale);
        scroller->FitScrollArea(nullptr);
        driver.RunUntilIdle();
        // Key times must differ from those of earlier tests: the polyline
        // remembers the last removal key's time across trackers.
        static int64_t clock = 1000000;
        clock += 100000;
        driver.SetClock(clock);
        gTrackersDeleted = 0;
    }
    void TearDown() override
    {
        handler.CommitLastCommand();
        window->Close(false);
        RLIB_UnloadAll();
    }

    // The layer's point under a window point.
    AScreenPoint At(int16_t x, int16_t y)
    {
        AScreenPoint16 widget{int16_t(x - 10), int16_t(y - 10)};
        AScreenPoint point;
        layer->ToolkitToLogical(widget, &point);
        return point;
    }
    // The press is processed before the tracker runs, as when a tool posts
    // the tracker from its press handler.
    AScreenPoint Press(int16_t x, int16_t y, int32_t mods = 0)
    {
        driver.MouseDown(x, y, 1, mods);
        driver.Step();
        return At(x, y);
    }
    void Click(int16_t x, int16_t y, int32_t button = 1)
    {
        driver.MouseDown(x, y, button);
        driver.MouseUp(x, y, button);
    }
    void KeyAfterTime(int32_t code, char character)
    {
        driver.AdvanceClock(10);
        driver.Key(code, character);
    }
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> pixels;
        for (int16_t y = 10; y < 210; ++y)
            for (int16_t x = 10; x < 310; ++x)
                pixels.push_back(driver.Pixel(x, y));
        return pixels;
    }

    Driver driver;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    TrackLayer* layer = nullptr;
    AScaleManager scale;
    ACommandHandler handler;
};
