// Nodes: neighbours, the boundary test and the smoothing step with its
// refusals.
#include <algorithm>
#include <cmath>

#include "MeshFixture.h"

namespace {

// A closed fan of triangles around a centre node at p, the ring in angular order.
struct Fan : MeshBuilder {
    AMeshNode* centre;

    // The centre becomes node 0 and the ring nodes 1 to n. Sorting by the angle around p makes
    // neighbours in the list neighbours around the centre, so callers may pass the ring in any
    // order.
    Fan(const APoint& p, std::vector<APoint> ring)
    {
        std::stable_sort(ring.begin(), ring.end(), [&](const APoint& a, const APoint& b) {
            return std::atan2(a.y - p.y, a.x - p.x) < std::atan2(b.y - p.y, b.x - p.x);
        });
        centre = Node(p.x, p.y);
        for (const APoint& q : ring)
            Node(q.x, q.y);
        int n = static_cast<int>(ring.size());
        // The modulo closes the fan: with six ring points the last triangle is 0-6-1.
        for (int i = 0; i < n; ++i)
            Triangle(0, 1 + i, 1 + (i + 1) % n);
    }
};

// Points at equal angles, counterclockwise from the positive x axis.
std::vector<APoint> RegularRing(int n, double radius = 1)
{
    std::vector<APoint> ring;
    for (int i = 0; i < n; ++i)
        ring.emplace_back(radius * std::cos(2 * M_PI * i / n), radius * std::sin(2 * M_PI * i / n));
    return ring;
}

TEST(MeshNodeTest, NeighboursInOrderOfFirstAppearance)
{
    MeshBuilder m;
    for (int i = 0; i < 4; ++i)
        m.Node(i % 2, i / 2);
    m.Triangle(0, 1, 3);
    m.Triangle(0, 3, 2);
    YBlock<AMeshNode*> neighbours;
    m.nodes[0]->GetNeighbours(neighbours);
    ASSERT_EQ(neighbours.Count(), 3);
    // The expected order is read from the element itself, so the test holds however a triangle
    // arranges its corners. Node 3 belongs to both triangles but must be listed once, which leaves
    // node 2 for the third place.
    const AElement* first = m.nodes[0]->ElementAt(0);
    int k = 0;
    for (uint16_t i = 0; i < 3; ++i) {
        if (first->GetNode(i) != m.nodes[0]) {
            EXPECT_EQ(neighbours.Item(k++), first->GetNode(i));
        }
    }
    EXPECT_EQ(neighbours.Item(2), m.nodes[2]);
}

TEST(MeshNodeTest, BoundaryTest)
{
    // Around the centre each spoke is shared by two triangles. A ring node has outer edges that
    // belong to one triangle, which puts it on the boundary.
    Fan hexagon(APoint(0, 0), RegularRing(6));
    EXPECT_FALSE(hexagon.centre->IsOnBoundary());
    EXPECT_TRUE(hexagon.nodes[1]->IsOnBoundary());

    MeshBuilder single;
    single.Node(0, 0);
    single.Node(1, 0);
    single.Node(0, 1);
    single.Triangle(0, 1, 2);
    EXPECT_TRUE(single.nodes[0]->IsOnBoundary());

    // A bow tie: two triangles meeting only at node 0.
    MeshBuilder bow;
    bow.Node(0, 0);
    bow.Node(1, 1);
    bow.Node(-1, 1);
    bow.Node(-1, -1);
    bow.Node(1, -1);
    bow.Triangle(0, 1, 2);
    bow.Triangle(0, 3, 4);
    // Two elements at a node do not make it interior: none of its edges is shared here. Smooth
    // must then leave it where it is.
    EXPECT_TRUE(bow.nodes[0]->IsOnBoundary());
    APoint before = bow.nodes[0]->GetPosition();
    bow.nodes[0]->Smooth();
    EXPECT_EQ(bow.nodes[0]->GetPosition(), before);

    // A node without elements is not on the boundary, so Smooth cannot rely on that test alone to
    // sort it out.
    AMeshNode lonely(APoint(3, 3));
    EXPECT_FALSE(lonely.IsOnBoundary());
    lonely.Smooth();
    EXPECT_EQ(lonely.GetPosition(), APoint(3, 3));
}

TEST(MeshNodeTest, RegularFanStaysAndOffCentreFanMovesToTheRingCentroid)
{
    // The centre already lies at its target, so this checks that smoothing does not drift; the
    // tolerance allows for rounding in the sines and cosines.
    Fan hexagon(APoint(0, 0), RegularRing(6));
    hexagon.centre->Smooth();
    EXPECT_NEAR(hexagon.centre->GetPosition().x, 0, 1e-12);
    EXPECT_NEAR(hexagon.centre->GetPosition().y, 0, 1e-12);

    // The ring is the rectangle [-2, 3] x [-1, 1] with an extra point on its right side:
    // its centroid is (0.5, 0), the mean of its points (1, 0).
    Fan fan(APoint(0.3, 0.2), {{-2, -1}, {3, -1}, {3, 0}, {3, 1}, {-2, 1}});
    fan.centre->Smooth();
    EXPECT_NEAR(fan.centre->GetPosition().x, 0.5, 1e-12);
    EXPECT_NEAR(fan.centre->GetPosition().y, 0, 1e-12);
}

TEST(MeshNodeTest, FixedAndBoundaryNodesStay)
{
    Fan fan(APoint(0.3, 0.2), {{-2, -1}, {3, -1}, {3, 0}, {3, 1}, {-2, 1}});
    fan.centre->SetFixed(1);
    fan.mesh.SmoothNodes();
    EXPECT_EQ(fan.centre->GetPosition(), APoint(0.3, 0.2));
    // Seen from the centre, the angular sort starts at (-2, -1) and ends at (-2, 1), so nodes 1
    // and 5 have x = -2 and the three between them x = 3.
    for (size_t i = 1; i < fan.nodes.size(); ++i)
        EXPECT_EQ(fan.nodes[i]->GetPosition().x, i == 1 || i == 5 ? -2 : 3);
    // The same pass now moves the centre, which shows that the fixed flag alone had held it.
    fan.centre->SetFixed(0);
    fan.mesh.SmoothNodes();
    EXPECT_NEAR(fan.centre->GetPosition().x, 0.5, 1e-12);
}

// Rings found for the gap rule: the centre's target and the gap that changes.
struct GapCase {
    // The target is where the ring would pull the centre; accepted tells whether Smooth goes there
    // or leaves the node in place.
    const char* name;
    APoint centre;
    std::vector<APoint> ring;
    APoint target;
    bool accepted;
};

// A move is refused when it changes the angular order of the neighbours or narrows a gap that is
// small. The cases separate the conditions: 19.6 to 18.4 degrees is refused, 40.7 to 25.2 narrows
// but stays wide enough, and 15.3 to 17.9 is still small but widens.
TEST(MeshNodeTest, AngularOrderAndSmallGapRules)
{
    const GapCase cases[] = {
        {"two neighbours swap their order",
         {0.2, 0.9},
         {{-3.4, -4.6}, {3.7, -1.9}, {4.6, 4.0}, {-1.2, -0.4}, {0.2, 1.4}, {1.0, 0.6}},
         {0.32876076872100746, -1.1681245858184228},
         false},
        {"a 19.6-degree gap shrinks to 18.4",
         {-0.7, 0.7},
         {{-3.6, 1.1}, {-3.1, -2.8}, {-4.7, -2.2}, {3.5, 0.9}, {3.0, 4.7}},
         {-0.43067924736522656, 0.7441262484136181},
         false},
        {"a 40.7-degree gap shrinks to 25.2",
         {-0.4, 0.9},
         {{5.0, 1.6}, {-4.4, -2.0}, {-1.6, 1.0}, {4.4, 4.3}},
         {1.1357575757575757, 1.2517355371900825},
         true},
        {"a 15.3-degree gap widens to 17.9",
         {-0.7, -0.6},
         {{4.0, 1.1}, {4.1, -1.0}, {2.1, 0.8}, {4.7, 0.4}, {-0.6, -4.5}, {-4.4, 1.8}},
         {0.21692802573381592, -0.7980297547245677},
         true},
    };
    for (const GapCase& c : cases) {
        Fan fan(c.centre, c.ring);
        // Smooth does not move boundary nodes, so a fan that failed to close would pass the
        // refused cases for the wrong reason.
        ASSERT_FALSE(fan.centre->IsOnBoundary()) << c.name;
        fan.centre->Smooth();
        APoint expected = c.accepted ? c.target : c.centre;
        EXPECT_NEAR(fan.centre->GetPosition().x, expected.x, 1e-9) << c.name;
        EXPECT_NEAR(fan.centre->GetPosition().y, expected.y, 1e-9) << c.name;
    }
}

TEST(MeshNodeTest, NodesOfHighValenceFollowTheSameRule)
{
    // 24 neighbours, more than fixed tables of 20 angles hold.
    Fan centred(APoint(0, 0), RegularRing(24));
    centred.centre->Smooth();
    EXPECT_NEAR(centred.centre->GetPosition().x, 0, 1e-12);
    EXPECT_NEAR(centred.centre->GetPosition().y, 0, 1e-12);
    // Off centre, the move back would shrink 15-degree gaps on the near side: refused.
    Fan off(APoint(0.05, 0), RegularRing(24));
    off.centre->Smooth();
    // A refused move writes nothing, so the position is compared exactly, without a tolerance.
    EXPECT_EQ(off.centre->GetPosition(), APoint(0.05, 0));
}

TEST(MeshNodeTest, TakeElementsFromAndRemoveElement)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0, 1);
    m.Node(1, 1);
    m.Node(0, 0);
    ATriangle* a = m.Triangle(0, 1, 2);
    ATriangle* b = m.Triangle(1, 3, 2);
    // Both sides of the link must change: node 4 receives the two triangles of node 1, and each
    // triangle must name node 4 as its corner in place of node 1.
    m.nodes[4]->TakeElementsFrom(m.nodes[1]);
    EXPECT_EQ(m.nodes[1]->ElementCount(), 0);
    EXPECT_EQ(m.nodes[4]->ElementCount(), 2);
    EXPECT_TRUE(a->HasNode(m.nodes[4]) && b->HasNode(m.nodes[4]));
    EXPECT_FALSE(a->HasNode(m.nodes[1]) || b->HasNode(m.nodes[1]));
    // Triangle b has no corner at node 0, so removing it there must leave the one element of that
    // node alone.
    m.nodes[0]->RemoveElement(b);
    EXPECT_EQ(m.nodes[0]->ElementCount(), 1);
}

} // namespace
