// Contour creation through the tracking loop on an information and a domain
// layer: open, closed and one-point contours, the refused start and vertices
// with their beeps, vertices taken back, the values dialog's Cancel, and undo
// with the former selection.
#include "AContourResources.h"
#include "ACreateContour.h"
#include "PEN.h"

#include "AItemValuesDialog.h"
#include "ContourViewFixture.h"
#include "EVENT.h"

namespace {

// The values dialog answers what the test says.
class AnsweringDialog : public AItemValuesDialog {
public:
    // Showing and taking rows do nothing, so a contour's values stay as they are whatever the
    // answer.
    void ShowValueRows(AValueRowList&) override {}
    void TakeValueRows(AValueRowList&) override {}
    int32_t RunModal() override
    {
        // Counted before the answer is given, so a cancelled dialog counts as shown too. 1
        // confirms and 0 cancels.
        ++gShown;
        return gConfirm ? 1 : 0;
    }
    // Static, because the family creates the dialog through the maker and a test has no instance
    // to set up beforehand. SetUp resets both for each test.
    static inline bool gConfirm = true;
    static inline int32_t gShown = 0;
};

class ContourCreation : public ContourViewTest {
protected:
    void SetUp() override
    {
        ContourViewTest::SetUp();
        AnsweringDialog::gConfirm = true;
        AnsweringDialog::gShown = 0;
        AGraphicContourFamily::SetValuesDialogMaker(
            [](AGraphicContourFamily&, AGraphicContour&) -> AItemValuesDialog* { return new AnsweringDialog; });
        // Removal keys are told apart by their times, across trackers too.
        static int64_t clock = 2000000;
        // The clock is static and moves on 100,000 for each test, so no test repeats the key times
        // of an earlier one.
        clock += 100000;
        driver.SetClock(clock);
    }
    void TearDown() override
    {
        // The maker belongs to the family class and would otherwise outlast this fixture and serve
        // other tests' contours.
        AGraphicContourFamily::SetValuesDialogMaker(nullptr);
        ContourViewTest::TearDown();
    }
    // The layer's point under a window point.
    AScreenPoint At(int16_t x, int16_t y)
    {
        AScreenPoint point;
        layer->ToolkitToLogical(AScreenPoint16{x, y}, &point);
        return point;
    }
    APoint World(int16_t x, int16_t y) { return layer->ScreenToWorld(At(x, y)); }
    // A closed square contour given in window points.
    AGraphicContour* AddSquare(int16_t x, int16_t y, int16_t size)
    {
        const auto s = int16_t(size);
        // The first corner is given again as the fifth point, which makes the contour closed.
        return Add(Points({World(x, y), World(int16_t(x + s), y), World(int16_t(x + s), int16_t(y + s)),
                           World(x, int16_t(y + s)), World(x, y)}));
    }
    // Pressed and released at the start, as the tool posts the tracker.
    ACreateContour* Start(int16_t x, int16_t y, bool closed = false, bool onePoint = false)
    {
        driver.MouseDown(x, y, 1);
        driver.Step();
        const AScreenPoint press = At(x, y);
        // The release is used up before the tracker exists, so the tracking does not find a
        // left-over event of the starting click.
        driver.MouseUp(x, y, 1);
        driver.RunUntilIdle();
        // Taken before the tracker is created, since its constructor already beeps when it refuses
        // the start.
        beepsBefore = driver.BeepCount();
        return A_NEW ACreateContour(layer, press, closed, onePoint);
    }
    void Click(int16_t x, int16_t y, int32_t button = 1)
    {
        driver.MouseDown(x, y, button);
        driver.MouseUp(x, y, button);
    }
    void Key(int32_t code, char character)
    {
        // Each key gets a time of its own; two keys at the same time could not be told apart as
        // removals.
        driver.AdvanceClock(10);
        driver.Key(code, character);
    }
    // Runs the tracking and the command; the contour it created, or none.
    AGraphicContour* Finish(ACreateContour* tracker)
    {
        // Queued behind the test's clicks and keys, so the tracking sees this move after them.
        driver.MouseMove(300, 200);
        const int32_t before = Family().ContourCount();
        tracker->Dispatch();
        driver.RunUntilIdle();
        // An unchanged count means a refused or cancelled creation. The tests do not use the
        // tracker after a null result.
        if (Family().ContourCount() == before)
            return nullptr;
        EXPECT_EQ(handler.GetLastCommand(), tracker);
        return tracker->GetContour();
    }
    int32_t Beeps() const { return driver.BeepCount() - beepsBefore; }
    // For a closed contour the list ends with the first vertex once more.
    std::vector<APoint> Vertices(AGraphicContour* contour)
    {
        std::vector<APoint> out;
        for (int32_t i = 0; i < contour->VertexCount(); ++i)
            out.push_back(contour->GetVertex(i));
        return out;
    }

