// The picture container: its order, the first hit, rectangle and lasso
// selection, taking out and putting back, and dragging.
#include <cmath>
#include <sstream>

#include "APictCircle.h"
#include "APictContainer.h"
#include "APictObjectList.h"
#include "APictArc.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "PictureFixture.h"

namespace {

// A global, because the count has to be readable after the objects are gone. The fixture sets it
// to zero before each test.
int gDeleted = 0;

// Counts its deletions.
class CountedPolygon : public APictPolygon {
public:
    explicit CountedPolygon(const APointList& points) : APictPolygon(points) {}
    ~CountedPolygon() override { ++gDeleted; }
};

// Repeats the first corner as a fifth point. The lasso tests need this closed form, and the export
// test sees it as a count of 5.
APointList Square(double x1, double y1, double x2, double y2)
{
    return Points({APoint(x1, y1), APoint(x2, y1), APoint(x2, y2), APoint(x1, y2), APoint(x1, y1)});
}

} // namespace

class PictContainerTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        gDeleted = 0;
        // The order of these two lines matters: the first is created before the second, and the
        // tests expect it at index 0.
        first = A_NEW CountedPolygon(Square(100, 100, 150, 150));
        second = A_NEW CountedPolygon(Square(120, 120, 200, 200));
        // Added in the opposite order: the container keeps the creation order.
        container.AddItem(second);
        container.AddItem(first);
    }
    // Gives the object found at a point, or null if there is none. The kind starts at -1, so the
    // check also shows that FindPart sets it to 0 when nothing is hit.
    APictObject* Hit(int32_t x, int32_t y, int32_t mode = 0)
    {
        AInteractionHandler* handler = nullptr;
        AGraphicItem* part = nullptr;
        int32_t kind = -1;
        container.FindPart(layer, AScreenPoint{x, y}, mode, &handler, &part, &kind);
        EXPECT_EQ(kind, 0);
        return dynamic_cast<APictObject*>(part);
    }

    APictContainer container;
    CountedPolygon* first = nullptr;
    CountedPolygon* second = nullptr;
};

TEST_F(PictContainerTest, HoldsEachObjectOnceInCreationOrder)
{
    // Adding an object that is already held is refused and the count stays at 2. Removing one that
    // is not held is refused as well.
    EXPECT_FALSE(container.AddItem(first));
    EXPECT_EQ(container.GetChildCount(), 2);
    APictCircle stranger(APoint(0, 0), 1);
    EXPECT_FALSE(container.RemoveItem(&stranger));
    EXPECT_EQ(container.GetChildCount(), 2);
    EXPECT_EQ(container.GetChild(0), first);
    EXPECT_EQ(container.GetChild(1), second);
    EXPECT_EQ(container.GetPartCount(), 2);
    EXPECT_EQ(container.GetItemAt(1), second);
    EXPECT_EQ(container.GetKind(), APictContainer::kContainerKind);
    EXPECT_TRUE(container.IsContainer());
}

TEST_F(PictContainerTest, TheFirstHitInOrderWins)
{
    // (125, 150) lies on the outlines of both, (120, 180) only on the second's.
    EXPECT_EQ(Hit(125, 150), first);
    EXPECT_EQ(Hit(120, 180), second);
    EXPECT_EQ(Hit(300, 280), nullptr);
    // The point is 5 units from the second's left edge at x = 120, and the second answers once the
    // first is out of the way. Adding the first again puts it back ahead of the second, not at the
    // end.
    container.RemoveItem(first);
    EXPECT_EQ(Hit(125, 150), second);
    container.AddItem(first);
    EXPECT_EQ(container.GetChild(0), first);
    EXPECT_EQ(Hit(125, 150), first);
}

TEST_F(PictContainerTest, SelectedInnerContainersAnswerForThemselves)
{
    APictContainer* inner = A_NEW APictContainer;
    APictCircle* circle = A_NEW APictCircle(APoint(300, 250), 10);
    // The circle goes into the inner container only, so the outer one has it as a grandchild and
    // not as a child.
    inner->AddItem(circle);
    container.AddItem(inner);
    APictPolygon* frame = A_NEW APictPolygon(Square(280, 230, 320, 270));
    container.AddItem(frame);
    // The inner container has no extent of its own: the frame is hit.
    EXPECT_EQ(Hit(280, 250, 2), frame);
    // (310, 250) is the rightmost point of the circle, at 300 + 10. The outer container does not
    // find it, while the inner one does when asked directly, and the frame's right edge at 320 is
    // too far away to be hit.
    EXPECT_EQ(container.FindObjectAt(layer, AScreenPoint{310, 250}, APoint(310, 250), Tolerance()), nullptr);
    EXPECT_EQ(inner->FindObjectAt(layer, AScreenPoint{310, 250}, APoint(310, 250), Tolerance()), circle);
}

