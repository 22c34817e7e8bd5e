// The interaction protocol of drawn contours and their family: hit tests by
// mode, selection by click, rectangle and lasso, Clear and Cut with their
// undo, and vertex and selection drags, directly and through the drag tracker.
#include <gtest/gtest.h>

#include <string>

#include "AClearCommand.h"
#include "AContourSelectionMover.h"
#include "AContourVertexMover.h"
#include "ADragTracker.h"
#include "AGeographicContour.h"
#include "ALayerCutCommand.h"
#include "APendingError.h"
#include "ContourViewFixture.h"
#include "ERR.h"

namespace {

// What a refused move leaves behind, copied into a plain value so that a test can compare it
// later. The defaults stand for a move that went through: failed is false and message is 0.
struct Refusal {
    bool failed = false;
    int32_t kind = 0;
    int16_t error = 0;
    uint16_t message = 0;
};

// Runs the move inside its own error frame and turns a failure into a return value. The pending
// error is cleared first, otherwise numbers left by an earlier refusal could be read as this
// one's. When move() returns normally the failure branch is skipped and the defaults come back.
template <class F>
Refusal Refused(F&& move)
{
    Refusal refusal;
    APendingError::Clear();
    ERR_FRAME(frame, "ContourInteractionTest") {
        move();
    }
    ERR_ON_FAILURE(frame) {
        // The numbers are copied before ERR_Recover ends the handling of the failure.
        refusal.failed = true;
        refusal.kind = APendingError::Kind();
        refusal.error = APendingError::ErrorNumber();
        refusal.message = APendingError::MessageNumber();
        ERR_Recover(&frame);
    }
    return refusal;
}

class ContourInteractionTest : public ContourViewTest {
protected:
    // Joins the contour names in family order, so one string shows both which contours are present
    // and how they are sorted. This needs one-letter names: "ab" and "c" would read the same as
    // "a" and "bc".
    std::string Order()
    {
        std::string names;
        for (int32_t i = 0; i < Family().ContourCount(); ++i) {
            const String name = Family().GraphicContourAt(i)->GetName();
            names += std::string(name.Data(), size_t(name.Length()));
        }
        return names;
    }
    // The offset is in the layer's screen points, not in world units.
    AScreenPoint Shifted(const AScreenPoint& p, int32_t dx, int32_t dy) { return AScreenPoint{p.x + dx, p.y + dy}; }
    // A drag from the layer point to another through the tracker, as the
    // arrow tool starts it with what FindPart answered.
    Refusal Drag(const AScreenPoint& from, const AScreenPoint& to, int32_t mode = AGraphicContour::kDragMode)
    {
        // These three are filled by FindPart and handed on to InitDrag, so the point and the mode
        // decide whether a vertex or the selection is dragged.
        AInteractionHandler* found = nullptr;
        AGraphicItem* part = nullptr;
        int32_t kind = 0;
        layer->FindPart(layer, from, mode, &found, &part, &kind);
        // Kept in the member, because the tests call Undo and Redo on the tracker after Drag has
        // returned.
        tracker = A_NEW ADragTracker();
        // The driver takes 16-bit window coordinates, so both ends of the drag are converted from
        // the layer's logical points.
        AScreenPoint16 press;
        layer->LogicalToToolkit(from, &press);
        AScreenPoint16 release;
        layer->LogicalToToolkit(to, &release);
        RES_Obj w = window->GetToolkitWindow();
        driver.RunUntilIdle();
        // The press is delivered and stepped through before InitDrag, so the drag starts with the
        // button already down.
        driver.MouseDown(press.x, press.y, 1, 0, w);
        driver.Step();
        tracker->InitDrag(0, &handler, layer, from, found, part, kind, false);
        // The rest of the gesture is issued before Dispatch is called. The pointer first stops one
        // pixel short, so a release at x 150 gives moves to 149 and then 150 before the button
        // goes up.
        driver.MouseMove(int16_t(release.x - 1), release.y, 0, w);
        driver.MouseMove(release.x, release.y, 0, w);
        driver.MouseUp(release.x, release.y, 1, 0, w);
        driver.MouseMove(release.x, release.y, 0, w);
        // Without an application the refusal of a move reaches the caller.
        return Refused([&] { tracker->Dispatch(); });
    }

