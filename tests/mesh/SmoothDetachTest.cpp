// Smoothing the selected nodes and detaching the selected elements, each
// with exact undo and redo.
#include <gtest/gtest.h>

#include <memory>

#include "ADetachCommand.h"
#include "ADragTracker.h"
#include "ASmoothCommand.h"
#include "MeshEditFixture.h"

namespace {

class MeshCommandTest : public ::testing::Test {
protected:
    // Each test starts from 25 nodes, 10 units apart, and 4 * 4 squares of two triangles, 32
    // elements.
    void SetUp() override { SpacedGrid(m, 5, 5); }
    AGraphicNode* At(int column, int row) { return m.nodes[size_t(row * 5 + column)]; }
    // Squares are counted row by row, four to a row, with two triangles each: Square(1, 1, 0) is
    // element 2 * (1 * 4 + 1) + 0 = 10.
    AGraphicElement* Square(int column, int row, int half) { return m.elements[size_t(2 * (row * 4 + column) + half)]; }
    // Do, then undo and redo twice, each giving back exactly its mesh; answers the mesh after Do.
    std::string DoUndoRedo(ACommand& command)
    {
        const std::string before = Snapshot(m.mesh);
        command.Do();
        const std::string after = Snapshot(m.mesh);
        ExpectSound(m.mesh);
        EXPECT_TRUE(command.CanUndo());
        for (int round = 0; round < 2; ++round) {
            command.Undo();
            EXPECT_EQ(Snapshot(m.mesh), before);
            ExpectSound(m.mesh);
            command.Redo();
            EXPECT_EQ(Snapshot(m.mesh), after);
            ExpectSound(m.mesh);
        }
        return after;
    }

    EditView view;
    DrawnMesh m;
};

TEST_F(MeshCommandTest, SmoothingOnlyBoundaryOrFixedNodesMovesNothing)
{
    At(0, 2)->AGraphicItem::Select(&view);
    At(2, 2)->SetFixed(1);
    // Put off the centre of its neighbours, so that smoothing would visibly move it if the fixed
    // flag were ignored.
    At(2, 2)->SetPosition(APoint(21, 22));
    At(2, 2)->AGraphicItem::Select(&view);
    const std::string before = Snapshot(m.mesh);
    ASmoothCommand command(0, &view, &m.mesh);
    EXPECT_EQ(command.GetName(), String("Smooth"));
    // DoUndoRedo also expects CanUndo, so a smoothing that moves nothing is still an undo step.
    EXPECT_EQ(DoUndoRedo(command), before);
}

TEST_F(MeshCommandTest, SmoothUndoRedoGiveTheExactPositions)
{
    // Pulled off their places, then smoothed back toward their neighbours.
    At(1, 1)->SetPosition(APoint(11.3, 10.9));
    At(3, 2)->SetPosition(APoint(31.7, 21.3));
    for (AGraphicNode* node : {At(1, 1), At(3, 2), At(4, 4)})
        node->AGraphicItem::Select(&view);
    ASmoothCommand command(0, &view, &m.mesh);
    DoUndoRedo(command);
    // The corner node (4, 4) is among the command's nodes although it stays where it is.
    EXPECT_EQ(command.Nodes().Count(), 3);
    EXPECT_NE(At(1, 1)->GetPosition(), APoint(11.3, 10.9));
    EXPECT_NE(At(3, 2)->GetPosition(), APoint(31.7, 21.3));
    EXPECT_EQ(At(4, 4)->GetPosition(), APoint(40, 40));
}

TEST_F(MeshCommandTest, DetachingEverythingDuplicatesNothing)
{
    for (AGraphicElement* e : m.elements)
        e->Select(&view);
    const std::string before = Snapshot(m.mesh);
    ADetachCommand command(0, &view, &m.mesh, false, AScreenPoint{});
    EXPECT_EQ(command.GetName(), String("Detach"));
    EXPECT_EQ(DoUndoRedo(command), before);
    // A node is copied only where a selected and an unselected element share it, and here no
    // element is unselected.
    EXPECT_EQ(command.Duplicated().Count(), 0);
}

TEST_F(MeshCommandTest, DetachingOneInnerTriangleCopiesItsThreeNodes)
{
    AGraphicElement* inner = Square(1, 1, 0);
    inner->Select(&view);
    // A selected node without a selected element is only deselected.
    At(4, 4)->AGraphicItem::Select(&view);
    ADetachCommand command(0, &view, &m.mesh, false, AScreenPoint{});
    DoUndoRedo(command);
    // 25 nodes and 3 copies. The element count stays at 32 because the triangle itself is kept and
    // only changes its corners.
    EXPECT_EQ(m.mesh.NodeCount(), 28);
    EXPECT_EQ(m.mesh.ElementCount(), 32);
    ASSERT_EQ(command.Copies().Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        AGraphicNode* copy = command.Copies().Item(i);
        // Copies are numbered on from the highest number in use, 25.
        EXPECT_EQ(copy->GetNumber(), 26 + i);
        EXPECT_TRUE(copy->IsSelected());
        EXPECT_TRUE(inner->HasNode(copy));
        EXPECT_EQ(copy->ElementCount(), 1);
        // The selection passes from each original to its copy, so a following drag takes the
        // detached piece and leaves the rest behind.
        EXPECT_FALSE(command.Duplicated().Item(i)->IsSelected());
        EXPECT_EQ(copy->GetPosition(), command.Duplicated().Item(i)->GetPosition());
    }
    EXPECT_FALSE(At(4, 4)->IsSelected());
    EXPECT_EQ(m.mesh.SelectedNodeCount(), 3);
}

TEST_F(MeshCommandTest, UndoCarriesAMovedPieceBackWithItsInnerNodes)
{
    // Two triangles of a square detached, then moved: undo brings them back joined.
    Square(1, 1, 0)->Select(&view);
    Square(1, 1, 1)->Select(&view);
    const std::string before = Snapshot(m.mesh);
    ADetachCommand command(0, &view, &m.mesh, false, AScreenPoint{});
    command.Do();
    // The two triangles have six corners but share two of them. Each shared node is copied once,
    // which leaves four.
    ASSERT_EQ(command.Copies().Count(), 4);
    // Stands in for a drag of the piece: only the selected copies move, and the originals keep the
    // places that undo returns to.
    for (int32_t i = 0; i < m.mesh.NodeCount(); ++i)
        if (AGraphicNode* node = m.mesh.GraphicNodeAt(i); node->IsSelected())
            node->SetPosition(APoint(node->GetPosition().x + 100, node->GetPosition().y));
    command.Undo();
    EXPECT_EQ(Snapshot(m.mesh), before);
}

TEST_F(MeshCommandTest, TheDetachToolsDetachPostsADragOfThePiece)
{
    Square(1, 1, 0)->Select(&view);
    // (17, 13) lies inside the detached triangle (10, 10), (20, 10), (20, 20), below its diagonal.
    const AScreenPoint press = view.WorldToScreen(APoint(17, 13));
    ADetachCommand command(0, &view, &m.mesh, true, press);
    command.Do();
    ASSERT_EQ(view.posted.size(), 1u);
    auto* drag = dynamic_cast<ADragTracker*>(view.posted[0]);
    // The cast gives null for any other kind of command, which must stop the test before drag is
    // used.
    ASSERT_NE(drag, nullptr);
    // The drag belongs to the detach: no undo step of its own.
    EXPECT_FALSE(drag->CanUndo());
}

} // namespace
