/*
 * Takes the selected elements out of a mesh into a set object, then either puts them back or
 * destroys them. TakeSelection returns the set, or refills one that is passed in, and RestoreTaken
 * moves its items back into the mesh. The caller deletes the set in either case, and that deletion
 * destroys the items that are still outside the mesh at that moment.
 */
#include <gtest/gtest.h>

#include "AMeshItemSet.h"
#include "AOwningMeshItemSet.h"
#include "DrawnMeshFixture.h"

namespace {

// Two triangles sharing the edge 1-2; the first one selected.
struct TwoTriangles : DrawnMesh {
    TwoTriangles()
    {
        Node(0, 0), Node(1, 0), Node(0, 1), Node(1, 1);
        Triangle(0, 1, 2);
        Triangle(1, 3, 2);
        elements[0]->Select(nullptr);
    }
};

} // namespace

TEST(MeshItemSetTest, TakingOutAndPuttingBackKeepsNumbersAndSelectsExactlyThePutBackItems)
{
    TwoTriangles m;
    int32_t number = m.elements[0]->GetNumber();
    AObject* taken = m.mesh.TakeSelection(nullptr, nullptr);
    EXPECT_EQ(m.mesh.ElementCount(), 1);
    // Node 0 belonged to the taken element alone; 1 and 2 stay with the other.
    EXPECT_EQ(m.mesh.NodeCount(), 3);
    EXPECT_EQ(m.mesh.GetSelectedCount(), 0);
    EXPECT_EQ(m.nodes[1]->ElementCount(), 1);
    // Selecting the other element first shows that restoring replaces the selection instead of
    // adding to it: element 1 must end up deselected.
    m.elements[1]->Select(nullptr);
    m.mesh.RestoreTaken(nullptr, taken);
    EXPECT_EQ(m.mesh.ElementCount(), 2);
    EXPECT_EQ(m.mesh.NodeCount(), 4);
    EXPECT_EQ(m.mesh.FindElementByNumber(number), m.elements[0]);
    EXPECT_TRUE(m.elements[0]->IsSelected());
    EXPECT_FALSE(m.elements[1]->IsSelected());
    EXPECT_TRUE(m.nodes[0]->IsSelected() && m.nodes[1]->IsSelected() && m.nodes[2]->IsSelected());
    EXPECT_FALSE(m.nodes[3]->IsSelected());
    // Back in the mesh: destroying the set deletes nothing.
    delete taken;
    EXPECT_EQ(m.mesh.ElementCount(), 2);
    EXPECT_EQ(m.nodes[0]->ElementCount(), 1);
}

TEST(MeshItemSetTest, ASharedNodeSurvivesTheDestroyedOwningSet)
{
    TwoTriangles m;
    AObject* taken = m.mesh.TakeSelection(nullptr, nullptr);
    delete taken;
    ASSERT_EQ(m.mesh.ElementCount(), 1);
    EXPECT_EQ(m.mesh.NodeCount(), 3);
    // Nodes 1 and 2 would still count two elements here if the deleted triangle had stayed in
    // their lists.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(m.elements[1]->GetNode(uint16_t(k))->ElementCount(), 1);
}

TEST(MeshItemSetTest, TakingAllElementsDropsNodesSharedOnlyAmongThem)
{
    TwoTriangles m;
    // With both triangles selected, no element is left to hold nodes 1 and 2, so all four nodes
    // leave the mesh as well.
    m.elements[1]->Select(nullptr);
    AObject* taken = m.mesh.TakeSelection(nullptr, nullptr);
    EXPECT_EQ(m.mesh.ElementCount(), 0);
    EXPECT_EQ(m.mesh.NodeCount(), 0);
    m.mesh.RestoreTaken(nullptr, taken);
    EXPECT_EQ(m.mesh.NodeCount(), 4);
    // Out again and discarded: the set deletes the elements and all four nodes.
    m.mesh.TakeSelection(nullptr, taken);
    delete taken;
    EXPECT_EQ(m.mesh.NodeCount(), 0);
}

TEST(MeshItemSetTest, TransferContainerListsSelectionAndRestoresIt)
{
    TwoTriangles m;
    AObject* container = m.mesh.CreateTransferContainer(nullptr);
    auto* set = dynamic_cast<AMeshItemSet*>(container);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Elements().Count(), 1);
    EXPECT_EQ(set->Nodes().Count(), 3);
    // Selecting everything moves the mesh away from the state the container listed, so
    // RemoveTransferred has something to undo: back to one element and its three nodes.
    m.mesh.SelectAllParts(nullptr);
    EXPECT_EQ(m.mesh.GetKind(), 1);
    m.mesh.RemoveTransferred(nullptr, container);
    EXPECT_EQ(m.mesh.SelectedElementCount(), 1);
    EXPECT_EQ(m.mesh.SelectedNodeCount(), 3);
    m.mesh.DeselectAllParts(nullptr, 0);
    EXPECT_EQ(m.mesh.GetSelectedCount(), 0);
    EXPECT_EQ(m.mesh.GetKind(), 0);
    delete container;
}
