// The smoothing and shape passes the automatic mesh runs: no element turned or folded, inner
// lines, wells and the boundary kept, also far from the origin.
#include "AMG_MeshCheck.h"
#include "AMG_MeshGlue.h"
#include "AMesh.h"
#include "AMeshNode.h"
#include "ATriangle.h"
#include "Driver.h"
#include "MeshGenFixture.h"
#include "RandomDomains.h"

#include <gtest/gtest.h>

#include <map>

namespace {
AMG_MeshVerdict CheckMesh(const AMesh& mesh, const AMG_MeshDomain& domain)
{
    std::map<const AMeshNode*, int32_t> index;
    std::vector<AMG_InputPoint> points;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        index[mesh.NodeAt(i)] = i;
        points.push_back({mesh.NodeAt(i)->GetPosition().x, mesh.NodeAt(i)->GetPosition().y});
    }
    std::vector<AMG_Triangle> triangles;
    for (int32_t e = 0; e < mesh.ElementCount(); ++e) {
        AMG_Triangle t;
        for (uint16_t k = 0; k < 3; ++k)
            t.points[k] = index.at(mesh.ElementAt(e)->GetNode(k));
        triangles.push_back(t);
    }
    return AMG_CheckMesh(points, triangles, domain);
}

TEST(AMG_Passes, ASmallElementFarFromTheOriginKeepsItsAreaAndItsTurn)
{
    const double x = 512345.678, y = 5712345.678;
    AMeshNode a(APoint(x, y)), b(APoint(x + 0.05, y + 0.001)), c(APoint(x + 0.02, y + 0.04));
    ATriangle t;
    t.SetNodes(&a, &b, &c);
    const double exact = 0.5 * (0.05 * 0.04 - 0.02 * 0.001);
    EXPECT_NEAR(t.Area(), exact, 1e-9 * exact);
    EXPECT_EQ(t.GetNode(0), &a) << "counter-clockwise already: the corners stay in order";
}

TEST(AMG_Passes, TheShapePassNeverSwapsTheDiagonalOfAConcavePair)
{
    // A(0,0) B(2,0) C(1,0.3) D(0,2): the pair ABC, ACD is concave at C and ABC is obtuse there.
    AMesh mesh;
    auto* a = new AMeshNode(APoint(0, 0));
    auto* b = new AMeshNode(APoint(2, 0));
    auto* c = new AMeshNode(APoint(1, 0.3));
    auto* d = new AMeshNode(APoint(0, 2));
    auto* first = new ATriangle();
    first->SetNodes(a, b, c);
    auto* second = new ATriangle();
    second->SetNodes(a, c, d);
    YBlock<AElement*> elements;
    elements.InsertAt(first, -1);
    elements.InsertAt(second, -1);
    mesh.AddElements(elements);
    for (int32_t pass = 0; pass < 3; ++pass) {
        mesh.SmoothNodes();
        mesh.ImproveElements();
    }
    AMG_MeshDomain domain;
    domain.area = first->Area() + second->Area();
    domain.closedContours = {{{0, 0}, {2, 0}, {1, 0.3}, {0, 2}, {0, 0}}};
    EXPECT_NEAR(domain.area, 0.3 + 1.0, 1e-12);
    EXPECT_EQ(CheckMesh(mesh, domain).fault, AMG_MeshFault::kNone);
}

// Domains of the random suite on which the passes once moved inner-line nodes off their line,
// or turned elements at UTM-sized coordinates, from a valid front.
TEST(AMG_Passes, DomainsThePassesOnceBrokeGiveValidMeshes)
{
    Driver driver;
    for (uint32_t seed : {46u, 52u, 70u, 76u, 107u}) {
        SCOPED_TRACE(seed);
        const RandomDomain d = RandomDomainMaker(seed).Make();
        driver.AnswerAlertWith(4);
        AMesh mesh;
        ASSERT_EQ(AMG_MeshInto(&mesh, d.input, {5, 1, 1, 1, 1}, 3), kAMG_Ok);
        ASSERT_GT(mesh.ElementCount(), 0);
        const AMG_MeshVerdict verdict = CheckMesh(mesh, AMG_DomainOf(d.input, gAMG.domainArea));
        EXPECT_TRUE(verdict.Valid()) << AMG_MeshFaultText(verdict.fault) << " x" << verdict.count;
    }
}
} // namespace
