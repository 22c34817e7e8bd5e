// The mesh: numbering of new items, searches, removals and replacements,
// overlap checks and the whole-mesh passes.
#include <cmath>

#include "MeshFixture.h"

namespace {

// Numbers go one past the largest in use, not by the count of items. An empty mesh reports 0 as
// its last number, so the first triangle gets 1 and its three nodes get 1 to 3 in slot order.
TEST(MeshTest, NewItemsAreNumberedAfterTheLast)
{
    MeshBuilder m;
    EXPECT_EQ(m.mesh.LastElementNumber(), 0);
    EXPECT_EQ(m.mesh.LastNodeNumber(), 0);
    EXPECT_EQ(m.mesh.FindNodeByNumber(1), nullptr);
    EXPECT_EQ(m.mesh.FindElementByNumber(1), nullptr);
    EXPECT_TRUE(m.mesh.IsOptimized());
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0, 1);
    ATriangle* t = m.Triangle(0, 1, 2);
    EXPECT_EQ(t->GetNumber(), 1);
    // Slot order after the turn to counter-clockwise.
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(t->GetNode(i)->GetNumber(), i + 1);
    EXPECT_FALSE(m.mesh.IsOptimized());
    // A number set before the node enters the mesh with its triangle is kept. The nodes end up as
    // 1, 2, 3 and 10, and the gap at 4 stays empty.
    m.Node(1, 1)->SetNumber(10);
    m.Triangle(1, 3, 2);
    EXPECT_EQ(m.mesh.FindNodeByNumber(10), m.nodes[3]);
    EXPECT_EQ(m.mesh.LastNodeNumber(), 10);
    EXPECT_EQ(m.mesh.ElementAt(1)->GetNumber(), 2);
    EXPECT_EQ(m.mesh.FindElementByNumber(2), m.triangles[1]);
    EXPECT_EQ(m.mesh.FindNodeByNumber(4), nullptr);
    int32_t count = m.mesh.NodeCount();
    // Adding a node the mesh already holds changes nothing.
    m.mesh.AddNode(m.nodes[0]);
    EXPECT_EQ(m.mesh.NodeCount(), count);
    AMeshNode* extra = m.Node(5, 5);
    m.mesh.AddNode(extra);
    // One past the 10 set by hand, although the mesh held just four nodes before this one.
    EXPECT_EQ(extra->GetNumber(), 11);
    // A repeated element is ignored in the same way, so the count stays at the two triangles.
    m.mesh.AddElement(t);
    EXPECT_EQ(m.mesh.ElementCount(), 2);
}

// A node matches when its squared distance is below radius * radius / 2, so a radius of 1 reaches
// only about 0.707.
TEST(MeshTest, FindNodeNearUsesTheStrictHalfSquareRadius)
{
    MeshBuilder m;
    m.Grid(2, 2);
    struct Case {
        APoint p;
        double radius;
        int expected; // index in m.nodes, -1 none
    } cases[] = {
        {{-0.7, 0}, 1, 0},   // 0.49 < 0.5
        {{-0.8, 0}, 1, -1},  // 0.64 is not below 0.5
        {{0.8, 0}, 1, 1},    // 0.2 from node 1, 0.8 from node 0
        {{0.5, 0}, 1, 0},    // equally near: the first in node order
        {{0.5, 0.5}, 2, 0},  // four equal: the first
        {{0.5, 0}, 0.7, -1}, // 0.25 is not below 0.245
        {{0, 0}, 1e-8, 0},
    };
    for (const Case& c : cases) {
        // With equal distances the earlier node wins. A radius of 1e-8 still finds a node at the
        // exact point, because 0 is below 5e-17.
        AMeshNode* found = m.mesh.FindNodeNear(c.p, c.radius);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : m.nodes[c.expected]) << c.p.x << "," << c.p.y;
    }
}

