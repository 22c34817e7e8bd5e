// The zoom command, the zoom tool and its rectangle, and the zoom field.
#include "ToolWorld.h"

#include <cmath>
#include <limits>

#include "AZoomCommand.h"
#include "AZoomField.h"
#include "AZoomTrack.h"
#include "CommandNumbers.h"

namespace {

// Works on one probe layer and the window's zoom field. The zoom starts at 1, shown as "100", and
// the tests count on that.
class Zoom : public ToolWorld {
protected:
    void SetUp() override
    {
        // The base comes first, since the window, the layers and the scale used below are its
        // members.
        ToolWorld::SetUp();
        Use("Probe");
        probeLayer = dynamic_cast<ProbeLayer*>(Layer("Probe"));
        field = dynamic_cast<AZoomField*>(window->FindWidget("Zoom*ZoomField"));
        ASSERT_NE(field, nullptr);
        field->Attach(&layers, &scale);
    }
    AZoomCommand* OnlyZoomPosted()
    {
        // Taking empties the queue, so call this once for an action. Null means that no command or
        // several were posted, or that the one posted is not a zoom.
        auto posted = TakePosted();
        return posted.size() == 1 ? dynamic_cast<AZoomCommand*>(posted[0]) : nullptr;
    }
    // Executes a command as its handler does when the main loop runs it.
    void Execute(ACommand* command) { document.ExecuteCommand(command); }
    void Undo()
    {
        // What the undo command posts is run at once, so callers can check the scale right after.
        document.DoCommand(kCmdUndo);
        RunPosted();
    }
    // Converted at the current zoom, so the result changes when a zoom is executed.
    APoint ViewCentre() { return probeLayer->ScreenToWorld(scroller->GetViewCentre()); }

    ProbeLayer* probeLayer = nullptr;
    AZoomField* field = nullptr;
};

TEST_F(Zoom, AToolClickDoublesOrHalvesAboutThePointAndUndoes)
{
    ATool* zoom = Tool("ZoomTool");
    const AScreenPoint point{150, 120};
    // Taken at zoom 1, before a command changes what the screen point stands for.
    const APoint world = probeLayer->ScreenToWorld(point);

    // With Shift the click halves, 1 to 0.5; without it the click doubles, 1 to 2. The undo in
    // between is needed, or the second click would only lead back to 1.
    Hold(EVENT_MOD_SHIFT);
    EXPECT_EQ(zoom->OnClick(point), 1);
    AZoomCommand* half = OnlyZoomPosted();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetZoom(), 0.5);
    EXPECT_EQ(half->GetCentre().x, world.x);
    EXPECT_EQ(half->GetCentre().y, world.y);
    EXPECT_EQ(half->GetName(), "Zoom");
    EXPECT_EQ(half->GetId(), 10005);
    taken.clear();
    Execute(half);
    EXPECT_EQ(scale.GetZoom(), 0.5);
    EXPECT_EQ(field->GetText(), "50");
    Undo();
    EXPECT_EQ(scale.GetZoom(), 1.0);
    EXPECT_EQ(field->GetText(), "100");

    Hold(0);
    EXPECT_EQ(zoom->OnClick(point), 1);
    AZoomCommand* twice = OnlyZoomPosted();
    ASSERT_NE(twice, nullptr);
    taken.clear();
    Execute(twice);
    EXPECT_EQ(scale.GetZoom(), 2.0);
    // The clicked point is now in the middle of the view.
    const double pixel = probeLayer->ScreenToWorldLength(1);
    // The length of a pixel is measured after the zoom. Two of them leave room for rounding to
    // whole screen positions.
    EXPECT_NEAR(ViewCentre().x, world.x, 2 * pixel);
    EXPECT_NEAR(ViewCentre().y, world.y, 2 * pixel);
}

TEST_F(Zoom, ARectangleFitsTheViewAndTheViewFitsTheRectangleWhenZoomingOut)
{
    AScreenPoint visible{};
    scroller->GetChildExtent(&visible);
    // In a square view the longer side of the rectangle, its width of 100, decides the zoom in
    // both directions.
    ASSERT_EQ(visible.x, visible.y) << "a square view";
    const AScreenRect wide{100, 100, 100, 50};
    AZoomCommand in(probeLayer, wide, false);
    // For a view of 400 pixels, the width asks for 400 / 100 = 4 and the height for 400 / 50 = 8.
    // The smaller one keeps the whole rectangle visible.
    EXPECT_DOUBLE_EQ(in.GetZoom(), visible.x / 100.0);
    // The middle of the rectangle: 100 + 100 / 2 and 100 + 50 / 2.
    const APoint middle = probeLayer->ScreenToWorld(AScreenPoint{150, 125});
    EXPECT_EQ(in.GetCentre().x, middle.x);
    EXPECT_EQ(in.GetCentre().y, middle.y);
    AZoomCommand out(probeLayer, wide, true);
    // The inverse ratio: with 400 pixels, 100 / 400 = 0.25.
    EXPECT_DOUBLE_EQ(out.GetZoom(), 100.0 / visible.x);

    // Relative to the zoom at the time it is made.
    scale.SetZoom(2.0, scroller, nullptr);
    AZoomCommand relative(probeLayer, wide, false);
    EXPECT_DOUBLE_EQ(relative.GetZoom(), 2.0 * visible.x / 100.0);
}