    // Tracker of the latest Drag, null until the first one. A second Drag in the same test
    // replaces the pointer, so Undo and Redo then refer to the newer gesture.
    ADragTracker* tracker = nullptr;
};

} // namespace

// Asks the contour directly, without going through the family. The cases tell a distance from a
// box: (2, 2) is about 2.8 pixels away and hits, while (3, 3) is about 4.2 away and misses
// although neither axis exceeds three.
TEST_F(ContourInteractionTest, AVertexWithinThreePixelsIsAPartOfASelectedContour)
{
    AGraphicContour* square = Add(Square(100, 100, 40), "S");
    AGraphicContour* well = Add(Points({{200, 200}}), "W");
    // The corner (140, 140) is vertex 2 of the square, counted from the lower left, which is why
    // the expected kind is 2: it carries the vertex index.
    const AScreenPoint corner = Screen(140, 140);
    AInteractionHandler* handler = nullptr;
    AGraphicItem* part = nullptr;
    int32_t kind = -1;
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    for (Case c : {Case{3, 0, true}, Case{0, -3, true}, Case{2, 2, true}, Case{4, 0, false}, Case{3, 3, false},
                   Case{0, 4, false}}) {
        // Reset for each case, so that a handler left by an earlier hit cannot pass for the answer
        // of this one.
        handler = nullptr;
        EXPECT_EQ(square->FindPart(layer, Shifted(corner, c.dx, c.dy), AGraphicContour::kDragMode, &handler, &part,
                                   &kind) != 0,
                  c.hit)
            << c.dx << " " << c.dy;
        if (c.hit) {
            EXPECT_EQ(handler, square);
            EXPECT_EQ(part, square);
            EXPECT_EQ(kind, 2);
        }
    }
    // The cursor mode answers the vertex without the item.
    EXPECT_EQ(square->FindPart(layer, corner, AGraphicContour::kCursorMode, &handler, &part, &kind), 1);
    EXPECT_EQ(part, nullptr);
    EXPECT_EQ(kind, 2);
    // Clicks report no vertex, nor does a one-point contour.
    EXPECT_EQ(square->FindPart(layer, corner, AGraphicContour::kClickMode, &handler, &part, &kind), 0);
    // The point asked is the well's own position, so the 0 comes from its having a single vertex
    // and not from the distance.
    EXPECT_EQ(well->FindPart(layer, Screen(200, 200), AGraphicContour::kDragMode, &handler, &part, &kind), 0);
}

// Goes through the layer, where the family decides who handles the hit. The table shows that a
// vertex is reported for a selected contour in modes 2 and 6, and that mode 6 leaves out the item.
// An unselected contour hit on its corner in mode 2 still answers with the item, but with kind 0.
TEST_F(ContourInteractionTest, TheFamilyAnswersByModeForSelectedAndUnselectedContours)
{
    AGraphicContour* square = Add(Square(100, 100, 40), "S");
    const AScreenPoint corner = Screen(140, 140);
    // Midway between the vertices (100, 100) and (140, 100), so the hit is on the side and not on
    // a corner.
    const AScreenPoint edge = Screen(120, 100);
    struct Case {
        bool selected;
        AScreenPoint at;
        int32_t mode;
        int32_t answer;
        bool vertexHandler;
        bool item;
        int32_t kind;
    };
    const Case cases[] = {
        {false, edge, 0, 0, false, true, 0},  {false, corner, 2, 0, false, true, 0},
        {true, edge, 0, 0, false, true, 0},   {true, edge, 2, 2, false, true, 0},
        {true, corner, 2, 1, true, true, 2},  {true, corner, 6, 1, true, false, 2},
        {true, corner, 5, 5, false, true, 0}, {false, Screen(300, 20), 2, 2, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " mode " << c.mode);
        // The square is shared by the rows, so its selection has to be set again for each one.
        square->ChangeFlags(AGraphicItem::kSelected, c.selected);
        AInteractionHandler* found = nullptr;
        AGraphicItem* part = nullptr;
        int32_t kind = -1;
        EXPECT_EQ(layer->FindPart(layer, c.at, c.mode, &found, &part, &kind), c.answer);
        // A vertex hit is handled by the contour itself, everything else by the family, even the
        // miss at (300, 20). The casts give both branches the same pointer type.
        EXPECT_EQ(found, c.vertexHandler ? static_cast<AInteractionHandler*>(square)
                                         : static_cast<AInteractionHandler*>(&Family()));
        EXPECT_EQ(part, c.item ? static_cast<AGraphicItem*>(square) : nullptr);
        EXPECT_EQ(kind, c.kind);
    }
    EXPECT_EQ(layer->GetTopOwner(), &Family());
    EXPECT_EQ(Family().GetKind(), 1);
}

