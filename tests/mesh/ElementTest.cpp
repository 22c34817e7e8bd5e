// Triangles: orientation, corner cosines, neighbours, overlap, containment,
// the diagonal swap and the adjacency kept by assignment.
#include <cmath>
#include <limits>

#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "MeshFixture.h"

namespace {

// In the order given the corners run clockwise: twice the signed area is -1. The triangle has to
// exchange its first two corners, so b comes before a and Area() answers +0.5. Each node must
// still list the triangle exactly once.
TEST(ElementTest, ClockwiseNodesAreTurnedCounterClockwise)
{
    MeshBuilder m;
    AMeshNode* a = m.Node(0, 0);
    AMeshNode* b = m.Node(0, 1);
    AMeshNode* c = m.Node(1, 0);
    ATriangle* t = m.Triangle(0, 1, 2);
    EXPECT_EQ(t->GetNode(0), b);
    EXPECT_EQ(t->GetNode(1), a);
    EXPECT_EQ(t->GetNode(2), c);
    EXPECT_DOUBLE_EQ(t->Area(), 0.5);
    for (AMeshNode* node : {a, b, c}) {
        ASSERT_EQ(node->ElementCount(), 1);
        EXPECT_EQ(node->ElementAt(0), t);
    }
}

// A drawn element given its corners turns as a plain triangle does, down to the sign of an area
// that rounds to zero when halved.
TEST(ElementTest, DrawnElementsTurnAsPlainTrianglesDo)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* name;
        APoint corners[3];
    };
    // The far cases tell a computation on coordinate differences from one on raw products: 512345
    // * 6123456 is about 3e12, where doubles lie about 5e-4 apart, while the small triangle's area
    // is about 5e-13. In the last two cases the doubles nearest to the literals lie about 4.4e-16
    // below and above 2, so only the last bits decide the turn.
    const Case cases[] = {
        {"counter-clockwise", {APoint(0, 0), APoint(1, 0), APoint(0, 1)}},
        {"clockwise", {APoint(0, 0), APoint(0, 1), APoint(1, 0)}},
        {"collinear", {APoint(0, 0), APoint(1, 1), APoint(2, 2)}},
        {"far from the origin, clockwise",
         {APoint(512345.25, 6123456.5), APoint(512345.25, 6123456.75), APoint(512345.5, 6123456.5)}},
        {"far from the origin, counter-clockwise",
         {APoint(512345.25, 6123456.5), APoint(512345.5, 6123456.5), APoint(512345.25, 6123456.75)}},
        {"small and far from the origin, clockwise",
         {APoint(512345.123456, 6123456.654321), APoint(512345.123456, 6123456.654322),
          APoint(512345.123457, 6123456.654321)}},
        // Twice the area is the smallest negative double; its half rounds to -0, which is not below 0.
        {"halved to zero", {APoint(0, 0), APoint(0, 1e-300), APoint(4.94e-24, 0)}},
        {"smallest doubles", {APoint(0, 0), APoint(tiny, tiny), APoint(-tiny, 2 * tiny)}},
        {"clockwise by a hair", {APoint(0, 0), APoint(1, 1), APoint(2, 2 - 4e-16)}},
        {"counter-clockwise by a hair", {APoint(0, 0), APoint(1, 1), APoint(2, 2 + 4e-16)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AMeshNode plain[3] = {AMeshNode(c.corners[0]), AMeshNode(c.corners[1]), AMeshNode(c.corners[2])};
        ATriangle* triangle = NewTriangle(&plain[0], &plain[1], &plain[2]);
        AGraphicNode* drawn[3] = {A_NEW AGraphicNode(c.corners[0]), A_NEW AGraphicNode(c.corners[1]),
                                  A_NEW AGraphicNode(c.corners[2])};
        auto* element = A_NEW AGraphicElement(drawn[0], drawn[1], drawn[2]);
        for (uint16_t k = 0; k < 3; ++k) {
            // Taking the difference of pointers into plain gives the index that corner k started
            // from. The drawn element must hold the node of the same index there, whether or not
            // the corners were turned.
            const int32_t slot = int32_t(triangle->GetNode(k) - plain);
            EXPECT_EQ(element->GetNode(k), drawn[slot]) << "slot " << k;
            EXPECT_EQ(drawn[k]->ElementCount(), 1);
        }
        // Compared by signbit because -0 == 0 holds, which would hide an area of -0 against one of
        // +0.
        EXPECT_EQ(std::signbit(element->Area()), std::signbit(triangle->Area()));
        delete element;
        delete triangle;
        for (AGraphicNode* node : drawn)
            delete node;
    }
}

TEST(ElementTest, CornerCosines)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0.5, std::sqrt(3.0) / 2);
    m.Node(0, 1);
    ATriangle* equilateral = m.Triangle(0, 1, 2);
    // The angles are all 60 degrees. The largest cosine belongs to the smallest angle, so this
    // value grows towards 1 as a triangle gets thinner.
    EXPECT_NEAR(equilateral->MaxCornerCosine(), 0.5, 1e-12);
    // The triangle is alone in its mesh, so there is no neighbour to swap with and its corners
    // must stay.
    equilateral->SwapEdge();
    EXPECT_EQ(equilateral->GetNode(2), m.nodes[2]);

    MeshBuilder r;
    r.Node(0, 0);
    r.Node(1, 0);
    r.Node(0, 1);
    ATriangle* right = r.Triangle(0, 1, 2);
    EXPECT_NEAR(right->CornerCosine(0), 0, 1e-12);
    EXPECT_NEAR(right->CornerCosine(1), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(right->CornerCosine(2), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(right->MaxCornerCosine(), std::sqrt(0.5), 1e-12);
}

TEST(ElementTest, NeighbourAcrossBoundaryAndInnerEdges)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(1, 1);
    m.Node(0, 1);
    ATriangle* lower = m.Triangle(0, 1, 2);
    ATriangle* upper = m.Triangle(0, 2, 3);
    // Edge k runs from corner k to corner (k + 1) % 3. The shared edge is edge 2 of lower but edge
    // 0 of upper, so it has to be matched by its nodes and not by its index.
    EXPECT_EQ(lower->NeighbourAcross(0), nullptr); // 0-1
    EXPECT_EQ(lower->NeighbourAcross(1), nullptr); // 1-2
    EXPECT_EQ(lower->NeighbourAcross(2), upper);   // 2-0
    EXPECT_EQ(upper->NeighbourAcross(0), lower);   // 0-2
    EXPECT_TRUE(lower->IsOnBoundary());
}

