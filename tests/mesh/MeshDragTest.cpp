// The mesh's drag through the drag tracker on a mesh layer in a window: a
// node moved and taken back, and a refused drop that moves nothing.
#include <gtest/gtest.h>

#include "ACommandHandler.h"
#include "ADragTracker.h"
#include "AScreenPoint16.h"
#include "MeshEditFixture.h"
#include "MeshLayerWorld.h"

namespace {

// Build fills the mesh and the nodes list, Drag plays one whole mouse gesture through a new
// tracker, and the tests compare node positions or mesh snapshots around it. The handler keeps the
// finished tracker as its last command, so a test must be done with the tracker before it calls
// CommitLastCommand.
class MeshDragTest : public MeshLayerWorld {
protected:
    // Nodes 5 units (50 pixels) apart below the origin, so that they show on screen.
    void Build()
    {
        // Nodes are listed row by row, so nodes[r * 4 + c] lies at (5c + 5, -5r - 5); nodes[5] is
        // the inner node at (10, -10).
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(5.0 * c + 5, -5.0 * r - 5)));
        for (int r = 0; r + 1 < 4; ++r)
            for (int c = 0; c + 1 < 4; ++c) {
                // With a as the upper left corner, a + 4 lies below it, a + 5 diagonally below and
                // a + 1 to its right; both triangles run counterclockwise and share the diagonal
                // from a to a + 5.
                int a = r * 4 + c;
                Mesh().AddElement(A_NEW AGraphicElement(nodes[size_t(a)], nodes[size_t(a + 4)], nodes[size_t(a + 5)]));
                Mesh().AddElement(A_NEW AGraphicElement(nodes[size_t(a)], nodes[size_t(a + 5)], nodes[size_t(a + 1)]));
            }
    }
    AScreenPoint16 WindowPoint(AGraphicNode* node)
    {
        // The driver takes toolkit coordinates, while InitDrag takes the layer's screen point, so
        // Drag needs both forms of one position.
        const AScreenPoint p = layer->WorldToScreen(node->GetPosition());
        AScreenPoint16 widget;
        layer->LogicalToToolkit(p, &widget);
        return widget;
    }
    // A press on an unselected node starts no drag of the layer's own; the
    // selection to drag is made after it.
    ADragTracker* Drag(AGraphicNode* from, int16_t dx, int16_t dy, AGraphicItem* part, int32_t kind,
                       bool selectFirst = false)
    {
        const AScreenPoint16 at = WindowPoint(from);
        driver.MouseDown(at.x, at.y, 1);
        driver.Step();
        // The qualified call runs AGraphicItem's own Select, whatever AGraphicNode declares.
        if (selectFirst)
            from->AGraphicItem::Select(layer);
        auto* tracker = A_NEW ADragTracker();
        tracker->InitDrag(0, &handler, layer, layer->WorldToScreen(from->GetPosition()), &Mesh(), part, kind, false);
        const int16_t x = int16_t(at.x + dx);
        const int16_t y = int16_t(at.y + dy);
        // The gesture is given to the driver before Dispatch is called, and it stops one pixel
        // short before reaching the end point.
        driver.MouseMove(int16_t(x - 1), int16_t(y - 1));
        driver.MouseMove(x, y);
        driver.MouseUp(x, y);
        driver.MouseMove(x, y);
        tracker->Dispatch();
        return tracker;
    }

    ACommandHandler handler;
    std::vector<AGraphicNode*> nodes;
};

TEST_F(MeshDragTest, ANodeIsDraggedAndTakenBack)
{
    Build();
    AGraphicNode* node = nodes[5];
    const std::string before = Snapshot(Mesh());
    ADragTracker* tracker = Drag(node, 7, -4, node, AGraphicMesh::kNodePart);
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    EXPECT_TRUE(tracker->HasMovedParts());
    EXPECT_EQ(tracker->GetDisplacement(), (AScreenPoint{7, -4}));
    // At 10 pixels a unit, 7 pixels right adds 0.7 to x; screen y runs downward, so -4 pixels adds
    // 0.4 to y: (10, -10) becomes (10.7, -9.6).
    EXPECT_NEAR(node->GetPosition().x, 10.7, 1e-9);
    EXPECT_NEAR(node->GetPosition().y, -9.6, 1e-9);
    const std::string after = Snapshot(Mesh());
    ExpectSound(Mesh());
    tracker->Undo();
    EXPECT_EQ(Snapshot(Mesh()), before);
    tracker->Redo();
    EXPECT_EQ(Snapshot(Mesh()), after);
    handler.CommitLastCommand();
}

TEST_F(MeshDragTest, TheSelectionIsDraggedAndTakenBack)
{
    Build();
    AGraphicNode* node = nodes[5];
    const std::string before = Snapshot(Mesh());
    // The part is an element at the node, yet only the node was selected, so the node's own move
    // shows that the selection is dragged.
    ADragTracker* tracker = Drag(node, 7, -4, node->GraphicElementAt(0), AGraphicMesh::kElementPart, true);
    ASSERT_EQ(handler.GetLastCommand(), tracker);
    EXPECT_EQ(tracker->GetDisplacement(), (AScreenPoint{7, -4}));
    EXPECT_NEAR(node->GetPosition().x, 10.7, 1e-9);
    EXPECT_NEAR(node->GetPosition().y, -9.6, 1e-9);
    ExpectSound(Mesh());
    tracker->Undo();
    EXPECT_EQ(node->GetPosition(), APoint(10, -10));
    handler.CommitLastCommand();
}

TEST_F(MeshDragTest, ANodeDroppedOntoItsNeighbourStaysWhereItWas)
{
    Build();
    AGraphicNode* node = nodes[5];
    const std::string before = Snapshot(Mesh());
    // Cleared first, so that the number checked below can only come from this drag.
    APendingError::Clear();
    // 50 pixels are 5 units, which puts nodes[5] exactly on nodes[6] at (15, -10). The failure
    // leaves Drag before it can return the tracker, so only the outcome is kept.
    bool dragged = Succeeds([&] { Drag(node, 50, 0, node, AGraphicMesh::kNodePart); });
    EXPECT_FALSE(dragged);
    EXPECT_EQ(APendingError::MessageNumber(), 2004);
    EXPECT_EQ(Snapshot(Mesh()), before);
    handler.CommitLastCommand();
}

} // namespace