TEST_F(PictContainerTest, RectangleAndLassoSelection)
{
    // The rectangle is given as position and size, so it covers 90 to 160. That holds the first,
    // which ends at 150, but not the second, which ends at 200.
    container.SelectPartsInRect(layer, AScreenRect{90, 90, 70, 70}, 0);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    // This one reaches 290 and holds both. Toggling turns the selected first off and the
    // unselected second on.
    container.TogglePartsInRect(layer, AScreenRect{90, 90, 200, 200}, 0);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // The lasso calls below build on each other, so they start from an empty selection.
    container.DeselectAllParts(layer, 0);
    EXPECT_EQ(container.GetSelectedCount(), 0);

    // A lasso crossing the first's bounds selects nothing of it; one around them does.
    container.SelectPartsInPolygon(layer, {}, Square(110, 110, 210, 210), AScreenRect{}, ARect(), 0, 0);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // This lasso reaches from 90 to 160, around the whole of the first, while the second sticks
    // out of it.
    container.SelectPartsInPolygon(layer, {}, Square(90, 90, 160, 160), AScreenRect{}, ARect(), 0, 0);
    EXPECT_TRUE(first->IsSelected());
    // Around both objects, and with 1 in place of the 0 before it: both end up unselected.
    container.SelectPartsInPolygon(layer, {}, Square(90, 90, 210, 210), AScreenRect{}, ARect(), 1, 0);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    // An open lasso holds nothing.
    container.SelectPartsInPolygon(layer, {}, Points({APoint(90, 90), APoint(300, 90), APoint(300, 300)}),
                                   AScreenRect{}, ARect(), 0, 0);
    EXPECT_EQ(container.GetSelectedCount(), 0);
}

TEST_F(PictContainerTest, TakenObjectsBelongToTheirList)
{
    container.SelectAllParts(layer);
    // With null for the list, the container makes one itself and returns it, and the selected
    // objects leave the container for it.
    AObject* taken = container.TakeSelection(layer, nullptr);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(container.GetChildCount(), 0);
    EXPECT_EQ(Hit(125, 150), nullptr);
    // Passing a copy keeps taken pointing at the list for the delete below.
    AObject* back = taken;
    container.RestoreTaken(layer, back);
    EXPECT_EQ(container.GetChildCount(), 2);
    EXPECT_EQ(container.GetChild(0), first);
    EXPECT_EQ(Hit(125, 150), first);
    // The objects went back to the container, so the list has nothing left to delete and the
    // counter stays at 0.
    delete taken;
    EXPECT_EQ(gDeleted, 0);

    // Taken through a list made before, the objects go with the list.
    AObject* remembered = container.CreateTransferContainer(layer);
    // There was no new selection, yet both objects are taken again after being put back. The
    // result is the list passed in, not a new one.
    EXPECT_EQ(container.TakeSelection(layer, remembered), remembered);
    EXPECT_EQ(container.GetChildCount(), 0);
    // A list taken already is not taken twice.
    EXPECT_EQ(container.TakeSelection(layer, remembered), nullptr);
    // This time nothing was restored. The list still owns both polygons, and deleting it deletes
    // them.
    delete remembered;
    EXPECT_EQ(gDeleted, 2);
}

TEST_F(PictContainerTest, DraggingMovesEverySelectedObject)
{
    // Stays unselected throughout, to show that a drag leaves such objects alone.
    APictCircle* unselected = A_NEW APictCircle(APoint(300, 50), 10);
    container.AddItem(unselected);
    first->Select(layer);
    second->Select(layer);
    // The drag starts on the first but concerns the whole selection. The token returned here goes
    // into each later call of the drag, and the test deletes it after EndDrag.
    AObject* token = container.BeginDrag(layer, first, 0, AScreenPoint{125, 150});
    AScreenRect bounds;
    container.GetDragBounds(&bounds, layer, token);
    // The union of both squares runs from 100 to 200. Both end pixels count, which makes 101 and
    // not 100.
    EXPECT_EQ(bounds, (AScreenRect{100, 100, 101, 101}));
    EXPECT_TRUE(container.CanMoveBy(layer, token, AScreenPoint{10, 0}));

    // Earlier drawing must not be counted. The two polygons expected are the two selected squares.
    ClearDrawing();
    container.DrawDragFeedback(layer, token, AScreenPoint{10, 0}, 1);
    EXPECT_EQ(Calls("DRAW_Polygon").size(), 2u);

    host.invalidated.clear();
    container.MoveBy(layer, token, AScreenPoint{10, 0}, APoint(10, 0), 0);
    // Four areas, two for each moved object: first the two old places, then the two new ones in
    // the same order, each 10 further right. Old and new both need a redraw, or the object would
    // stay visible where it was.
    ASSERT_EQ(host.invalidated.size(), 4u);
    EXPECT_EQ(host.invalidated[0].x + 10, host.invalidated[2].x);
    EXPECT_EQ(host.invalidated[1].x + 10, host.invalidated[3].x);
    EXPECT_EQ(first->GetPoints().GetPoint(0), APoint(110, 100));
    EXPECT_EQ(second->GetPoints().GetPoint(0), APoint(130, 120));
    EXPECT_EQ(unselected->GetCentre(), APoint(300, 50));
    // The moved objects are found where they went.
    EXPECT_EQ(Hit(110, 125), first);
    // x = 100 was the first's left edge before the move, and that edge is now at 110.
    EXPECT_EQ(Hit(100, 125), nullptr);
    container.EndDrag(layer, token, 0);
    delete token;
    // Deleting the token does not delete the dragged objects, which still belong to the container.
    EXPECT_EQ(gDeleted, 0);
}