TEST(ElementTest, OverlapOfSharedEdgeVertexAndNestedTriangles)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(1, 1);
    m.Node(0, 1);
    m.Node(2, 2);
    m.Node(0, 3);
    m.Node(10, 0);
    m.Node(0, 10);
    ATriangle* lower = m.Triangle(0, 1, 2);
    ATriangle* upper = m.Triangle(0, 2, 3);
    ATriangle* corner = m.Triangle(2, 4, 5);
    ATriangle* big = m.Triangle(0, 6, 7);
    // Sharing an edge (0-2) or a single node (node 2 with corner) is no overlap, whichever
    // triangle asks.
    EXPECT_FALSE(lower->OverlapsElement(upper));
    EXPECT_FALSE(upper->OverlapsElement(lower));
    EXPECT_FALSE(lower->OverlapsElement(corner));
    EXPECT_FALSE(corner->OverlapsElement(lower));
    // Shares the corner at node 0 but holds the other triangles; a triangle strictly inside:
    MeshBuilder n;
    n.Node(0, 0);
    n.Node(10, 0);
    n.Node(0, 10);
    n.Node(1, 1);
    n.Node(2, 1);
    n.Node(1, 2);
    ATriangle* outer = n.Triangle(0, 1, 2);
    ATriangle* inner = n.Triangle(3, 4, 5);
    // No edges cross here: x + y is at most 3 in the inner triangle and 10 on the outer one's long
    // side. The overlap has to be found by containment, from either side.
    EXPECT_TRUE(outer->OverlapsElement(inner));
    EXPECT_TRUE(inner->OverlapsElement(outer));
    EXPECT_TRUE(big->OverlapsElement(corner));
}

