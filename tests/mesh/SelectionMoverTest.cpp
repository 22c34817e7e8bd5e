// The drag of a drawn mesh: rubber bands, bounds, the refused moves with
// their messages, a single node merged by its drop and taken back.
#include "AMeshSelectionMover.h"

#include <gtest/gtest.h>

#include <memory>

#include "ACommandHandler.h"
#include "ALayerDocument.h"
#include "MeshEditFixture.h"

namespace {

// A document whose minimum angle the test chooses.
class AngleDocument : public ACommandHandler, public ALayerDocument {
public:
    // The overrides from here to GetExportDelimiter do nothing or give empty answers; the minimum
    // angle is the one value a test sets.
    bool AreColorsShown() override { return false; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return false; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String(); }
    String GetExportDelimiter() override { return String(); }
    double GetMinAngle() const override { return angle; }

    double angle = 0;
};

class SelectionMoverTest : public ::testing::Test {
protected:
    // Without a part the drag takes the selected nodes; with a node and kNodePart it takes that
    // node, selected or not. The caller owns the mover, and the cast relies on BeginDrag of a mesh
    // giving this type.
    std::unique_ptr<AMeshSelectionMover> Begin(AGraphicItem* part = nullptr, int32_t kind = 0)
    {
        return std::unique_ptr<AMeshSelectionMover>(
            static_cast<AMeshSelectionMover*>(m.mesh.BeginDrag(&view, part, kind, AScreenPoint{})));
    }
    // Valid only after SpacedGrid(m, 5, 5), which lists its nodes row by row: At(2, 1) is node 1 *
    // 5 + 2 = 7.
    AGraphicNode* At(int column, int row) { return m.nodes[size_t(row * 5 + column)]; }
    std::vector<APoint> Positions()
    {
        std::vector<APoint> out;
        for (AGraphicNode* node : m.nodes)
            out.push_back(node->GetPosition());
        return out;
    }
    // Whether the move holds; a refusal leaves its record pending.
    bool CanMove(AMeshSelectionMover& mover, AScreenPoint offset)
    {
        // Without this, a test could read the record of an earlier refusal.
        APendingError::Clear();
        return Succeeds([&] { m.mesh.CanMoveBy(&view, &mover, offset); });
    }

