// The arrow and lasso tools on the probe layer: what they ask of its
// interaction part and what they post.
#include "ToolWorld.h"

#include "ADragTracker.h"
#include "ALassoSelectTracker.h"
#include "ASelectRectTracker.h"
#include "ASelectionCommand.h"

namespace {

// Two parts: part0 at (10..19, 10..19), part1 at (50..59, 10..19).
class ArrowTool : public ToolWorld {
protected:
    // Rectangles are given as left, top, width and height, so a left of 10 and a width of 10 cover
    // 10 to 19. The parts are in place before the layer is put to use and the arrow looked up.
    void SetUp() override
    {
        ToolWorld::SetUp();
        probe.parts = {{AScreenRect{10, 10, 10, 10}, &items[0]}, {AScreenRect{50, 10, 10, 10}, &items[1]}};
        Use("Probe");
        arrow = Tool("ArrowTool");
        ASSERT_TRUE(arrow->IsAttached());
    }
    // The selection is written straight into the probe, and the log is emptied afterwards, so a
    // test reads only the calls its own action causes.
    void SelectFirst()
    {
        probe.selected = {&items[0]};
        probe.log.clear();
    }
    // The dynamic cast also counts classes derived from T, and a message of another kind adds
    // nothing.
    template <class T>
    int32_t Count(const std::vector<ACommandMessage*>& posted)
    {
        int32_t n = 0;
        for (ACommandMessage* m : posted)
            n += dynamic_cast<T*>(m) ? 1 : 0;
        return n;
    }