// Selection by rectangle asks for the whole hit bounds, and selection by lasso for the whole
// contour; a partial overlap is not enough for either.
TEST_F(ContourInteractionTest, RectangleToggleAndLassoSelect)
{
    AGraphicContour* a = Add(Square(20, 20, 20), "a");
    AGraphicContour* b = Add(Square(100, 20, 20), "b");
    AGraphicContour* w = Add(Points({{200, 50}}), "w");
    AScreenRect aHit, bHit;
    a->GetHitBounds(layer, &aHit);
    b->GetHitBounds(layer, &bHit);
    // A rectangle that holds a's hit bounds exactly and only part of b's.
    const AScreenRect rect{aHit.x, std::min(aHit.y, bHit.y), bHit.x + 5 - aHit.x, aHit.height};
    // The rectangle's right edge works out as bHit.x + 5, so it reaches five points into b's
    // bounds and leaves b unselected. For a the edges coincide, which still counts as inside.
    Family().SelectPartsInRect(layer, rect, 0);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(Family().GetSelectedCount(), 1);
    // This one extends a point beyond a on the left and beyond b on the right, so both are inside
    // and both flip: a goes off and b comes on.
    Family().TogglePartsInRect(layer, AScreenRect{aHit.x - 1, aHit.y - 1, bHit.x + bHit.width + 2 - aHit.x, 300}, 0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    Family().DeselectAllParts(layer, 0);
    // A lasso around a and w that cuts through b.
    const APointList lasso = Points({{10, 10}, {110, 10}, {110, 60}, {210, 60}, {210, 40}, {10, 45}, {10, 10}});
    // The screen points and rectangles are passed empty, so the result rests on the lasso's world
    // points. Its right side at x = 110 runs through b, which spans 100 to 120, while w at (200,
    // 50) lies in the strip between about y = 40 and y = 60.
    Family().SelectPartsInPolygon(layer, YBlock<AScreenPoint>(), lasso, AScreenRect(), ARect(), 0, 0);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(w->IsSelected());
    // The same lasso with 1 in place of 0 takes its contours out of the selection again.
    Family().SelectPartsInPolygon(layer, YBlock<AScreenPoint>(), lasso, AScreenRect(), ARect(), 1, 0);
    EXPECT_EQ(Family().GetSelectedCount(), 0);
    Family().SelectAllParts(layer);
    EXPECT_EQ(Family().GetSelectedCount(), Family().GetPartCount());
}

TEST_F(ContourInteractionTest, ClearingADomainOutlineTakesItsIslandsAndUndoRestoresTheNesting)
{
    // Set before the first contour is added, so that all three are created under the domain
    // setting.
    layer->domain = true;
    AGraphicContour* outline = Add(Square(10, 10, 100), "O");
    AGraphicContour* island = Add(Square(30, 30, 20), "i");
    AGraphicContour* other = Add(Square(200, 10, 50), "P");
    // Only the outline is selected. The island, 30 to 50 inside 10 to 110, has to go with it
    // because of its nesting, while P stands apart and stays.
    outline->Select(layer);
    // The snapshot of the selection.
    AObject* snapshot = Family().CreateTransferContainer(layer);

    auto* clear = A_NEW AClearCommand(layer);
    clear->Do();
    EXPECT_EQ(Order(), "P");
    // The parent links are checked through the pointers taken before the Clear, so Undo has to
    // bring back the same objects and not equal copies.
    clear->Undo();
    EXPECT_EQ(Family().ContourCount(), 3);
    EXPECT_EQ(island->GetParent(), outline);
    EXPECT_EQ(other->GetParent(), nullptr);
    clear->Redo();
    EXPECT_EQ(Order(), "P");
    clear->Undo();
    // The command is deleted in its undone state, when the contours belong to the family again, so
    // the count must stay at 3.
    A_DELETE(clear);
    EXPECT_EQ(Family().ContourCount(), 3);

    // The snapshot restores the selection that was.
    Family().DeselectAllParts(layer, 0);
    other->Select(layer);
    // Puts the snapshot's selection in place of the current one: the outline comes on and P goes
    // off. The cut below depends on this, as it works on the selected contours.
    Family().RemoveTransferred(layer, snapshot);
    EXPECT_TRUE(outline->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    A_DELETE(snapshot);

    auto* cut = A_NEW ALayerCutCommand(layer);
    cut->Do();
    EXPECT_EQ(Order(), "P");
    cut->Undo();
    EXPECT_EQ(island->GetParent(), outline);
    A_DELETE(cut);
}

// The counterpart of deleting an undone Clear: here the command goes while its effect stands, so
// the cleared contour and what is stored for it go too.
TEST_F(ContourInteractionTest, ADiscardedClearDeletesItsContoursAndTheirValues)
{
    AExpression* head = AddHead("1");
    AGraphicContour* gone = Add(Square(10, 10, 20), "g");
    AGraphicContour* kept = Add(Square(100, 10, 20), "k");
    Family().SetOverrideValue(head, gone, GeneralValue(7.0));
    Family().SetOverrideValue(head, kept, GeneralValue(8.0));
    Family().SetContourIcon(gone, 4);
    gone->Select(layer);
    auto* clear = A_NEW AClearCommand(layer);
    clear->Do();
    // Both values are still there after Do, since an Undo would need the cleared contour's value
    // back.
    EXPECT_EQ(Family().GetContourValues().CountValues(AOverrideValues::KeyOf(head)), 2);
    // The pointer gone must not be used after this, because deleting the command deletes the
    // contour.
    A_DELETE(clear);
    EXPECT_EQ(Family().GetContourValues().CountValues(AOverrideValues::KeyOf(head)), 1);
    EXPECT_EQ(Family().GetContourValues().CountValues(AGraphicContourFamily::kIconKey), 0);
    // The value of the remaining contour is stored under the same key, so this shows that the
    // removal picked out one contour and not the whole key.
    EXPECT_EQ(Family().GetOverrideValue(head, kept, false).GetReal(), 8.0);
}

TEST_F(ContourInteractionTest, DraggingVertexZeroOfAClosedContourMovesItsRepeatedLastVertex)
{
    AGraphicContour* square = Add(Square(100, 100, 40), "S");
    // Needed for the drag further down: the family offers a vertex to the tracker only for a
    // selected contour.
    square->Select(layer);
    AContourVertexMover mover(square, &Family(), 0);
    // Vertex 4 repeats vertex 0, so the neighbour before 0 is 3. Taking 4 would give a band of no
    // length.
    EXPECT_EQ(mover.GetPrevious(), 3);
    EXPECT_EQ(mover.GetNext(), 1);
    // The rubber band: from vertex 3 and vertex 1 to the moved vertex.
    ClearDrawing();
    // Feedback takes a screen offset and leaves the contour where it is; the drag below still
    // starts from (100, 100).
    mover.DrawFeedback(layer, AScreenPoint{5, 5});
    std::vector<DrawCall> lines;
    for (const DrawCall& call : Drawing())
        if (call.call == "DRAW_Line")
            lines.push_back(call);
    ASSERT_EQ(lines.size(), 2u);
    AScreenPoint16 three, one, moved;
    layer->LogicalToToolkit(Screen(100, 140), &three);
    layer->LogicalToToolkit(Screen(140, 100), &one);
    layer->LogicalToToolkit(Shifted(Screen(100, 100), 5, 5), &moved);
    // Each line runs from the fixed neighbour to the moved vertex, the previous neighbour first.
    EXPECT_EQ(lines[0].points[0], (DrawPoint{three.x, three.y}));
    EXPECT_EQ(lines[1].points[0], (DrawPoint{one.x, one.y}));
    EXPECT_EQ(lines[0].points[1], (DrawPoint{moved.x, moved.y}));
    AContourVertexMover end(Add(Points({{200, 100}, {240, 100}}), "L"), &Family(), 1);
    // An open line does not wrap round, so its last vertex has no next one and answers -1.
    EXPECT_EQ(end.GetNext(), -1);

    // Through the tracker, from the vertex to 10 points right and down.
    const AScreenPoint from = Screen(100, 100);
    Drag(from, Shifted(from, 10, 10));
    const APoint first = square->GetVertex(0);
    EXPECT_NE(first, APoint(100, 100));
    // Both copies of the shared corner must move together, or the contour would no longer be
    // closed.
    EXPECT_EQ(square->GetVertex(4), first);
    EXPECT_EQ(square->GetVertex(1), APoint(140, 100));
    tracker->Undo();
    EXPECT_EQ(square->GetVertex(0), APoint(100, 100));
    EXPECT_EQ(square->GetVertex(4), APoint(100, 100));
    // Redo has to land on exactly the position that the drag produced.
    tracker->Redo();
    EXPECT_EQ(square->GetVertex(4), first);
}

TEST_F(ContourInteractionTest, RefusedVertexMovesCarryTheirMessageAndChangeNothing)
{
    // The family order is X, b, a, c, L.
    AGraphicContour* x = Add(Square(0, 0, 10), "X");
    Add(Square(2, 2, 2), "a");
    Add(Square(6, 6, 2), "b");
    Add(Points({{30, 0}, {32, 0}, {32, 2}, {30, 2}, {30, 0}}), "c");
    Add(Points({{12, 5}, {14, 5}}), "L");
    // The order is the family's own sorting and not the order of adding: a was added before b but
    // comes after it. The checks below compare with this string.
    ASSERT_EQ(Order(), "XbacL");
    x->Select(layer);
    struct Case {
        int32_t vertex;
        APoint offset;
        uint16_t message;
    };
    // The first case moves the corner to (20, 10). The side from (10, 0) then passes x = 15 at y =
    // 5, so the line ending at x = 14 would be enclosed. The second pulls the corner to (1, 1) and
    // leaves a and b outside. The third puts vertex 1 at (-10, 5), and its side to (10, 10) cuts
    // the left side at y = 7.5.
    for (Case c : {Case{2, {10, 0}, AContourVertexMover::kWouldBreakNesting},
                   Case{2, {-9, -9}, AContourVertexMover::kWouldCross},
                   Case{1, {-20, 5}, AContourVertexMover::kWouldCrossItself}}) {
        SCOPED_TRACE(c.message);
        // The token holds the drag that CanMoveBy is asked about. The test deletes it at the end
        // of each round.
        AObject* token = x->BeginDrag(layer, x, c.vertex, AScreenPoint());
        // CanMoveBy wants a screen offset, but WorldToScreen maps positions. Subtracting the image
        // of the origin removes the view's own shift.
        const AScreenPoint screen = layer->WorldToScreen(c.offset);
        const AScreenPoint origin = layer->WorldToScreen(APoint(0, 0));
        const Refusal refusal = Refused([&] {
            x->CanMoveBy(layer, token, AScreenPoint{screen.x - origin.x, screen.y - origin.y});
        });
        EXPECT_TRUE(refusal.failed);
        // Kind and error number are the same for the three refusals; the message alone tells the
        // reason.
        EXPECT_EQ(refusal.kind, 2);
        EXPECT_EQ(refusal.error, 3002);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(x->GetVertex(2), APoint(10, 10));
        EXPECT_EQ(Order(), "XbacL");
        A_DELETE(token);
    }
    // Through the tracker the refused drag leaves everything in place.
    const AScreenPoint from = Screen(10, 10);
    // The same move as the first case above, this time as a mouse gesture on vertex 2 of the
    // selected X.
    EXPECT_EQ(Drag(from, Screen(20, 10)).message, AContourVertexMover::kWouldBreakNesting);
    EXPECT_EQ(x->GetVertex(2), APoint(10, 10));
    EXPECT_EQ(Order(), "XbacL");
}

TEST_F(ContourInteractionTest, SelectionDragsMoveTheMarkedContours)
{
    layer->domain = true;
    AGraphicContour* outline = Add(Square(10, 10, 50), "O");
    AGraphicContour* island = Add(Square(20, 20, 10), "i");
    AGraphicContour* other = Add(Square(100, 10, 50), "P");
    outline->Select(layer);
    // Only the outline shows the feedback and gives the bounds.
    AObject* token = Family().BeginDrag(layer, outline, 0, AScreenPoint());
    AScreenRect bounds, hit;
    // The island moves too, but it is not selected, so the bounds must equal those of the outline
    // alone.
    Family().GetDragBounds(&bounds, layer, token);
    outline->GetHitBounds(layer, &hit);
    EXPECT_EQ(bounds, hit);
    ClearDrawing();
    Family().DrawDragFeedback(layer, token, AScreenPoint{3, 3}, 1);
    int32_t polygons = 0;
    for (const DrawCall& call : Drawing())
        polygons += call.call == "DRAW_Polygon" ? 1 : 0;
    EXPECT_EQ(polygons, 1);
    // Onto the other outline: refused with 3006.
    const AScreenPoint far = layer->WorldToScreen(APoint(80, 0));
    const AScreenPoint origin = layer->WorldToScreen(APoint(0, 0));
    const Refusal refusal = Refused([&] {
        // An offset of 80 would put the outline at 90 to 140, across P, which spans 100 to 150.
        Family().CanMoveBy(layer, token, AScreenPoint{far.x - origin.x, far.y - origin.y});
    });
    EXPECT_EQ(refusal.message, AContourVertexMover::kWouldCross);
    EXPECT_EQ(refusal.error, 3002);
    EXPECT_EQ(outline->GetVertex(0), APoint(10, 10));
    A_DELETE(token);

    // Through the tracker, from the outline's edge: the island goes along.
    const AScreenPoint from = Screen(35, 10);
    // The press is on the bottom side, away from the corners, so the family drags the selection
    // instead of the contour dragging a vertex.
    Drag(from, Shifted(from, 0, 20));
    EXPECT_NE(outline->GetVertex(0), APoint(10, 10));
    EXPECT_EQ(island->GetVertex(0).x - outline->GetVertex(0).x, 10);
    EXPECT_EQ(island->GetParent(), outline);
    EXPECT_EQ(other->GetVertex(0), APoint(100, 10));
    // One Undo must bring back the outline and the island together.
    tracker->Undo();
    EXPECT_EQ(outline->GetVertex(0), APoint(10, 10));
    EXPECT_EQ(island->GetVertex(0), APoint(20, 20));
}

TEST_F(ContourInteractionTest, TheCrossingsFlagKeepsTheAnswersOfTheWholeTest)
{
    AGraphicContour* a = Add(Square(0, 0, 10), "a");
    Add(Square(20, 0, 10), "b");
    // A new family is not known to be free of crossings. The flag comes on when CheckCrossings has
    // looked and found none.
    EXPECT_FALSE(Family().IsKnownFreeOfCrossings());
    EXPECT_TRUE(Family().CheckCrossings());
    a->Select(layer);
    AContourSelectionMover mover;
    // Fill gathers the selected contours and SetupMarks then marks what moves with them; both come
    // before the first CheckMove.
    mover.Fill(Family());
    mover.SetupMarks(Family());
    // Touching, crossing and clear moves answer as with the flag unset.
    for (double dx : {10.0, 15.0, 5.0, 9.0}) {
        // CheckMove moves nothing, so each offset counts from a's place at 0 to 10. The flag is on
        // for the first answer, dropped for the second, and set again by CheckCrossings for the
        // next round.
        const uint16_t known = mover.CheckMove(Family(), APoint(dx, 0));
        Family().ForgetCrossings();
        const uint16_t full = mover.CheckMove(Family(), APoint(dx, 0));
        EXPECT_EQ(known, full) << dx;
        EXPECT_TRUE(Family().CheckCrossings());
    }
    // At an offset of 10 the square a ends at x = 20, where b begins: touching counts as crossing.
    // At 5 it ends at 15 and the answer is 0, which means allowed.
    EXPECT_EQ(mover.CheckMove(Family(), APoint(10, 0)), AContourVertexMover::kWouldCross);
    EXPECT_EQ(mover.CheckMove(Family(), APoint(5, 0)), 0);
    // A contour added across another clears the flag.
    Add(Points({{5, -5}, {5, 5}}), "x");
    EXPECT_FALSE(Family().IsKnownFreeOfCrossings());
}