TEST(ElementTest, ContainsPointAndIntersectsSegment)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(2, 0);
    m.Node(0, 2);
    ATriangle* t = m.Triangle(0, 1, 2);
    // The border counts as inside: (1, 1) lies on the long side x + y = 2 and is contained, (1.5,
    // 1.5) with a sum of 3 is not.
    struct Case {
        APoint p;
        bool inside;
    } points[] = {{{0, 0}, true},     {{2, 0}, true},      {{1, 0}, true},    {{1, 1}, true},
                  {{0.5, 0.5}, true}, {{1.5, 1.5}, false}, {{-0.1, 0}, false}};
    for (const Case& c : points)
        EXPECT_EQ(t->ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // A segment that only runs along an edge does not intersect, in either direction.
    EXPECT_FALSE(t->IntersectsSegment(APoint(0, 0), APoint(2, 0)));
    EXPECT_FALSE(t->IntersectsSegment(APoint(2, 0), APoint(0, 0)));
    // Wholly inside and crossing no edge: its far end has x + y = 1.1, below 2.
    EXPECT_TRUE(t->IntersectsSegment(APoint(0.2, 0.2), APoint(0.5, 0.6)));
    EXPECT_TRUE(t->IntersectsSegment(APoint(-1, 0.5), APoint(3, 0.5)));
    EXPECT_FALSE(t->IntersectsSegment(APoint(3, 3), APoint(4, 3)));
}

TEST(ElementTest, SwapAcrossConvexQuadrilateral)
{
    // Two thin triangles across the long diagonal of a rhombus.
    MeshBuilder m;
    m.Node(-4, 0);
    m.Node(4, 0);
    m.Node(0, 1);
    m.Node(0, -1);
    ATriangle* top = m.Triangle(0, 1, 2);
    ATriangle* bottom = m.Triangle(1, 0, 3);
    // The sharpest corners lie at the ends of the long diagonal, with cosine 4 / sqrt(17), about
    // 0.970. After the swap the largest cosine is 15 / 17, about 0.882.
    double before = std::max(top->MaxCornerCosine(), bottom->MaxCornerCosine());
    top->SwapEdge();
    EXPECT_TRUE(top->HasNode(m.nodes[2]) && top->HasNode(m.nodes[3]));
    EXPECT_TRUE(bottom->HasNode(m.nodes[2]) && bottom->HasNode(m.nodes[3]));
    EXPECT_GT(top->Area(), 0);
    EXPECT_GT(bottom->Area(), 0);
    EXPECT_LE(std::max(top->MaxCornerCosine(), bottom->MaxCornerCosine()), before);
    EXPECT_DOUBLE_EQ(m.mesh.TotalArea(), 8);
    for (AMeshNode* node : m.nodes)
        for (int32_t i = 0; i < node->ElementCount(); ++i)
            EXPECT_TRUE(node->ElementAt(i)->HasNode(node));
    // Each end of the old diagonal was in two triangles and is now in one, while node 2 gains its
    // second.
    EXPECT_EQ(m.nodes[0]->ElementCount() + m.nodes[1]->ElementCount(), 2);
    EXPECT_EQ(m.nodes[2]->ElementCount(), 2);
}

