// The mesh check on small hand-made meshes, each breaking one rule.
#include "AMG_MeshCheck.h"
#include "MeshGenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A unit square split into four triangles around its centre (point 4).
struct SquareMesh {
    std::vector<AMG_InputPoint> points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    std::vector<AMG_Triangle> triangles = {{{0, 1, 4}}, {{1, 2, 4}}, {{2, 3, 4}}, {{3, 0, 4}}};
    AMG_MeshDomain domain;
    SquareMesh()
    {
        domain.area = 1;
        domain.closedContours = {Rectangle(0, 0, 1, 1)};
    }
};

AMG_MeshFault FaultOf(const SquareMesh& m)
{
    return AMG_CheckMesh(m.points, m.triangles, m.domain).fault;
}

TEST(AMG_MeshCheck, AValidMeshPasses)
{
    SquareMesh m;
    EXPECT_EQ(FaultOf(m), AMG_MeshFault::kNone);
    // Far from the origin at UTM-sized coordinates, with the outline drawn with a collinear run.
    for (AMG_InputPoint& p : m.points) {
        p.x += 512345.0;
        p.y += 5712345.0;
    }
    m.domain.closedContours = {{{512345, 5712345}, {512345.5, 5712345}, {512346, 5712345}, {512346, 5712346},
                                {512345, 5712346}, {512345, 5712345}}};
    EXPECT_EQ(FaultOf(m), AMG_MeshFault::kNone);
}

TEST(AMG_MeshCheck, EachBrokenRuleIsNamed)
{
    struct Case {
        const char* name;
        void (*change)(SquareMesh&);
        AMG_MeshFault fault;
    };
    const Case cases[] = {
        {"no triangles", [](SquareMesh& m) { m.triangles.clear(); }, AMG_MeshFault::kNoTriangles},
        {"clockwise triangle", [](SquareMesh& m) { m.triangles[0] = {{1, 0, 4}}; }, AMG_MeshFault::kInverted},
        {"zero area",
         [](SquareMesh& m) {
             m.points.push_back({0.25, 0.25});
             m.triangles.push_back({{0, 5, 4}});
         },
         AMG_MeshFault::kInverted},
        {"centre dragged out: a fan folds over",
         [](SquareMesh& m) { m.points[4] = {1.2, 0.5}; }, AMG_MeshFault::kInverted},
        {"a triangle twice", [](SquareMesh& m) { m.triangles.push_back({{0, 1, 4}}); }, AMG_MeshFault::kOverlap},
        {"a triangle over two others",
         [](SquareMesh& m) { m.triangles.push_back({{0, 1, 2}}); }, AMG_MeshFault::kOverlap},
        {"a triangle missing", [](SquareMesh& m) { m.triangles.pop_back(); }, AMG_MeshFault::kArea},
        {"an inner line across the square",
         [](SquareMesh& m) { m.domain.innerLines = {{{0.25, 0.75}, {0.75, 0.25}}}; }, AMG_MeshFault::kInnerLine},
        {"a well off the nodes",
         [](SquareMesh& m) { m.domain.wells = {{0.5, 0.25}}; }, AMG_MeshFault::kWell},
        {"an outline vertex cut off",
         [](SquareMesh& m) {
             m.domain.closedContours = {{{0, 0}, {0.5, -0.1}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};
         },
         AMG_MeshFault::kBoundary},
        {"an island drawn elsewhere",
         [](SquareMesh& m) { m.domain.closedContours.push_back(Rectangle(0.1, 0.1, 0.2, 0.2)); },
         AMG_MeshFault::kBoundary},
    };
    for (const Case& c : cases) {
        SquareMesh m;
        c.change(m);
        EXPECT_EQ(FaultOf(m), c.fault) << c.name;
        EXPECT_NE(std::string(AMG_MeshFaultText(c.fault)), "") << c.name;
    }
}

TEST(AMG_MeshCheck, KeptLinesWellsAndSmallDriftPass)
{
    SquareMesh m;
    // The diagonal through the centre is a chain of two edges; the centre is a well.
    m.domain.innerLines = {{{0, 0}, {0.5, 0.5}, {1, 1}}};
    m.domain.wells = {{0.5, 0.5}, {3, 3}};
    // A vertex drawn 1 % of an edge off the mesh boundary is within the bound.
    m.domain.closedContours = {{{0, 0}, {0.5, -0.01}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};
    EXPECT_EQ(FaultOf(m), AMG_MeshFault::kNone);
}
} // namespace
