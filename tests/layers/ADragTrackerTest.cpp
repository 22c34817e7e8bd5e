// The drag of a selection through its interaction handler: the dragged
// bounds kept inside the view, the move and its exact undo, a refused move
// that stays refused through undo and redo, and the detach command's drag
// that is no undo step of its own.
#include "ADragTracker.h"

#include <gtest/gtest.h>

#include "InteractionRecorder.h"
#include "TrackerFixture.h"

namespace {

class CountedDrag : public ADragTracker {
public:
    ~CountedDrag() override { ++gTrackersDeleted; }
};

class DragTest : public TrackerFixture {
protected:
    CountedDrag* Make(AScreenPoint press, bool fromDetach = false)
    {
        auto* tracker = A_NEW CountedDrag();
        tracker->InitDrag(0, &handler, layer, press, &recorder, nullptr, kPartKind, fromDetach);
        return tracker;
    }
    void Drag(CountedDrag* tracker, int16_t x, int16_t y)
    {
        driver.MouseMove(int16_t(x - 5), int16_t(y - 5));
        driver.MouseMove(x, y);
        driver.MouseUp(x, y);
        driver.MouseMove(x, y);
        tracker->Dispatch();
        EXPECT_EQ(layer->GetLock(), nullptr);
    }

    static constexpr int32_t kPartKind = 1;
    InteractionRecorder recorder;
};

TEST_F(DragTest, TheDraggedBoundsStayInsideTheView)
{
    AScreenRect view;
    layer->GetBounds(&view);
    struct Case {
        int32_t width;
        int16_t toX;
    };
    // 800 wide: stops with its right edge on the view's; wider than the view:
    // its left edge stays on the view's, whichever way it is dragged.
    for (Case c : {Case{800, 200}, Case{900, 200}, Case{900, 20}}) {
        recorder.moves.clear();
        recorder.boundsAsked = 0;
        const AScreenPoint press = Press(60, 100);
        recorder.bounds = AScreenRect{press.x - 10, press.y - 10, c.width, 20};
        Drag(Make(press), c.toX, 100);
        EXPECT_EQ(recorder.boundsAsked, 1);
        ASSERT_EQ(recorder.moves.size(), 1u) << c.width;
        const int32_t left = recorder.bounds.x + recorder.moves[0].displacement.x;
        if (c.width < view.width)
            EXPECT_EQ(left + c.width, view.x + view.width);
        else
            EXPECT_EQ(left, view.x) << "to " << c.toX;
        EXPECT_EQ(recorder.moves[0].displacement.y, 0);
        handler.CommitLastCommand();
    }
    EXPECT_EQ(gTrackersDeleted, 3);
    EXPECT_EQ(recorder.tokensDeleted, 3);
}

TEST_F(DragTest, UndoMovesBackByTheSameScreenAndWorldDisplacement)
{
    recorder.bounds = AScreenRect{0, 0, 10, 10};
    recorder.offer = 1;
    CountedDrag* tracker = Make(Press(60, 60));
    EXPECT_EQ(recorder.beginKind, kPartKind);
    EXPECT_EQ(tracker->AllowsCursorUpdate(), 1);
    Drag(tracker, 97, 83);
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    EXPECT_EQ(tracker->GetName(), String("Drag"));
    const AScreenPoint moved{37, 23};
    ASSERT_EQ(recorder.moves.size(), 1u);
    EXPECT_EQ(recorder.moves[0].displacement, moved);
    EXPECT_EQ(recorder.moves[0].world, layer->ScreenToWorldOffset(moved));
    EXPECT_EQ(recorder.moves[0].undo, 0);
    // The feedback followed the pointer and was erased at the release.
    ASSERT_FALSE(recorder.feedback.empty());
    EXPECT_EQ(recorder.feedback.back().displacement, moved);
    EXPECT_EQ(recorder.feedback.back().undo, 0);

    tracker->Undo();
    ASSERT_EQ(recorder.moves.size(), 2u);
    EXPECT_EQ(recorder.moves[1].displacement, (AScreenPoint{-37, -23}));
    EXPECT_EQ(recorder.moves[1].world.x, -recorder.moves[0].world.x);
    EXPECT_EQ(recorder.moves[1].world.y, -recorder.moves[0].world.y);
    EXPECT_EQ(recorder.moves[1].undo, 1);
    tracker->Redo();
    ASSERT_EQ(recorder.moves.size(), 3u);
    EXPECT_EQ(recorder.moves[2].displacement, moved);
    EXPECT_EQ(recorder.ends, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(DragTest, ARefusedMoveLeavesEverythingInPlaceThroughDoUndoAndRedo)
{
    recorder.canMove = false;
    CountedDrag* tracker = Make(Press(60, 60));
    Drag(tracker, 97, 83);
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    tracker->Undo();
    tracker->Redo();
    EXPECT_TRUE(recorder.moves.empty());
    EXPECT_EQ(recorder.moveChecks, 2); // Redo checks again
    EXPECT_EQ(recorder.ends, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(DragTest, TheDetachCommandsDragIsNotUndoable)
{
    CountedDrag* tracker = Make(Press(60, 60), true);
    EXPECT_EQ(tracker->AllowsCursorUpdate(), 0);
    Drag(tracker, 97, 83);
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
    EXPECT_EQ(recorder.moves.size(), 1u);
    EXPECT_EQ(gTrackersDeleted, 1);
    EXPECT_EQ(recorder.tokensDeleted, 1);
}

} // namespace