    // The items' addresses identify the parts: the probe's selection holds pointers to them, which
    // the tests turn back into the indices 0 and 1.
    AGraphicItem items[2] = {AGraphicItem(true, true, false), AGraphicItem(true, true, false)};
    ATool* arrow = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ArrowTool, ClicksSelectToggleAndPostOneSelectionCommand)
{
    struct Case {
        const char* what;
        int32_t mods;
        AScreenPoint point;
        Log log;
        std::set<int> selectedAfter;
    };
    const AScreenPoint nothing{100, 100}, selectedPart{12, 12}, otherPart{52, 12};
    // Each case begins with part0 selected. Without Shift, a click elsewhere drops that selection
    // before anything new is selected. With Shift, a click on nothing keeps it and a click on a
    // part changes that part alone.
    const Case cases[] = {
        {"nothing", 0, nothing, {"find 0", "deselect all 7"}, {}},
        {"selected", 0, selectedPart, {"find 0", "click selected part0"}, {0}},
        {"unselected", 0, otherPart, {"find 0", "deselect all 7", "select part1"}, {1}},
        {"Shift nothing", EVENT_MOD_SHIFT, nothing, {"find 0", "click selected none"}, {0}},
        {"Shift selected", EVENT_MOD_SHIFT, selectedPart, {"find 0", "deselect part0"}, {}},
        {"Shift unselected", EVENT_MOD_SHIFT, otherPart, {"find 0", "select part1"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.mods);
        SelectFirst();
        EXPECT_EQ(arrow->Click(c.point), 1);
        EXPECT_EQ(probe.log, c.log);
        std::set<int> selected;
        for (int i = 0; i < 2; ++i)
            if (probe.selected.count(&items[i]))
                selected.insert(i);
        EXPECT_EQ(selected, c.selectedAfter);
        auto posted = TakePosted();
        // One command is posted even when the click leaves the selection as it was, as with the
        // part already selected.
        ASSERT_EQ(posted.size(), 1u);
        auto* selection = dynamic_cast<ASelectionCommand*>(posted[0]);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->GetSelectionHolder(), &probe);
        EXPECT_EQ(tools->GetCurrentTool(), "ArrowTool");
    }
}

TEST_F(ArrowTool, DoubleClickShowsThePartsInformationOnlyOverAPart)
{
    Hold(0);
    EXPECT_EQ(arrow->DoubleClick(AScreenPoint{52, 12}), 1);
    EXPECT_EQ(probe.log, (Log{"find 5", "info part1"}));
    probe.log.clear();
    // Over empty space the answer is 0, so the double click counts as not handled, and neither
    // case posts a command.
    EXPECT_EQ(arrow->DoubleClick(AScreenPoint{100, 100}), 0);
    EXPECT_EQ(probe.log, (Log{"find 5"}));
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(ArrowTool, DragsMoveTheSelectionOrStretchASelectionRectangle)
{
    struct Case {
        const char* what;
        int32_t mods;
        AScreenPoint point;
        Log log;
        int32_t drags, rects;
        Log afterRect;
    };
    // A drag from an unselected part selects that part first, so the drag moves it and not the old
    // selection. With Shift a drag never moves anything, even from the selected part: it stretches
    // a rectangle that toggles what it touches.
    const Case cases[] = {
        {"on the selected part", 0, {12, 12}, {"find 2", "begin drag part0"}, 1, 0, {}},
        {"on an unselected part",
         0,
         {52, 12},
         {"find 2", "deselect all 7", "select part1", "begin drag part1"},
         1,
         0,
         {}},
        {"on nothing", 0, {100, 100}, {"find 2"}, 0, 1, {"deselect all 7", "select in 100,100,1,1 7"}},
        {"with Shift on the selected part", EVENT_MOD_SHIFT, {12, 12}, {"find 3"}, 0, 1, {"toggle in 12,12,1,1 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.mods);
        SelectFirst();
        EXPECT_EQ(arrow->Drag(c.point), 1);
        EXPECT_EQ(probe.log, c.log);
        auto posted = TakePosted();
        EXPECT_EQ(Count<ADragTracker>(posted), c.drags);
        EXPECT_EQ(Count<ASelectRectTracker>(posted), c.rects);
        if (c.rects == 1) {
            probe.log.clear();
            auto* rect = dynamic_cast<ASelectRectTracker*>(posted.back());
            // Released where it was pressed: the one-pixel rectangle there.
            rect->Start(c.point, AScreenPoint16{0, 0});
            rect->Do();
            EXPECT_EQ(probe.log, c.afterRect);
            auto selection = TakePosted();
            ASSERT_EQ(selection.size(), 1u);
            EXPECT_NE(dynamic_cast<ASelectionCommand*>(selection[0]), nullptr);
        }
        // Deleting a posted tracker lets go of the layer it holds.
        DropPosted();
    }
}

TEST_F(ArrowTool, AFailureAsTheDragBeginsIsShownAndAnsweredNo)
{
    probe.failBeginDrag = true;
    Hold(0);
    SelectFirst();
    // The failure is reported in an alert while Drag is still running, so the answer is queued
    // first.
    driver.AnswerAlertWith(1);
    EXPECT_EQ(arrow->Drag(AScreenPoint{12, 12}), 0);
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Cant perform this operation");
    EXPECT_TRUE(TakePosted().empty());
    // A drag that could not begin must leave the layer without a lock, besides posting no tracker.
    EXPECT_EQ(Layer("Probe")->GetLock(), nullptr);
}

TEST_F(ArrowTool, TheThirdModifierKeyReachesTheZoomToolFromTheArrowAndTheLasso)
{
    for (const char* current : {"ArrowTool", "LassoTool"}) {
        tools->SelectTool(String(current));
        // Adding Shift to Alt makes no difference, while Ctrl alone leaves the current tool in
        // charge.
        for (int32_t mods : {int32_t(EVENT_MOD_ALT), int32_t(EVENT_MOD_ALT | EVENT_MOD_SHIFT)}) {
            Hold(mods);
            for (int32_t action : {1, 2, 4, 8})
                EXPECT_EQ(tools->GetActiveTool(action), Tool("ZoomTool")) << current << " " << mods << " " << action;
        }
        Hold(EVENT_MOD_CTRL);
        EXPECT_EQ(tools->GetActiveTool(1), Tool(current));
    }
}

TEST_F(ArrowTool, ALassoClickSelectsLikeTheArrowAndADragDrawsALasso)
{
    tools->SelectTool(String("LassoTool"));
    ATool* lasso = Tool("LassoTool");
    EXPECT_EQ(lasso->IsEnabled(), 1);
    for (int32_t mods : {0, int32_t(EVENT_MOD_SHIFT)}) {
        Hold(mods);
        EXPECT_EQ(tools->GetActiveTool(1), arrow);
        // While the lasso is current, only the drag (2) stays with it. The click (1) and the
        // double click (4) go to the arrow.
        EXPECT_EQ(tools->GetActiveTool(2), lasso);
    }
    Hold(0);
    EXPECT_EQ(tools->GetActiveTool(4), arrow);
    // A Shift double click is no shortcut and the lasso has none of its own.
    Hold(EVENT_MOD_SHIFT);
    EXPECT_EQ(tools->GetActiveTool(4)->DoubleClick(AScreenPoint{12, 12}), 0);

    Hold(0);
    SelectFirst();
    EXPECT_EQ(tools->GetActiveTool(1)->Click(AScreenPoint{52, 12}), 1);
    EXPECT_EQ(probe.log, (Log{"find 0", "deselect all 7", "select part1"}));
    // The arrow handled the click, but the lasso is still the chosen tool.
    EXPECT_EQ(tools->GetCurrentTool(), "LassoTool");
    DropPosted();

    probe.log.clear();
    Hold(EVENT_MOD_SHIFT);
    EXPECT_EQ(tools->GetActiveTool(2)->Drag(AScreenPoint{30, 30}), 1);
    EXPECT_EQ(probe.log, (Log{"find 4"}));
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(dynamic_cast<ALassoSelectTracker*>(posted[0]), nullptr);
    EXPECT_EQ(tools->GetCurrentTool(), "LassoTool");

    probe.parts.clear();
    // The lasso is enabled only while the layer has parts to select.
    EXPECT_EQ(lasso->IsEnabled(), 0);
}

} // namespace
