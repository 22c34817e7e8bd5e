// The polyline tracker run through the tracking loop: vertices taken by
// clicks, the line ended near its last vertex and closed on its first, the
// last vertex taken back by button 3 and the removal keys, refused vertices,
// and a trace that stays whole where the layer redraws.
#include "APolylineTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "TrackerFixture.h"

namespace {

// Records what its Do saw; AcceptVertex answers what the test says.
class RecordingPolyline : public APolylineTracker {
public:
    using APolylineTracker::APolylineTracker;
    ~RecordingPolyline() override { ++gTrackersDeleted; }
    bool AcceptVertex(const APoint& world) override { return accept ? accept(world) : true; }
    void Do() override
    {
        ++doCalls;
        cancelledAtDo = IsCancelled();
        vertices.clear();
        for (int32_t i = 0; i < GetScreenPoints().Count(); ++i)
            vertices.push_back(GetScreenPoints().At(i));
        lockAtDo = GetLayer()->GetLock();
    }
    // The number of rubber lines each drawing of new feedback puts on screen.
    void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                      const AScreenPoint& current, int32_t changed, int32_t draw) override
    {
        const size_t before = driver ? driver->Drawing().size() : 0;
        APolylineTracker::DrawFeedback(phase, anchor, previous, current, changed, draw);
        if (!draw || !driver)
            return;
        const std::vector<DrawCall>& calls = driver->Drawing();
        feedbackCounts.push_back(int32_t(std::count_if(calls.begin() + std::ptrdiff_t(before), calls.end(),
                                                       [](const DrawCall& call) { return call.call == "DRAW_Line"; })));
    }

    std::function<bool(const APoint&)> accept;
    int32_t doCalls = 0;
    bool cancelledAtDo = false;
    std::vector<AScreenPoint> vertices;
    ATracker* lockAtDo = nullptr;
    std::vector<int32_t> feedbackCounts;
    Driver* driver = nullptr;
};

class PolylineTest : public TrackerFixture {
protected:
    RecordingPolyline* Make(AScreenPoint start, bool closing = false, bool checking = false)
    {
        return A_NEW RecordingPolyline(layer, start, closing, checking, true, true);
    }
    // Runs the tracker and hands it to the handler as the edit.
    RecordingPolyline* Run(RecordingPolyline* tracker)
    {
        // The loop asks whether tracking is done before each further report.
        driver.MouseMove(300, 200);
        tracker->Dispatch();
        EXPECT_EQ(handler.GetLastCommand(), tracker);
        EXPECT_EQ(tracker->doCalls, 1);
        EXPECT_EQ(layer->GetLock(), nullptr);
        return tracker;
    }
    // Pressed and released before the tracker starts.
    AScreenPoint Released(int16_t x, int16_t y)
    {
        AScreenPoint press = Press(x, y);
        driver.MouseUp(x, y);
        driver.Step();
        return press;
    }
    std::vector<AScreenPoint> Points(std::initializer_list<std::pair<int16_t, int16_t>> window)
    {
        std::vector<AScreenPoint> points;
        for (auto [x, y] : window)
            points.push_back(At(x, y));
        return points;
    }
};

TEST_F(PolylineTest, StartedWithTheButtonDownTakesItsNextVertexAtTheRelease)
{
    RecordingPolyline* tracker = Make(Press(50, 50));
    EXPECT_EQ(layer->GetLock(), tracker);
    driver.MouseMove(80, 60);
    driver.MouseUp(80, 60);
    Click(120, 90);
    Click(121, 91); // within 3 pixels of the last vertex: ends the line
    Run(tracker);
    EXPECT_FALSE(tracker->cancelledAtDo);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {80, 60}, {120, 90}}));
    EXPECT_EQ(tracker->GetPoints().Count(), 3);
    EXPECT_EQ(tracker->GetPoints().GetPoint(1), layer->ScreenToWorld(At(80, 60)));
    EXPECT_EQ(tracker->lockAtDo, nullptr);
}

TEST_F(PolylineTest, StartedWithTheButtonUpWaitsForAPress)
{
    RecordingPolyline* tracker = Make(Released(50, 50));
    driver.MouseMove(90, 50);
    driver.MouseUp(90, 50); // a stray release: no press seen yet
    Click(90, 80);
    Click(90, 80);
    Run(tracker);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {90, 80}}));
}