    int32_t beepsBefore = 0;
};

TEST_F(ContourCreation, AnOpenLineIsCreatedValuedAndSelected)
{
    AGraphicContour* old = AddSquare(250, 200, 20);
    old->Select(layer);
    ACreateContour* tracker = Start(50, 50);
    Click(100, 50);
    Click(100, 100);
    Click(101, 101); // near the last vertex: ends the line
    AGraphicContour* contour = Finish(tracker);
    ASSERT_NE(contour, nullptr);
    // The ending click at (101, 101) only finishes the line and adds no vertex of its own.
    EXPECT_EQ(Vertices(contour), (std::vector<APoint>{World(50, 50), World(100, 50), World(100, 100)}));
    EXPECT_FALSE(contour->IsClosed());
    EXPECT_EQ(AnsweringDialog::gShown, 1);
    EXPECT_TRUE(contour->IsSelected());
    EXPECT_FALSE(old->IsSelected());
    EXPECT_EQ(tracker->GetName(), String("Create Contour"));
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ContourCreation, AClosedContourEndsNearItsFirstOrItsLastVertex)
{
    struct Case {
        int16_t endX, endY;
        const char* what;
    };
    // Both ends must give the same triangle. Ending near the last vertex still leads back to the
    // first, so the list has four entries with (50, 50) at both ends.
    for (Case c : {Case{51, 49, "near the first"}, Case{101, 101, "near the last"}}) {
        ACreateContour* tracker = Start(50, 50, true);
        Click(100, 50);
        Click(100, 100);
        Click(c.endX, c.endY);
        AGraphicContour* contour = Finish(tracker);
        ASSERT_NE(contour, nullptr) << c.what;
        EXPECT_TRUE(contour->IsClosed()) << c.what;
        EXPECT_EQ(Beeps(), 0) << c.what;
        EXPECT_EQ(Vertices(contour),
                  (std::vector<APoint>{World(50, 50), World(100, 50), World(100, 100), World(50, 50)}))
            << c.what;
        // The command is committed first so that it no longer refers to the contour, which is then
        // taken off the layer and deleted. The second case would otherwise start on the first
        // one's outline and be refused.
        handler.CommitLastCommand();
        layer->RemoveContour(contour);
        delete contour;
    }
}

// The rubber line from the last vertex keeps the feedback pen; the line back
// to the first vertex is drawn with the contour module's closing-line pen.
TEST_F(ContourCreation, TheClosingLineHasAPenOfItsOwn)
{
    RES_Obj closingPen = AContourResources::GetPen(AContourResources::kCloseLinePen);
    ASSERT_NE(closingPen, nullptr);
    ACreateContour* tracker = Start(50, 50, true);
    Click(100, 50);
    Click(100, 100);
    // The moves after the third vertex make the tracker draw its feedback with both lines: one
    // from (100, 100) to the pointer and one back to (50, 50).
    driver.MouseMove(60, 140);
    driver.MouseMove(70, 150);
    Click(51, 49);
    ASSERT_NE(Finish(tracker), nullptr);
    const DrawPoint first{50, 50}, last{100, 100};
    int32_t closing = 0, rubber = 0;
    for (const DrawCall& call : driver.Drawing()) {
        // Only plain two-point lines can be feedback lines; the other drawing is passed over.
        if (call.shape != DRAW_SHAPE_LINE || call.points.size() != 2)
            continue;
        // A line from the first vertex is the rubber line of the start.
        if (call.points[1] == first && !(call.points[0] == first) && !(call.points[0] == DrawPoint{100, 50})) {
            ++closing;
            EXPECT_EQ(call.penWidth, PEN_GetWidth(closingPen));
        } else if (call.points[0] == last) {
            // A line starting at the last vertex (100, 100) is the rubber line to the pointer.
            ++rubber;
            EXPECT_EQ(call.penWidth, PEN_GetWidth(tracker->GetFeedbackPen().GetObject()));
        }
    }
    // Without these counts the test would pass if no such line had been drawn at all.
    EXPECT_GT(closing, 0);
    EXPECT_GT(rubber, 0);
    EXPECT_NE(PEN_GetWidth(closingPen), PEN_GetWidth(tracker->GetFeedbackPen().GetObject()))
        << "the pens must differ for the test to tell them apart";
}

TEST_F(ContourCreation, OnePointTakesOneClickAndIsRefusedOnAContour)
{
    AGraphicContour* square = AddSquare(100, 100, 40);
    // The starting press alone places the point, so no click is queued.
    AGraphicContour* point = Finish(Start(60, 60, false, true));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsOnePoint());
    EXPECT_EQ(AnsweringDialog::gShown, 1);
    // Empties the handler, so that the check below for no last command speaks of the refused start
    // alone.
    handler.CommitLastCommand();

