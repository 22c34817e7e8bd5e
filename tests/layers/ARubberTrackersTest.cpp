// The rubber line's snapping to multiples of its angle step while Shift is
// held, and the rubber rectangle, which draws the same rectangle whichever
// way it is dragged.
#include "ARectTracker.h"
#include "ARubberLineTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "TrackerFixture.h"

namespace {

class SnappingLine : public ARubberLineTracker {
public:
    SnappingLine(ALayer* layer, AScreenPoint start, double step = 15.0) : step(step)
    {
        InitRubberLine(layer, start, false, false);
        SetConstrain(true);
    }
    ~SnappingLine() override { ++gTrackersDeleted; }
    double AngleStep() override { return step; }
    AScreenPoint Snap(AScreenPoint centre, AScreenPoint point)
    {
        SnapToAngle(centre, &point);
        return point;
    }
    void Do() override
    {
        if (done)
            *done = GetCurrent();
    }

    double step;
    AScreenPoint* done = nullptr;
};

class RubberTest : public TrackerFixture {};

TEST_F(RubberTest, SnapsToTheNearestMultipleOfTheStepKeepingTheDistance)
{
    struct Case {
        double step;
        AScreenPoint pointer, snapped;
    };
    const Case cases[] = {
        {15.0, {110, 104}, {110, 102}},   // 15 degrees
        {15.0, {110, 105}, {109, 105}},   // 30 degrees
        {15.0, {110, 99}, {110, 100}},    // 0 degrees
        {15.0, {90, 96}, {89, 97}},       // -165 degrees: truncated after adding the anchor
        {15.0, {1100, 231}, {1108, 100}}, // 7.46 degrees, just below the halfway 7.5
        {15.0, {1100, 233}, {1074, 361}}, // 7.58 degrees, just above it
        {15.0, {100, 100}, {100, 100}},   // on the anchor
        {15.0, {100, 150}, {100, 150}},   // already on a multiple
        {45.0, {150, 120}, {153, 100}},   // a subclass's own step: 21.8 degrees
        {45.0, {150, 122}, {138, 138}},   // 23.7 degrees
    };
    SnappingLine line(layer, AScreenPoint{}, 15.0);
    for (const Case& c : cases) {
        line.step = c.step;
        EXPECT_EQ(line.Snap(AScreenPoint{100, 100}, c.pointer), c.snapped)
            << c.pointer.x << "," << c.pointer.y << " step " << c.step;
    }
}

TEST_F(RubberTest, ShiftSnapsTheRubberLineAboutItsAnchor)
{
    auto* line = A_NEW SnappingLine(layer, Press(110, 110));
    AScreenPoint done;
    line->done = &done;
    // The first step constrains twice (before and after the hysteresis
    // test), and a snapped point snapped again may move by a pixel: the
    // last step (after a key, so that the motions are not merged) snaps
    // the pointer once.
    driver.MouseMove(130, 130, EVENT_MOD_SHIFT);
    driver.Key(EVENT_KEY_CHAR, 'x', EVENT_MOD_SHIFT);
    driver.MouseMove(120, 114, EVENT_MOD_SHIFT);
    driver.MouseUp(120, 114, 1, EVENT_MOD_SHIFT);
    driver.MouseMove(120, 114, EVENT_MOD_SHIFT);
    line->Dispatch();
    const AScreenPoint anchor = At(110, 110);
    EXPECT_EQ(done, (AScreenPoint{anchor.x + 10, anchor.y + 2}));
    EXPECT_EQ(gTrackersDeleted, 1); // not undoable: the handler deletes it
}

class RecordingRect : public ARectTracker {
public:
    using ARectTracker::ARectTracker;
    ~RecordingRect() override { ++gTrackersDeleted; }
    void Do() override { done = GetTrackedRect(); }
    AScreenRect done;
};

TEST_F(RubberTest, ARectangleDraggedAnyWayIsTheSameRectangle)
{
    struct Drag {
        int16_t fromX, fromY, toX, toY;
    };
    const Drag drags[] = {{60, 50, 160, 120}, {160, 120, 60, 50}, {160, 50, 60, 120}, {60, 120, 160, 50}};
    std::vector<AScreenRect> done;
    std::vector<RES_Box> drawn;
    for (const Drag& d : drags) {
        driver.ClearDrawing();
        auto* tracker = A_NEW RecordingRect(7, &handler, true, false, layer, Press(d.fromX, d.fromY));
        driver.MouseMove(int16_t((d.fromX + d.toX) / 2), int16_t((d.fromY + d.toY) / 2));
        driver.MouseMove(d.toX, d.toY);
        driver.MouseUp(d.toX, d.toY);
        driver.MouseMove(d.toX, d.toY);
        tracker->Dispatch();
        ASSERT_EQ(handler.GetLastCommand(), tracker);
        done.push_back(tracker->done);
        // The last rectangle drawn is the final feedback erased at the release.
        const DrawCall* last = nullptr;
        for (const DrawCall& call : driver.Drawing())
            if (call.call == "DRAW_Rect")
                last = &call;
        ASSERT_NE(last, nullptr);
        drawn.push_back(last->box);
        handler.CommitLastCommand();
    }
    const AScreenPoint corner = At(60, 50);
    EXPECT_EQ(done[0], (AScreenRect{corner.x, corner.y, 101, 71})); // both corner pixels
    for (size_t i = 1; i < done.size(); ++i) {
        EXPECT_EQ(done[i], done[0]) << i;
        EXPECT_EQ(drawn[i].x, drawn[0].x) << i;
        EXPECT_EQ(drawn[i].y, drawn[0].y) << i;
        EXPECT_EQ(drawn[i].w, drawn[0].w) << i;
        EXPECT_EQ(drawn[i].h, drawn[0].h) << i;
    }
    EXPECT_EQ(drawn[0].w, 101);
    EXPECT_EQ(gTrackersDeleted, 4);
}

} // namespace