TEST_F(PolylineTest, AReleaseNearTheStartEndsWithOneVertex)
{
    RecordingPolyline* tracker = Make(Press(50, 50));
    driver.MouseMove(52, 52);
    driver.MouseUp(52, 52);
    Run(tracker);
    EXPECT_FALSE(tracker->cancelledAtDo);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}}));
}

TEST_F(PolylineTest, SquaredDistanceNineEndsAndTenAdds)
{
    struct Case {
        int16_t dx, dy;
        size_t vertices;
    };
    for (Case c : {Case{3, 0, 2}, Case{0, 3, 2}, Case{3, 1, 3}, Case{1, 3, 3}}) {
        RecordingPolyline* tracker = Make(Released(50, 50));
        Click(100, 100);
        Click(int16_t(100 + c.dx), int16_t(100 + c.dy));
        Click(int16_t(100 + c.dx), int16_t(100 + c.dy));
        Run(tracker);
        EXPECT_EQ(tracker->vertices.size(), c.vertices) << c.dx << "," << c.dy;
        handler.CommitLastCommand();
        driver.RunUntilIdle();
    }
    EXPECT_EQ(gTrackersDeleted, 4) << "each deleted once, when the next edit commits it";
}

TEST_F(PolylineTest, AClickNearTheFirstVertexClosesOnIt)
{
    RecordingPolyline* tracker = Make(Released(50, 50));
    Click(150, 50);
    Click(150, 150);
    Click(52, 48); // 2,2 off the first vertex
    Run(tracker);
    EXPECT_TRUE(tracker->IsFinished());
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {150, 50}, {150, 150}, {50, 50}}));
}

TEST_F(PolylineTest, AClosingLineEndsOnItsFirstVertexAndShowsTheClosingSegmentFromTwoVertices)
{
    RecordingPolyline* tracker = Make(Press(50, 50), true);
    tracker->driver = &driver;
    driver.MouseMove(60, 60);
    driver.MouseUp(100, 50);
    driver.MouseMove(110, 90);
    Click(100, 100);
    Click(100, 100);
    Run(tracker);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {100, 50}, {100, 100}, {50, 50}}));
    // One rubber line while one vertex stands, two from the second on.
    ASSERT_GE(tracker->feedbackCounts.size(), 3u);
    EXPECT_EQ(tracker->feedbackCounts.front(), 1);
    EXPECT_EQ(tracker->feedbackCounts.back(), 2);
}

TEST_F(PolylineTest, TheFixedSegmentsShowUnderTheRubberLinesWhereverThePointerRests)
{
    // A closed line's rubber lines invert what they cross; with the pointer resting on the
    // second vertex, the closing line runs back over the first segment.
    RecordingPolyline* tracker = Make(Released(50, 50), true);
    tracker->driver = &driver;
    driver.MouseMove(150, 50);
    Click(150, 50);
    // The dark pixels of a window row or column between two points, ends left out.
    auto darkRow = [this](int16_t y, int16_t x0, int16_t x1) {
        int32_t dark = 0;
        for (int16_t x = int16_t(x0 + 5); x < x1 - 5; ++x)
            dark += driver.Pixel(x, y) == 0x000000 ? 1 : 0;
        return dark;
    };
    auto darkColumn = [this](int16_t x, int16_t y0, int16_t y1) {
        int32_t dark = 0;
        for (int16_t y = int16_t(y0 + 5); y < y1 - 5; ++y)
            dark += driver.Pixel(x, y) == 0x000000 ? 1 : 0;
        return dark;
    };
    struct {
        int32_t first = -1, afterSecond = -1, second = -1, away = -1, awaySecond = -1;
    } seen;
    driver.WhenWaiting([&] {
        seen.first = darkRow(50, 50, 150);
        driver.MouseMove(150, 150);
        Click(150, 150);
    });
    driver.WhenWaiting([&] {
        seen.afterSecond = darkRow(50, 50, 150);
        seen.second = darkColumn(150, 50, 150);
        // Off every segment, crossing the first one on its way back to the start.
        driver.MouseMove(100, 20);
    });
    driver.WhenWaiting([&] {
        seen.away = darkRow(50, 50, 150);
        seen.awaySecond = darkColumn(150, 50, 150);
        Click(50, 50);
        // The loop asks whether tracking is done before each further report.
        driver.MouseMove(300, 200);
    });
    tracker->Dispatch();
    EXPECT_EQ(handler.GetLastCommand(), tracker);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {150, 50}, {150, 150}, {50, 50}}));
    EXPECT_EQ(seen.first, 90) << "the first segment under the closing line back to its start";
    EXPECT_EQ(seen.afterSecond, 90);
    EXPECT_EQ(seen.second, 90);
    EXPECT_EQ(seen.away, 90) << "the first segment where the rubber lines cross it";
    EXPECT_EQ(seen.awaySecond, 90);
}