    // The square spans 100 to 140 both ways, so (100, 120) lies in the middle of its left edge.
    ACreateContour* refused = Start(100, 120, false, true); // on the square's edge
    EXPECT_TRUE(refused->IsStartRefused());
    // The refusal and its beep come from the constructor, before any tracking.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Finish(refused), nullptr);
    EXPECT_EQ(handler.GetLastCommand(), nullptr) << "a refused start leaves nothing to undo";
    // The square and the first point remain; the refused one added nothing.
    EXPECT_EQ(Family().ContourCount(), 2);
    EXPECT_EQ(square->GetParent(), nullptr);
}

TEST_F(ContourCreation, AStartInsideAnIslandOfADomainLayerIsRefused)
{
    layer->domain = true;
    AGraphicContour* outline = AddSquare(20, 20, 200);
    AGraphicContour* island = AddSquare(80, 80, 40);
    ASSERT_EQ(island->GetParent(), outline);
    // (100, 100) is inside the island, which spans 80 to 120. The start is refused for a one-point
    // contour and for a closed one.
    for (bool onePoint : {true, false}) {
        ACreateContour* tracker = Start(100, 100, !onePoint, onePoint);
        EXPECT_TRUE(tracker->IsStartRefused()) << onePoint;
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(Finish(tracker), nullptr);
    }
    EXPECT_EQ(Family().ContourCount(), 2);
    AGraphicContour* inside = Finish(Start(50, 50, false, true));
    ASSERT_NE(inside, nullptr) << "inside the outline, outside the island";
}

TEST_F(ContourCreation, ACrossingVertexBeepsAndTheLineGoesOn)
{
    AddSquare(100, 100, 40);
    ACreateContour* tracker = Start(50, 120);
    Click(200, 120); // across the square
    EXPECT_EQ(Beeps(), 0) << "checked when the tracking runs";
    // The refused vertex is dropped, so this segment runs from (50, 120) to (60, 200) and stays
    // left of the square. The second click on the same place ends the line.
    Click(60, 200);
    Click(60, 200);
    AGraphicContour* contour = Finish(tracker);
    EXPECT_EQ(Beeps(), 1);
    ASSERT_NE(contour, nullptr);
    // (200, 120) is missing, and the one beep above was for it.
    EXPECT_EQ(Vertices(contour), (std::vector<APoint>{World(50, 120), World(60, 200)}));
}

