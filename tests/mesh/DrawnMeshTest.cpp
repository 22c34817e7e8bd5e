/*
 * Puts drawn meshes through merges, replacements, edge swaps, smoothing and selection changes, and
 * compares what nodes and mesh remember with values worked out afresh. The meshes come from
 * DrawnMesh, and the expected numbers rest on the order in which it creates nodes and elements.
 * The label test builds its mesh inside a layer instead, since labels and icons depend on the
 * layer's view flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "AMeshItemSet.h"
#include "AOwningMeshItemSet.h"
#include "AMeshLayer.h"
#include "DrawnMeshFixture.h"

namespace {

// Every node's cached boundary answer equals the test it caches.
void ExpectCacheAgrees(AGraphicMesh& mesh, const char* step)
{
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AGraphicNode* node = mesh.GraphicNodeAt(i);
        // The qualified call skips the override with the cache and runs the base class's test
        // directly.
        EXPECT_EQ(node->IsOnBoundary(), node->AMeshNode::IsOnBoundary()) << step << ", node " << node->GetNumber();
    }
}

} // namespace

TEST(AGraphicNodeTest, NewItemsCarryFlagWord165AndDeselectKeepsNodesOfSelectedElements)
{
    DrawnMesh m;
    m.Node(0, 0), m.Node(1, 0), m.Node(0, 1), m.Node(1, 1);
    AGraphicElement* a = m.Triangle(0, 1, 2);
    AGraphicElement* b = m.Triangle(1, 3, 2);
    EXPECT_EQ(m.nodes[0]->GetFlags(), 165u);
    EXPECT_EQ(a->GetFlags(), 165u);
    a->Select(nullptr);
    b->Select(nullptr);
    // The triangles share nodes 1 and 2, so 3 + 3 - 2 nodes are selected.
    EXPECT_EQ(m.mesh.SelectedNodeCount(), 4);
    a->Deselect(nullptr);
    // Nodes 1 and 2 still belong to the selected b.
    EXPECT_FALSE(m.nodes[0]->IsSelected());
    EXPECT_TRUE(m.nodes[1]->IsSelected());
    EXPECT_TRUE(m.nodes[2]->IsSelected());
    // Deselect has no effect on a node while one of its elements is selected. DeselectItem below
    // clears it regardless.
    m.nodes[1]->Deselect(nullptr);
    EXPECT_TRUE(m.nodes[1]->IsSelected());
    m.nodes[1]->DeselectItem(nullptr);
    EXPECT_FALSE(m.nodes[1]->IsSelected());
    // Set to -1 so that a count that is never written is noticed. Node 2 has two elements of which
    // b alone is selected, hence a count of 1 and a place on the border. A node without elements
    // gives 0 and is not on it.
    int32_t count = -1;
    EXPECT_TRUE(m.nodes[2]->IsOnSelectionBorder(&count));
    EXPECT_EQ(count, 1);
    AGraphicNode lone(APoint(5, 5));
    count = -1;
    EXPECT_FALSE(lone.IsOnSelectionBorder(&count));
    EXPECT_EQ(count, 0);
}

// A fan around an apex with a slit between two rim nodes at the same place:
// merging them closes the fan, undoing the merge opens it again.
TEST(AGraphicNodeTest, BoundaryCacheFollowsMergeOfSlitAndItsUndo)
{
    DrawnMesh m;
    m.Node(0, 0);
    for (int i = 0; i < 6; ++i)
        m.Node(std::cos(i * M_PI / 3), std::sin(i * M_PI / 3));
    // Lies where node 1 lies but is a separate node, number 7 in the list. Five triangles run from
    // node 1 to node 6, and the last goes from 6 to the twin, so the ring around the apex stays
    // open between the two.
    AGraphicNode* twin = m.Node(1, 0);
    for (int i = 1; i < 6; ++i)
        m.Triangle(0, i, i + 1);
    AGraphicElement* last = m.Triangle(0, 6, 7);
    AGraphicNode* apex = m.nodes[0];
    AGraphicNode* rim = m.nodes[1];
    ASSERT_TRUE(apex->IsOnBoundary());
    // The first node gives way to the second. It is taken out of the mesh but not deleted, which
    // is why the undo below can put it back.
    m.mesh.MergeNodes(twin, rim);
    EXPECT_FALSE(apex->IsOnBoundary());
    ExpectCacheAgrees(m.mesh, "merged");
    // Lists the elements that go back to the twin. Only the last triangle used it before the
    // merge; the first one must keep the rim node, or the slit would not open again.
    YBlock<AElement*> moved;
    moved.InsertAt(last, -1);
    m.mesh.ReplaceNode(rim, twin, moved, false);
    EXPECT_TRUE(apex->IsOnBoundary());
    ExpectCacheAgrees(m.mesh, "undone");
}

TEST(AGraphicNodeTest, BoundaryCacheAgreesAfterRandomMergesReplacementsAndSwaps)
{
    // Fixed seeds repeat the same edits in every run, so a disagreement can be reproduced.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        DrawnMesh m;
        m.Grid(4, 4);
        std::mt19937 random(seed);
        ExpectCacheAgrees(m.mesh, "start");
        for (int step = 0; step < 12 && m.mesh.ElementCount() > 1; ++step) {
            // The argument is a divisor and must not be 0; the loop goes on only while there is
            // more than one element.
            auto pick = [&](int32_t n) { return int32_t(random() % uint32_t(n)); };
            AElement* element = m.mesh.ElementAt(pick(m.mesh.ElementCount()));
            switch (random() % 3) {
            case 0:
                element->SwapEdge();
                break;
            case 1: {
                // A new node at the same place takes over in this one element. Neighbours that
                // used the old node keep it, so edges they shared come apart and boundary answers
                // change.
                AGraphicNode* fresh = A_NEW AGraphicNode(element->GetNode(0)->GetPosition());
                YBlock<AElement*> one;
                one.InsertAt(element, -1);
                m.mesh.ReplaceNode(element->GetNode(0), fresh, one, false);
                break;
            }
            default: {
                // Two nodes without a common element, so that no element
                // names the kept node twice afterwards.
                AMeshNode* removed = m.mesh.NodeAt(pick(m.mesh.NodeCount()));
                AMeshNode* kept = m.mesh.NodeAt(pick(m.mesh.NodeCount()));
                bool shared = removed == kept;
                // Also true when both picks gave the same node. Such pairs are passed over, and
                // the step then leaves the mesh as it was.
                for (int32_t i = 0; i < removed->ElementCount(); ++i)
                    shared |= removed->ElementAt(i)->HasNode(kept);
                if (!shared) {
                    m.mesh.MergeNodes(removed, kept);
                    // The merge leaves the removed node to the caller.
                    delete removed;
                }
            }
            }
            ExpectCacheAgrees(m.mesh, "step");
        }
    }
}

TEST(AGraphicMeshTest, SmoothingTheSelectionMovesOnlySelectedInteriorNodes)
{
    DrawnMesh m;
    m.Grid(4, 4);
    // In a grid of 4 by 4, nodes 5 and 6 are interior, at (1, 1) and (2, 1), and node 0 is a
    // corner. Both interior nodes are pulled off their places, so that smoothing would move either
    // one.
    AGraphicNode* inner = m.nodes[5];
    AGraphicNode* other = m.nodes[6];
    inner->SetPosition(APoint(1.3, 1.2));
    other->SetPosition(APoint(2.2, 1.3));
    inner->AGraphicItem::Select(nullptr);
    // Selected but on the boundary, so smoothing must leave it in place.
    m.nodes[0]->AGraphicItem::Select(nullptr);
    m.mesh.SmoothSelectedNodes(nullptr);
    EXPECT_NE(inner->GetPosition().x, 1.3);
    EXPECT_EQ(other->GetPosition().x, 2.2);
    EXPECT_EQ(m.nodes[0]->GetPosition().x, 0.0);
}

TEST(AGraphicMeshTest, LabelsFollowTheLayersNameAndNumberFlags)
{
    AMeshLayer layer;
    AGraphicMesh& mesh = layer.GetMesh();
    AGraphicNode* a = A_NEW AGraphicNode(APoint(0, 0));
    AGraphicNode* b = A_NEW AGraphicNode(APoint(1, 0));
    AGraphicNode* c = A_NEW AGraphicNode(APoint(0, 1));
    AGraphicElement* e = A_NEW AGraphicElement(a, b, c);
    mesh.AddElement(e);
    a->SetNumber(17);
    a->SetName(String("A"));
    e->SetName(String("E"));
    e->SetNumber(4);
    // Each row gives the flags and the labels expected of a node and an element that have both a
    // name and a number. With both flags on, the name comes first and the number on a second line.
    // A node without a name shows a label just when numbers are on.
    struct Case {
        bool names, numbers;
        const char* node;
        const char* element;
        // Whether the node without a name shows a label.
        bool unnamedShows;
    } cases[] = {
        {true, false, "A", "E", false},
        {false, true, "17", "4", true},
        {true, true, "A\n17", "E\n4", true},
        {false, false, "", "", false},
    };
    for (const Case& k : cases) {
        layer.SetViewFlag(AMeshLayer::kNodeNamesShown, k.names);
        layer.SetViewFlag(AMeshLayer::kElementNamesShown, k.names);
        layer.SetViewFlag(AMeshLayer::kNodeNumbersShown, k.numbers);
        layer.SetViewFlag(AMeshLayer::kElementNumbersShown, k.numbers);
        EXPECT_EQ(std::string(a->GetLabel(&layer).CStr()), k.node);
        EXPECT_EQ(std::string(e->GetLabel(&layer).CStr()), k.element);
        EXPECT_EQ(b->ShowsLabel(&layer), k.unnamedShows);
    }
    EXPECT_FALSE(a->HasIcon(&layer));
    mesh.SetNodeIcon(a, 2);
    EXPECT_TRUE(a->HasIcon(&layer));
    // The node keeps its icon; the layer's flag alone hides it.
    layer.SetViewFlag(AMeshLayer::kNodeIconsShown, false);
    EXPECT_FALSE(a->HasIcon(&layer));
}

// The selection counts are kept between changes: each way a selection or the mesh's items change
// is followed by the counts a full count gives.
TEST(AGraphicMeshTest, SelectionCountsFollowEveryChangeOfSelectionOrItems)
{
    DrawnMesh m;
    m.Grid(3, 3);
    // Counts afresh by looking at the items. The list in m.nodes still holds nodes that have left
    // the mesh, so a node counts only if the mesh finds that same node under its number.
    auto counted = [&m](bool nodes) {
        int32_t n = 0;
        if (nodes)
            for (AGraphicNode* node : m.nodes)
                n += m.mesh.FindNodeByNumber(node->GetNumber()) == node && node->IsSelected() ? 1 : 0;
        else
            for (int32_t i = 0; i < m.mesh.ElementCount(); ++i)
                n += m.mesh.GraphicElementAt(i)->IsSelected() ? 1 : 0;
        return n;
    };
    AGraphicElement* removed = nullptr;
    // The steps build on each other, so their order matters. Element 0 has the nodes 0, 1 and 4,
    // element 5 has 3, 7 and 6: together 6 selected nodes. Taking element 5 out removes node 6 but
    // leaves 3 and 7 selected, which gives 5. Copying flags onto element 0 deselects that element
    // but not its nodes, so 6 remain.
    const struct {
        const char* change;
        std::function<void()> apply;
        int32_t elements, nodes;
    } steps[] = {
        {"none selected", [] {}, 0, 0},
        {"an element selected", [&] { m.elements[0]->Select(nullptr); }, 1, 3},
        {"a node's flag set directly", [&] { m.nodes[8]->SetFlags(AGraphicItem::kSelected); }, 1, 4},
        {"a node's flags changed off", [&] { m.nodes[8]->ChangeFlags(AGraphicItem::kSelected, false); }, 1, 3},
        {"a second element toggled on", [&] { m.elements[5]->ToggleSelection(nullptr); }, 2, 6},
        // Its corner node is no other element's: it leaves the mesh with it.
        {"the second element removed",
         [&] {
             // Remembered for the next step: the mesh does not delete the element, and it is still
             // selected when it comes back.
             removed = m.elements[5];
             m.mesh.RemoveElement(removed);
         },
         1, 5},
        {"it added back", [&] { m.mesh.AddElement(removed); }, 2, 6},
        {"an element's flags copied from an unselected one",
         [&] { static_cast<AGraphicItem&>(*m.elements[0]) = static_cast<AGraphicItem&>(*m.elements[1]); }, 1, 6},
        {"every part deselected", [&] { m.mesh.DeselectAllParts(nullptr, 0); }, 0, 0},
    };
    for (const auto& step : steps) {
        step.apply();
        // The kept counts are checked against the numbers in the table and then against a fresh
        // count, so an error in either shows up with the name of the change.
        EXPECT_EQ(m.mesh.SelectedElementCount(), step.elements) << step.change;
        EXPECT_EQ(m.mesh.SelectedNodeCount(), step.nodes) << step.change;
        EXPECT_EQ(m.mesh.SelectedElementCount(), counted(false)) << step.change;
        EXPECT_EQ(m.mesh.SelectedNodeCount(), counted(true)) << step.change;
    }
}