TEST_F(PolylineTest, ButtonThreeAndTheRemovalKeysTakeBackOneVertexPerEvent)
{
    RecordingPolyline* tracker = Make(Released(20, 20));
    for (int16_t x = 40; x <= 200; x += 20)
        Click(x, 100); // ten vertices in all
    Click(150, 150, 3);
    KeyAfterTime(EVENT_KEY_DELETE, 0);
    driver.MouseMove(151, 150); // a later step still sees the key event
    driver.MouseMove(152, 150);
    KeyAfterTime(EVENT_KEY_BACKSPACE, 0);
    // A held key repeats: every event removes one.
    KeyAfterTime(EVENT_KEY_CHAR, 'd');
    KeyAfterTime(EVENT_KEY_CHAR, 'd');
    KeyAfterTime(EVENT_KEY_CHAR, 'D'); // only the lower case removes
    driver.MouseMove(153, 150);
    Click(153, 150); // within 3 pixels of nothing: adds, then ends
    Click(153, 150);
    Run(tracker);
    EXPECT_EQ(tracker->vertices, Points({{20, 20}, {40, 100}, {60, 100}, {80, 100}, {100, 100}, {153, 150}}));
}

TEST_F(PolylineTest, RemovingTheOnlyVertexCancels)
{
    RecordingPolyline* tracker = Make(Released(50, 50));
    KeyAfterTime(EVENT_KEY_DELETE, 0);
    Run(tracker);
    EXPECT_TRUE(tracker->cancelledAtDo);
    EXPECT_TRUE(tracker->vertices.empty());
}

TEST_F(PolylineTest, RefusedAndCrossingVerticesBeepAndKeepTheLine)
{
    RecordingPolyline* tracker = Make(Released(50, 50), false, true);
    tracker->accept = [this](const APoint& world) { return !(world == layer->ScreenToWorld(At(200, 180))); };
    Click(150, 50);
    Click(150, 150);
    Click(200, 180); // refused by AcceptVertex (inside the contents, above the scroll bar)
    Click(100, 20);  // its segment crosses the first one
    Click(50, 150);
    Click(50, 150);
    Run(tracker);
    EXPECT_EQ(driver.BeepCount(), 2);
    EXPECT_EQ(tracker->vertices, Points({{50, 50}, {150, 50}, {150, 150}, {50, 150}}));
}

TEST_F(PolylineTest, WithoutCheckingARefusedVertexIsTakenAllTheSame)
{
    RecordingPolyline* tracker = Make(Released(50, 50));
    tracker->accept = [](const APoint&) { return false; };
    Click(150, 50);
    Click(100, 20);
    Click(100, 20);
    Run(tracker);
    EXPECT_EQ(driver.BeepCount(), 0);
    EXPECT_EQ(tracker->vertices.size(), 3u);
}

TEST_F(PolylineTest, TheTraceIsWholeAfterARemoval)
{
    RecordingPolyline* tracker = Make(Released(50, 50));
    Click(150, 52);
    Click(152, 150); // its segment passes by the marker of the vertex removed below
    Click(60, 140);
    Click(200, 100);
    KeyAfterTime(EVENT_KEY_DELETE, 0);
    driver.MouseMove(120, 120);
    std::vector<uint32_t> seen;
    std::vector<uint32_t> whole;
    int32_t checks = 0;
    tracker->accept = [&](const APoint&) {
        // The check of the vertex after the removal runs with the feedback
        // erased and nothing drawn for that vertex yet.
        if (++checks < 5)
            return true;
        seen = Pixels();
        layer->InvalidateRect(AScreenRect{0, 0, 400, 300});
        EVENT_Update();
        tracker->BeginClip();
        tracker->DrawTrace(layer);
        tracker->EndClip();
        whole = Pixels();
        return true;
    };
    Click(200, 180);
    Click(200, 180);
    Run(tracker);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen == whole) << "the removal left a gap in the trace";
    const AScreenRect removal{At(60, 140).x - 4, At(200, 100).y - 4, 149, 49};
    EXPECT_EQ(std::count(layer->invalidated.begin(), layer->invalidated.end(), removal), 1);
}

} // namespace