TEST_F(ContourCreation, AClosedContourAroundOthersBecomesTheirParent)
{
    AGraphicContour* a = AddSquare(100, 100, 20);
    AGraphicContour* b = AddSquare(130, 100, 10);
    // The outline from (80, 80) to (180, 150) holds both squares without touching them, and the
    // click at (81, 81) closes it near its first vertex.
    ACreateContour* tracker = Start(80, 80, true);
    Click(180, 80);
    Click(180, 150);
    Click(80, 150);
    Click(81, 81);
    AGraphicContour* contour = Finish(tracker);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(a->GetParent(), contour);
    EXPECT_EQ(b->GetParent(), contour);
}

TEST_F(ContourCreation, KeysAndButtonThreeTakeVerticesBackAndTheLastRemovalCancels)
{
    ACreateContour* tracker = Start(20, 20);
    // Five clicks at x = 40, 60, 80, 100 and 120 make six vertices with the start. The four
    // removals that follow leave the start and (40, 100).
    for (int16_t x = 40; x <= 120; x += 20)
        Click(x, 100);
    Click(150, 150, 3);
    Key(EVENT_KEY_DELETE, 0);
    driver.MouseMove(151, 150);
    Key(EVENT_KEY_BACKSPACE, 0);
    // The letter d takes back a vertex just as Delete, Backspace and button three do.
    Key(EVENT_KEY_CHAR, 'd');
    Click(200, 200);
    Click(200, 200);
    AGraphicContour* contour = Finish(tracker);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(Vertices(contour), (std::vector<APoint>{World(20, 20), World(40, 100), World(200, 200)}));
    // Without the commit the first contour's command would still be the last one when the
    // cancelled creation is checked.
    handler.CommitLastCommand();

    ACreateContour* cancelled = Start(60, 60);
    // The start is the only vertex, so removing it ends the whole creation.
    Key(EVENT_KEY_DELETE, 0);
    EXPECT_EQ(Finish(cancelled), nullptr);
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
    // Still one from the first contour: a cancelled tracking does not reach the values dialog.
    EXPECT_EQ(AnsweringDialog::gShown, 1);
}

TEST_F(ContourCreation, CancelInTheValuesDialogLeavesNothingToUndo)
{
    AnsweringDialog::gConfirm = false;
    ACreateContour* tracker = Start(50, 50, false, true);
    EXPECT_EQ(Finish(tracker), nullptr);
    EXPECT_EQ(AnsweringDialog::gShown, 1);
    // The contour is already in the family while the dialog is open or is added after it; either
    // way Cancel must leave the family empty.
    EXPECT_EQ(Family().ContourCount(), 0);
    EXPECT_EQ(handler.GetLastCommand(), nullptr);
}

TEST_F(ContourCreation, UndoGivesTheFormerSelectionBackAndRedoSelectsTheContour)
{
    AGraphicContour* a = AddSquare(200, 200, 20);
    AGraphicContour* b = AddSquare(250, 200, 20);
    // One contour is selected and one is not, so the undo has to restore the former selection
    // exactly and not just select everything.
    a->Select(layer);
    ACreateContour* tracker = Start(50, 50, false, true);
    AGraphicContour* contour = Finish(tracker);
    ASSERT_NE(contour, nullptr);
    tracker->Undo();
    EXPECT_EQ(Family().ContourCount(), 2);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    tracker->Redo();
    EXPECT_EQ(Family().ContourCount(), 3);
    // Redo puts the same contour object back, so the pointer taken before the undo still names it.
    EXPECT_TRUE(contour->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    tracker->Undo();
    handler.CommitLastCommand(); // deletes the contour the command holds
}

} // namespace