TEST_F(Zoom, AToolDragPostsTheRectangleTrackerThatPostsTheFittingZoom)
{
    Hold(EVENT_MOD_SHIFT);
    EXPECT_EQ(Tool("ZoomTool")->OnDrag(AScreenPoint{20, 20}), 1);
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    auto* track = dynamic_cast<AZoomTrack*>(posted[0]);
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->CanUndo());
    // Started and done at the same point without a move between, so the rectangle stays at its
    // smallest size.
    track->Start(AScreenPoint{20, 20}, AScreenPoint16{0, 0});
    track->Do();
    AZoomCommand* zoom = OnlyZoomPosted();
    ASSERT_NE(zoom, nullptr);
    AScreenPoint visible{};
    // The larger ratio wins: a view of 400 by 300 would give 1 / 300.
    scroller->GetChildExtent(&visible);
    // Zooming out of a one-pixel rectangle.
    EXPECT_DOUBLE_EQ(zoom->GetZoom(), std::max(1.0 / visible.x, 1.0 / visible.y));
}

TEST_F(Zoom, AZoomAboveTheMaximumIsCappedAndUndone)
{
    // Starting away from 1 shows that undo restores the earlier zoom and not the default.
    scale.SetZoom(1.5, scroller, nullptr);
    auto* zoom = A_NEW AZoomCommand(probeLayer, scale.GetMaxZoom() * 10);
    Execute(zoom);
    EXPECT_EQ(scale.GetZoom(), scale.GetMaxZoom());
    Undo();
    EXPECT_EQ(scale.GetZoom(), 1.5);
}

TEST_F(Zoom, AZoomThatIsNotPositiveAndFiniteChangesNothing)
{
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for zero or less would let it through.
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        AZoomCommand zoom(probeLayer, bad);
        zoom.Do();
        EXPECT_EQ(scale.GetZoom(), 1.0) << bad;
    }
}

TEST_F(Zoom, TheFieldTakesAWholePercentageAndRefusesAnythingElse)
{
    EXPECT_EQ(field->GetText(), "100");
    // Spaces around the number and a plus sign are accepted. The commands are taken but not
    // executed, so the scale stays at 1 throughout.
    for (const char* good : {"150", "150 ", " 150", "+150"}) {
        field->SetText(String(good));
        field->Commit();
        AZoomCommand* zoom = OnlyZoomPosted();
        ASSERT_NE(zoom, nullptr) << good;
        EXPECT_EQ(zoom->GetZoom(), 1.5) << good;
        const APoint centre = ViewCentre();
        EXPECT_EQ(zoom->GetCentre().x, centre.x);
        EXPECT_EQ(zoom->GetCentre().y, centre.y);
    }
    // The last number is 2^32 + 100. Cut to 32 bits it would be 100, the current percentage, and
    // would be accepted silently.
    for (const char* bad : {"150%", "1.5", "0", "-20", "abc", "", "12345678901234567890", "4294967396"}) {
        SCOPED_TRACE(bad);
        const int32_t beeps = driver.BeepCount();
        const size_t alerts = driver.Alerts().size();
        // The answer is set up before Commit, which raises the alert.
        driver.AnswerAlertWith(1);
        field->SetText(String(bad));
        field->Commit();
        EXPECT_TRUE(TakePosted().empty());
        EXPECT_EQ(driver.BeepCount(), beeps + 1);
        ASSERT_EQ(driver.Alerts().size(), alerts + 1);
        EXPECT_EQ(driver.Alerts().back().text, "Please enter a valid number for zoom factor");
        // A refused text is replaced by the percentage in force.
        EXPECT_EQ(field->GetText(), "100");
    }
    field->SetText(String("100"));
    field->Commit();
    EXPECT_TRUE(TakePosted().empty()) << "the current percentage";
}

TEST_F(Zoom, ReturnInTheFieldZoomsAndACtrlPressReturnsToOneHundred)
{
    field->SetText(String(""));
    // The line feed stands for Return and commits the text; the posted command still has to be
    // run.
    driver.TypeInto("Zoom*ZoomField", "250\n");
    driver.RunUntilIdle();
    RunPosted();
    EXPECT_EQ(scale.GetZoom(), 2.5);
    EXPECT_EQ(field->GetText(), "250");

    driver.MouseDown(120, 10, 1, EVENT_MOD_CTRL);
    driver.MouseUp(120, 10, 1, EVENT_MOD_CTRL);
    driver.RunUntilIdle();
    RunPosted();
    EXPECT_EQ(scale.GetZoom(), 1.0);
    EXPECT_EQ(field->GetText(), "100");
}

TEST_F(Zoom, AZoomPaintsTheViewOnce)
{
    // Paints still pending from the set-up are finished before the counter is reset, so only those
    // of the zoom count.
    driver.RunUntilIdle();
    probeLayer->paints = 0;
    field->SetText(String("200"));
    field->Commit();
    RunPosted();
    driver.RunUntilIdle();
    EXPECT_EQ(scale.GetZoom(), 2.0);
    EXPECT_EQ(probeLayer->paints, 1);
}

} // namespace