TEST(ElementTest, SwapAcrossNonConvexQuadrilateralIsUndone)
{
    // The quadrilateral 0-3-1-2 is not convex at node 3: the swapped pair would overlap.
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(4, 0);
    m.Node(0.1, 5);
    m.Node(1.5, 0.7);
    ATriangle* t = m.Triangle(0, 3, 2);
    ATriangle* u = m.Triangle(3, 1, 2);
    // The angle at node 2 is about 19 degrees, cosine about 0.944. If the triangle did not reach
    // the threshold, unchanged corners would prove nothing about an undone swap.
    ASSERT_GE(t->MaxCornerCosine(), ATriangle::kSwapCosine);
    AMeshNode* before[2][3];
    for (int k = 0; k < 3; ++k) {
        before[0][k] = t->GetNode(k);
        before[1][k] = u->GetNode(k);
    }
    t->SwapEdge();
    for (int k = 0; k < 3; ++k) {
        // Only membership is compared, so the corners may come back in other slots.
        EXPECT_TRUE(t->HasNode(before[0][k]));
        EXPECT_TRUE(u->HasNode(before[1][k]));
    }
    EXPECT_GT(t->Area(), 0);
    EXPECT_GT(u->Area(), 0);
}

TEST(ElementTest, NoSwapBetweenFixedNodes)
{
    MeshBuilder m;
    m.Node(-4, 0);
    m.Node(4, 0);
    m.Node(0, 1);
    m.Node(0, -1);
    ATriangle* top = m.Triangle(0, 1, 2);
    ATriangle* bottom = m.Triangle(1, 0, 3);
    // With both ends of the shared edge fixed it must stay, whether the swap is asked for from
    // either triangle or through the whole mesh.
    m.nodes[0]->SetFixed(1);
    m.nodes[1]->SetFixed(1);
    top->SwapEdge();
    bottom->SwapEdge();
    m.mesh.ImproveElements();
    EXPECT_TRUE(top->HasNode(m.nodes[0]) && top->HasNode(m.nodes[1]));
    EXPECT_TRUE(bottom->HasNode(m.nodes[0]) && bottom->HasNode(m.nodes[1]));
    // One free end is enough to allow the swap again.
    m.nodes[0]->SetFixed(0);
    m.mesh.ImproveElements();
    EXPECT_FALSE(top->HasNode(m.nodes[0]) && top->HasNode(m.nodes[1]));
}

TEST(ElementTest, AssignmentMovesTheAdjacency)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0, 1);
    m.Node(5, 5);
    m.Node(6, 5);
    m.Node(5, 6);
    ATriangle* source = m.Triangle(0, 1, 2);
    ATriangle* target = m.Triangle(3, 4, 5);
    *target = *source;
    // The target has to leave the lists of its old nodes before it takes over the source's
    // corners, or nodes 3 to 5 would still point to it. Nodes 0 to 2 then list both triangles.
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(m.nodes[i]->ElementCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.nodes[i]->ElementCount(), 2);
        EXPECT_EQ(target->GetNode(i), source->GetNode(i));
    }
    EXPECT_EQ(target->GetNumber(), source->GetNumber());
    *target = *target;
    // Self-assignment must neither drop the triangle from its nodes' lists nor enter it twice.
    EXPECT_EQ(m.nodes[0]->ElementCount(), 2);
}

TEST(ElementTest, ReplaceNodeMovesTheElementBetweenLists)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(0, 1);
    m.Node(1, 1);
    ATriangle* t = m.Triangle(0, 1, 2);
    t->ReplaceNode(m.nodes[0], m.nodes[3]);
    EXPECT_EQ(m.nodes[0]->ElementCount(), 0);
    EXPECT_EQ(m.nodes[3]->ElementCount(), 1);
    // Replacing a node by itself must leave one entry: removing without adding would give 0,
    // adding without removing 2.
    t->ReplaceNode(m.nodes[3], m.nodes[3]);
    EXPECT_EQ(m.nodes[3]->ElementCount(), 1);
    EXPECT_TRUE(t->HasNode(m.nodes[3]));
}

TEST(ElementTest, BoundingRectWithACornerAtTheOrigin)
{
    MeshBuilder m;
    m.Node(0, 0);
    m.Node(2, 1);
    m.Node(1, 3);
    ARect box = m.Triangle(0, 1, 2)->BoundingRect();
    // The zero coordinates count as a real corner. The far corner combines x = 2 from node 1 with
    // y = 3 from node 2.
    EXPECT_EQ(box, ARect(APoint(0, 0), APoint(2, 3)));
}

} // namespace