    // Declared before the mesh and so destroyed after it.
    EditView view;
    DrawnMesh m;
};

TEST_F(SelectionMoverTest, RubberBandsJoinMovedNodesToTheirFixedNeighbours)
{
    SpacedGrid(m, 5, 5);
    // Three interior nodes that are the corners of one element.
    AGraphicNode* selected[] = {At(1, 1), At(2, 1), At(2, 2)};
    size_t fixed = 0;
    for (AGraphicNode* node : selected)
        node->AGraphicItem::Select(&view);
    for (AGraphicNode* node : selected) {
        YBlock<AMeshNode*> neighbours;
        node->GetNeighbours(neighbours);
        // Two neighbours of each selected node are the other selected corners and move along, so
        // the rest are fixed. A node with six neighbours adds 4. A fixed node next to two moving
        // ones counts twice, once for each band.
        fixed += size_t(neighbours.Count()) - 2;
    }
    auto mover = Begin();
    // The three sides of the selected element are the bands with both ends moving.
    EXPECT_EQ(mover->BothMovingStarts().Count(), 3);
    EXPECT_EQ(mover->BothMovingEnds().Count(), 3);
    ASSERT_EQ(size_t(mover->MovingEnds().Count()), fixed);
    for (int32_t i = 0; i < mover->FixedEnds().Count(); ++i) {
        // The mover gives fixed ends as screen points, so each is looked up in the mesh to show
        // that an unselected node really lies there.
        AGraphicNode* end = m.mesh.FindNodeAt(&view, mover->FixedEnds().Item(i));
        ASSERT_NE(end, nullptr);
        EXPECT_FALSE(end->IsSelected());
    }
    EXPECT_TRUE(CanMove(*mover, AScreenPoint{5, 5}));
    AScreenRect bounds;
    m.mesh.GetDragBounds(&bounds, &view, mover.get());
    // The corners (10, 10), (20, 10) and (20, 20) lie on screen at (100, -100), (200, -100) and
    // (200, -200). The box starts at the upper left, and both of its sides are 200 - 100 + 1 =
    // 101.
    EXPECT_EQ(bounds, (AScreenRect{100, -200, 101, 101}));
}

TEST_F(SelectionMoverTest, DragBoundsOfOneNodeAndOfNoSelection)
{
    m.Node(1, -2);
    m.Node(5, -2);
    m.Node(1, -6);
    m.Triangle(0, 1, 2);
    m.nodes[0]->AGraphicItem::Select(&view);
    AScreenRect bounds;
    // The temporary mover lives until the end of the whole statement, so its pointer is good
    // during the call.
    m.mesh.GetDragBounds(&bounds, &view, Begin().get());
    EXPECT_EQ(bounds, (AScreenRect{10, 20, 1, 1}));
    m.nodes[0]->AGraphicItem::Deselect(&view);
    m.mesh.GetDragBounds(&bounds, &view, Begin().get());
    // With nothing to drag the bounds are a single pixel at the origin, not an empty box.
    EXPECT_EQ(bounds, (AScreenRect{0, 0, 1, 1}));
    // The node at (1, -6) is not selected; its bounds come from the part given to Begin.
    m.mesh.GetDragBounds(&bounds, &view, Begin(m.nodes[2], AGraphicMesh::kNodePart).get());
    EXPECT_EQ(bounds, (AScreenRect{10, 60, 1, 1}));
}

TEST_F(SelectionMoverTest, AFoldIsRefusedAndEveryNodeStays)
{
    SpacedGrid(m, 5, 5);
    At(2, 2)->AGraphicItem::Select(&view);
    const std::vector<APoint> before = Positions();
    auto mover = Begin();
    // 150 pixels are 15 units, which takes the node from (20, 20) to (35, 20), past its neighbour
    // at (30, 20).
    EXPECT_FALSE(CanMove(*mover, AScreenPoint{150, 0}));
    EXPECT_EQ(APendingError::Kind(), APendingError::kWarning);
    EXPECT_EQ(APendingError::ErrorNumber(), 2002);
    EXPECT_EQ(APendingError::MessageNumber(), 2003);
    EXPECT_EQ(Positions(), before);
    ExpectSound(m.mesh);
}

TEST_F(SelectionMoverTest, ASharpCornerIsRefusedWithTheMinimumAngle)
{
    // Two triangles on the base (0, 0) to (10, 0); the top one's apex squeezed to 19.8 degrees.
    m.Node(0, 0);
    m.Node(10, 0);
    m.Node(5, 5);
    m.Node(5, -5);
    m.Triangle(0, 1, 2);
    m.Triangle(0, 3, 1);
    m.nodes[2]->AGraphicItem::Select(&view);
    auto mover = Begin();
    // 32 pixels down lower the apex by 3.2 units to (5, 1.8), and atan(1.8 / 5) is 19.8 degrees,
    // under the 22.5 named in the message.
    EXPECT_FALSE(CanMove(*mover, AScreenPoint{0, 32}));
    EXPECT_EQ(APendingError::MessageNumber(), 2002);
    EXPECT_EQ(APendingError::Parameter(1), String("  22.5"));
    EXPECT_EQ(m.nodes[2]->GetPosition(), APoint(5, 5));
    // 24 degrees holds.
    EXPECT_TRUE(CanMove(*mover, AScreenPoint{0, 28}));
}

TEST_F(SelectionMoverTest, AZeroAngleWithAMinimumAngleOfZeroIsAnError)
{
    AngleDocument document;
    view.SetOwner(&document);
    m.Node(0, 0);
    m.Node(10, 0);
    m.Node(5, 5);
    m.Node(5, -5);
    m.Triangle(0, 1, 2);
    m.Triangle(0, 3, 1);
    m.nodes[2]->AGraphicItem::Select(&view);
    auto mover = Begin();
    // A 5.7-degree corner passes a minimum of 0; the apex on the base gives a zero angle.
    EXPECT_TRUE(CanMove(*mover, AScreenPoint{0, 45}));
    EXPECT_FALSE(CanMove(*mover, AScreenPoint{0, 50}));
    // A refused drop gives message 2004 too, but as a warning, so the kind has to be checked along
    // with the number.
    EXPECT_EQ(APendingError::Kind(), APendingError::kError);
    EXPECT_EQ(APendingError::ErrorNumber(), 2002);
    EXPECT_EQ(APendingError::MessageNumber(), 2004);
    EXPECT_EQ(m.nodes[2]->GetPosition(), APoint(5, 5));
    // The document is a local that ends with this test, while the view lives on in the fixture and
    // must not keep a pointer to it.
    view.SetOwner(nullptr);
}

TEST_F(SelectionMoverTest, MovingEveryNodeHoldsWhateverTheAngles)
{
    m.Node(0, 0);
    m.Node(10, 0);
    m.Node(5, 0.5); // a sliver of under 6 degrees
    m.Triangle(0, 1, 2);
    for (AGraphicNode* node : m.nodes)
        node->AGraphicItem::Select(&view);
    auto mover = Begin();
    // The sliver's corners are far below the 22.5 degrees that stop a partial move, but a move of
    // all nodes changes no angle.
    ASSERT_TRUE(CanMove(*mover, AScreenPoint{30, -40}));
    // The same offset is given in pixels and in units: {30, -40} is (3, 4), as screen y runs
    // downwards. The closing 0 means a forward move; undo passes 1.
    m.mesh.MoveBy(&view, mover.get(), AScreenPoint{30, -40}, view.ScreenToWorldOffset(AScreenPoint{30, -40}), 0);
    m.mesh.EndDrag(&view, mover.get(), 0);
    EXPECT_EQ(m.nodes[0]->GetPosition(), APoint(3, 4));
    EXPECT_EQ(m.nodes[2]->GetPosition(), APoint(8, 4.5));
    ExpectSound(m.mesh);
}

TEST_F(SelectionMoverTest, ADropOntoANodeOfAnAdjacentElementIsRefused)
{
    SpacedGrid(m, 5, 5);
    AGraphicNode* dragged = At(0, 0);
    auto mover = Begin(dragged, AGraphicMesh::kNodePart);
    EXPECT_EQ(m.mesh.OfferMeshTo(&view, mover.get()), 1);
    // (1, 1) shares the element (0, 0), (1, 0), (1, 1).
    EXPECT_FALSE(CanMove(*mover, AScreenPoint{100, -100}));
    EXPECT_EQ(APendingError::Kind(), APendingError::kWarning);
    EXPECT_EQ(APendingError::MessageNumber(), 2004);
    EXPECT_EQ(dragged->GetPosition(), APoint(0, 0));
    EXPECT_EQ(m.mesh.NodeCount(), 25);
}

TEST_F(SelectionMoverTest, ADropOntoAnUnrelatedNodeMergesAndUndoGivesItBack)
{
    // Two triangles apart: the first's corner (10, 0) dropped onto the second's (20, 0).
    m.Node(0, 0);
    m.Node(10, 0);
    m.Node(0, 10);
    m.Node(20, 0);
    m.Node(30, 0);
    m.Node(30, 10);
    m.Triangle(0, 1, 2);
    AGraphicElement* other = m.Triangle(3, 4, 5);
    AGraphicNode* dragged = m.nodes[1];
    AGraphicNode* target = m.nodes[3];
    // Selected before the drag so that the end of the test can tell whether undo brings the
    // selection back.
    target->AGraphicItem::Select(&view);
    const int32_t draggedNumber = dragged->GetNumber();
    auto mover = Begin(dragged, AGraphicMesh::kNodePart);
    EXPECT_EQ(m.mesh.OfferMeshTo(&view, mover.get()), 1);
    // The drop point lies 0.3 units short of the target.
    const AScreenPoint offset{97, 0};
    const APoint world = view.ScreenToWorldOffset(offset);
    EXPECT_TRUE(CanMove(*mover, offset));
    // Moved back from the target, not from the drop point.
    EXPECT_NEAR(dragged->GetPosition().x, 20 - world.x, 1e-12);
    EXPECT_EQ(m.mesh.NodeCount(), 6);
    EXPECT_EQ(target->ElementCount(), 1);

    m.mesh.MoveBy(&view, mover.get(), offset, world, 0);
    m.mesh.EndDrag(&view, mover.get(), 0);
    EXPECT_EQ(mover->GetMergeTarget(), target);
    EXPECT_EQ(m.mesh.NodeCount(), 5);
    EXPECT_EQ(target->GetPosition(), APoint(20, 0));
    // The target now carries both triangles. The dragged node has left the mesh but still exists,
    // since undo puts the same object back.
    EXPECT_EQ(target->ElementCount(), 2);
    EXPECT_EQ(dragged->ElementCount(), 0);
    EXPECT_TRUE(m.elements[0]->HasNode(target));
    ExpectSound(m.mesh);

    // Deselected by hand, so the selection found after the undo must come from what the mover
    // recorded.
    target->AGraphicItem::Deselect(&view);
    // Undo is the same pair of calls with both offsets negated and a closing 1.
    m.mesh.MoveBy(&view, mover.get(), AScreenPoint{-offset.x, -offset.y}, APoint(-world.x, -world.y), 1);
    m.mesh.EndDrag(&view, mover.get(), 1);
    EXPECT_EQ(m.mesh.NodeCount(), 6);
    EXPECT_EQ(dragged->GetNumber(), draggedNumber);
    EXPECT_TRUE(m.elements[0]->HasNode(dragged));
    EXPECT_EQ(target->ElementCount(), 1);
    EXPECT_TRUE(other->HasNode(target));
    EXPECT_TRUE(target->IsSelected());
    // At the target less the offset: 0.3 from where it started.
    EXPECT_NEAR(dragged->GetPosition().x, 20 - world.x, 1e-12);
    // Compared with a tolerance because 9.7 and 0.3 have no exact binary form.
    EXPECT_NEAR(dragged->GetPosition().x - 10, 0.3, 1e-12);
    ExpectSound(m.mesh);
}

} // namespace