// The point must lie in an element and not on a node: (0, 0) fails as a node and (2, 2) as
// outside, while points on an edge or on the shared diagonal count as inside.
TEST(MeshTest, IsInsideAwayFromNodes)
{
    MeshBuilder m;
    m.Grid(2, 2);
    struct Case {
        APoint p;
        bool expected;
    } cases[] = {{{0, 0}, false}, {{2, 2}, false}, {{0.5, 0}, true}, {{0.5, 0.5}, true}, {{0.25, 0.6}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(m.mesh.IsInsideAwayFromNodes(c.p), c.expected) << c.p.x << "," << c.p.y;
    // (0.5, 0.5) lies on the diagonal that both triangles share, so the first in element order is
    // returned. (0.25, 0.6) is above the diagonal and belongs to the second alone.
    EXPECT_EQ(m.mesh.FindElementAt(APoint(0.5, 0.5)), m.mesh.ElementAt(0));
    EXPECT_EQ(m.mesh.FindElementAt(APoint(0.25, 0.6)), m.mesh.ElementAt(1));
}

TEST(MeshTest, RemoveElementLeavesObjectsAliveAndLinked)
{
    MeshBuilder m;
    m.Grid(2, 2);
    ATriangle* t = m.triangles[0];
    m.mesh.Renumber(-1, -1);
    m.mesh.RemoveElement(t);
    EXPECT_EQ(m.mesh.ElementCount(), 1);
    // Node 1 (1, 0) had only this element.
    EXPECT_EQ(m.mesh.NodeCount(), 3);
    // The node keeps its number after leaving the mesh, but the lookup no longer finds it.
    EXPECT_EQ(m.mesh.FindNodeByNumber(m.nodes[1]->GetNumber()), nullptr);
    EXPECT_EQ(m.nodes[1]->ElementCount(), 1);
    EXPECT_EQ(m.nodes[1]->ElementAt(0), t);
    EXPECT_TRUE(t->HasNode(m.nodes[1]));
    // Ours now: detach, then release deletes the node that no element lists.
    t->DetachFromNodes();
    t->ReleaseNodes();
    A_DELETE(t);
    // Node 0 was shared, so the other triangle still lists it and it outlives the release.
    // m.nodes[1] now points to a deleted node and must not be used.
    EXPECT_EQ(m.nodes[0]->ElementCount(), 1);
}

TEST(MeshTest, RemovingElementsTogetherTakesTheNodesOnlyTheyHeld)
{
    // A 3 by 2 grid of nodes 0 1 2 over 3 4 5: triangles (0 1 4), (0 4 3), (1 2 5)
    // and (1 5 4); nodes 0 and 3 belong to the left square alone.
    struct Case {
        const char* name;
        std::vector<int> removed;
        // Indices of the nodes that a remaining triangle still uses. Removing triangles 0 and 3
        // leaves (0 4 3) and (1 2 5), which cover all six nodes; removing triangle 1 takes only
        // node 3.
        std::vector<int> nodesLeft;
    };
    const Case cases[] = {
        {"the left square", {0, 1}, {1, 2, 4, 5}},
        {"one triangle of each square", {0, 3}, {0, 1, 2, 3, 4, 5}},
        {"all four", {0, 1, 2, 3}, {}},
        {"one listed twice", {1, 1}, {0, 1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder m;
        m.Grid(3, 2);
        YBlock<AElement*> removed;
        for (int t : c.removed)
            removed.InsertAt(m.triangles[size_t(t)], -1);
        m.mesh.RemoveElements(removed);
        // The same as removing and detaching them one at a time.
        MeshBuilder single;
        single.Grid(3, 2);
        // Guards against the case that lists triangle 1 twice, which would otherwise be removed
        // and detached a second time.
        std::vector<bool> detached(4, false);
        for (int t : c.removed) {
            ATriangle* triangle = single.triangles[size_t(t)];
            if (!detached[size_t(t)]) {
                single.mesh.RemoveElement(triangle);
                // RemoveElement leaves the links in place, so without this step the nodes would go
                // on listing the removed triangle when the next one is taken out.
                triangle->DetachFromNodes();
                detached[size_t(t)] = true;
            }
        }
        std::vector<int> left, leftSingle;
        for (int n = 0; n < 6; ++n) {
            // Compares the pointer too, so that another node found under the same number would not
            // count as this one.
            if (m.mesh.FindNodeByNumber(m.nodes[size_t(n)]->GetNumber()) == m.nodes[size_t(n)])
                left.push_back(n);
            if (single.mesh.FindNodeByNumber(single.nodes[size_t(n)]->GetNumber()) == single.nodes[size_t(n)])
                leftSingle.push_back(n);
        }
        EXPECT_EQ(left, c.nodesLeft);
        EXPECT_EQ(leftSingle, c.nodesLeft);
        // Put back, so that the meshes delete what they hold.
        for (int t = 0; t < 4; ++t)
            if (detached[size_t(t)])
                single.triangles[size_t(t)]->AttachToNodes();
        // Triangle 1 is added twice in the last case; the second call has no effect, as the mesh
        // already holds it.
        for (int t : c.removed) {
            m.mesh.AddElement(m.triangles[size_t(t)]);
            single.mesh.AddElement(single.triangles[size_t(t)]);
        }
    }
}

TEST(MeshTest, ReplaceNodeWithSwapKeepsTheBlockSorted)
{
    MeshBuilder m;
    m.Grid(3, 2);
    AMeshNode* fresh = NewNode(9, 9);
    fresh->SetNumber(50);
    AMeshNode* old = m.nodes[1];
    int32_t oldNumber = old->GetNumber();
    // Copied before the call, because the replacement empties the list of the old node.
    YBlock<AElement*> elements;
    for (int32_t i = 0; i < old->ElementCount(); ++i)
        elements.InsertAt(old->ElementAt(i), -1);
    m.mesh.ReplaceNode(old, fresh, elements, true);
    EXPECT_EQ(fresh->GetNumber(), oldNumber);
    // The last argument asks for the swap: the two nodes exchange numbers, so the elements' new
    // node carries the old number and the old node takes 50.
    EXPECT_EQ(old->GetNumber(), 50);
    EXPECT_EQ(fresh->GetPosition(), old->GetPosition());
    EXPECT_EQ(old->ElementCount(), 0);
    for (int32_t i = 1; i < m.mesh.NodeCount(); ++i)
        EXPECT_LT(m.mesh.NodeAt(i - 1)->GetNumber(), m.mesh.NodeAt(i)->GetNumber());
    // The old node stays in the mesh under 50 though no element uses it. The block must therefore
    // be put in order again for both lookups to work.
    EXPECT_EQ(m.mesh.FindNodeByNumber(50), old);
    EXPECT_EQ(m.mesh.FindNodeByNumber(oldNumber), fresh);
}

TEST(MeshTest, MergeNodesHandsOverTheElements)
{
    MeshBuilder m;
    m.Grid(2, 2);
    AMeshNode* twin = m.Node(1, 0);
    m.mesh.AddNode(twin);
    m.mesh.MergeNodes(m.nodes[1], twin);
    EXPECT_EQ(m.nodes[1]->ElementCount(), 0);
    EXPECT_EQ(twin->ElementCount(), 1);
    // Four grid nodes plus the twin make five, and the merge takes out its first argument.
    EXPECT_EQ(m.mesh.NodeCount(), 4);
    // The merged node has left the mesh, so the test has to delete it.
    A_DELETE(m.nodes[1]);
}

TEST(MeshTest, CheckNoOverlapIgnoresPairsMovedWhole)
{
    MeshBuilder m;
    m.Grid(2, 2);
    // Two overlapping triangles, both moved whole.
    m.Node(5, 5);
    m.Node(7, 5);
    m.Node(5, 7);
    m.Node(5.5, 5.5);
    m.Node(6, 5.5);
    m.Node(5.5, 6);
    // The grid took indices 0 to 3, so the six new nodes are 4 to 9. The second triangle lies
    // wholly inside the first.
    ATriangle* a = m.Triangle(4, 5, 6);
    ATriangle* b = m.Triangle(7, 8, 9);
    YBlock<AElement*> unchanged, moved, deformed;
    unchanged.InsertAt(m.triangles[0], -1);
    unchanged.InsertAt(m.triangles[1], -1);
    moved.InsertAt(a, -1);
    moved.InsertAt(b, -1);
    // Two elements moved whole keep their place relative to each other, so the pair is not tested.
    // Passed as deformed in the next call, the same pair is tested and fails.
    EXPECT_TRUE(m.mesh.CheckNoOverlap(unchanged, moved, deformed));
    EXPECT_FALSE(m.mesh.CheckNoOverlap(unchanged, deformed, moved));
    EXPECT_FALSE(m.mesh.HasNoOverlaps());
    YBlock<AElement*> withA;
    withA.InsertAt(a, -1);
    // Against an unchanged element the moved ones are tested, and b lies inside a.
    EXPECT_FALSE(m.mesh.CheckNoOverlap(withA, moved, deformed));
}

TEST(MeshTest, TotalAreaAndBoundaryQueries)
{
    MeshBuilder m;
    m.Grid(2, 2);
    EXPECT_DOUBLE_EQ(m.mesh.TotalArea(), 1);
    EXPECT_TRUE(m.mesh.HasNoOverlaps());
    EXPECT_TRUE(m.mesh.IsElementOnBoundary(0));
    EXPECT_EQ(m.mesh.NodeElementCount(0), 2);
    EXPECT_EQ(m.mesh.NodeNeighbourCount(0), 3);

    MeshBuilder g;
    g.Grid(3, 3);
    // The queries take a position in the mesh's node block, not a number or an index in g.nodes,
    // so the centre has to be searched for.
    int32_t centre = g.nodes[4]->GetNumber();
    int32_t at = -1;
    for (int32_t i = 0; i < g.mesh.NodeCount(); ++i)
        if (g.mesh.NodeAt(i)->GetNumber() == centre)
            at = i;
    EXPECT_FALSE(g.mesh.IsNodeOnBoundary(at));
    EXPECT_TRUE(g.mesh.IsNodeOnBoundary(0));
    // Four neighbours along the grid lines and two along the diagonals, nodes 0 and 8.
    EXPECT_EQ(g.mesh.NodeNeighbourCount(at), 6);
}

TEST(MeshTest, SegmentsAndElementOverlaps)
{
    MeshBuilder m;
    m.Grid(2, 2);
    EXPECT_TRUE(m.mesh.SegmentCrossesElements(APoint(-1, 0.5), APoint(2, 0.5)));
    // A segment that runs along an edge does not count as crossing.
    EXPECT_FALSE(m.mesh.SegmentCrossesElements(APoint(0, 0), APoint(1, 0)));
    EXPECT_FALSE(m.mesh.SegmentCrossesElements(APoint(2, 2), APoint(3, 3)));
    // Declared before the triangle, so that they are destroyed after it.
    AMeshNode a(APoint(0.2, 0.1)), b(APoint(0.4, 0.1)), c(APoint(0.3, 0.3));
    ATriangle inside;
    inside.SetNodes(&a, &b, &c);
    EXPECT_TRUE(m.mesh.OverlapsAnyElement(&inside));
    a.SetPosition(APoint(3, 3));
    b.SetPosition(APoint(4, 3));
    c.SetPosition(APoint(3, 4));
    EXPECT_FALSE(m.mesh.OverlapsAnyElement(&inside));
}

TEST(MeshTest, NotifyAllMovedReorientsElements)
{
    MeshBuilder m;
    m.Grid(2, 2);
    // Mirror the mesh: every triangle turns clockwise until it is told it moved.
    for (AMeshNode* node : m.nodes)
        node->SetPosition(APoint(-node->GetPosition().x, node->GetPosition().y));
    // The area is signed: two clockwise triangles of -0.5 each. NotifyAllMoved turns them back,
    // which restores 1.
    EXPECT_DOUBLE_EQ(m.mesh.TotalArea(), -1);
    m.mesh.NotifyAllMoved();
    EXPECT_DOUBLE_EQ(m.mesh.TotalArea(), 1);
}

} // namespace