TEST_F(PictContainerTest, ExportsSelectedPointListsAsText)
{
    APictText* text = A_NEW APictText(String("label"));
    container.AddItem(text);
    first->SetName(String("river bank"));
    first->Select(layer);
    second->Select(layer);
    text->Select(layer);
    EXPECT_TRUE(container.AnyExportable(false, true));
    std::ostringstream out;
    container.ExportChildren(out, layer, false, true);
    // Each list starts with its number of points and its name, then has one point per line and an
    // empty line at the end. An object without a name keeps the blank after the number. The text
    // is selected but leaves nothing in this output.
    EXPECT_EQ(out.str(), "5 river bank\n100 100\n150 100\n150 150\n100 150\n100 100\n\n"
                         "5 \n120 120\n200 120\n200 200\n120 200\n120 120\n\n");
    container.DeselectAllParts(layer, 0);
    // With only the text selected, the answer depends on the flags: it counts as exportable when
    // both are false, and not when either one is true.
    text->Select(layer);
    EXPECT_FALSE(container.AnyExportable(false, true));
    EXPECT_TRUE(container.AnyExportable(false, false));
    EXPECT_FALSE(container.AnyExportable(true, false));

    // Coordinates read back exactly.
    APictPolygon fine(Points({APoint(0.1 + 0.2, 1.0 / 3)}));
    std::ostringstream exact;
    fine.ExportText(exact, layer, false, false);
    // Printing uses as many digits as are needed to read the same number back. A fixed 17 digits
    // would suit the first value but turn the second into 0.33333333333333331.
    EXPECT_EQ(exact.str(), "1 \n0.30000000000000004 0.3333333333333333\n\n");
}

TEST(PictExportPointsTest, ArcsAndCirclesInStepsOfTheCopyArcAngle)
{
    const double deg18 = APictArc::kDefaultCopyArcAngle;
    APictCircle circle(APoint(10, 20), 5);
    APointList ring = circle.ExportPoints(deg18);
    // 360 / 18 makes 20 steps and so 21 points, the last one repeating the first. Point 5 is at 90
    // degrees, straight above the centre in y at 20 + 5.
    ASSERT_EQ(ring.Count(), 21);
    EXPECT_NEAR(ring.GetPoint(0).x, 15, 1e-12);
    EXPECT_NEAR(ring.GetPoint(20).x, ring.GetPoint(0).x, 1e-12);
    EXPECT_NEAR(ring.GetPoint(20).y, ring.GetPoint(0).y, 1e-12);
    EXPECT_NEAR(ring.GetPoint(5).y, 25, 1e-12);

    // The number of points is the number of whole steps plus one: 90 / 18 + 1 is 6. Equal start
    // and end mean a full turn, 350 to 10 crosses zero and spans 20 degrees, and a span shorter
    // than a step still gives both ends.
    const struct {
        double start, end, angle;
        int32_t points;
    } cases[] = {
        {0, 90, deg18, 6}, {30, 30, deg18, 21}, {350, 10, deg18, 2}, {0, 10, deg18, 2}, {0, 90, 0, 2},
    };
    for (const auto& c : cases) {
        APictArc arc(APoint(0, 0), 1, c.start, c.end);
        APointList points = arc.ExportPoints(c.angle);
        ASSERT_EQ(points.Count(), c.points) << c.start << " to " << c.end;
        EXPECT_NEAR(points.GetPoint(0).x, std::cos(c.start * 3.14159265358979323846 / 180), 1e-12);
    }
    // A step of nothing, or one beyond a full turn, makes one step, not a division by zero.
    EXPECT_EQ(circle.ExportPoints(0).Count(), 2);
    // The step is in radians, so 7.0 is more than a full turn of about 6.28, while the start and
    // end of an arc are in degrees.
    EXPECT_EQ(circle.ExportPoints(7.0).Count(), 2);
}
