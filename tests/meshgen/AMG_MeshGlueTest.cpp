/*
 * Runs the mesh generator from contour objects into an AMesh and inspects the mesh that arrives
 * there. Domain builds the contours and turns them into an AMG_Input, which AMG_MeshInto takes
 * along with preferences and a number of smoothing passes. One test measures the finished mesh,
 * the other makes runs fail or stop and expects an untouched mesh.
 */
#include "AContour.h"
#include "AElement.h"
#include "AMG_MeshGlue.h"
#include "AMesh.h"
#include "AMeshNode.h"
#include "BreakState.h"
#include "MeshGenFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<AContour> Contour(const AMG_InputContour& points)
{
    APointList list;
    for (const AMG_InputPoint& p : points)
        list.Insert(APoint(p.x, p.y), -1);
    return std::make_unique<AContour>(list);
}

// An outline far from the origin with an island, an inner line and two wells, given as contours.
struct Domain {
    // Owns the contours; boundary and density hold bare pointers to them, so they are valid only
    // as long as this object lives.
    std::vector<std::unique_ptr<AContour>> owned;
    YBlock<AContour*> boundary, density;
    YBlock<double> densities, sizes;
    YBlock<APoint> wells;

    Domain()
    {
        double x = 4e5, y = 6e6;
        owned.push_back(Contour(Rectangle(x, y, x + 100, y + 60)));
        owned.push_back(Contour(Rectangle(x + 40, y + 20, x + 60, y + 40)));
        owned.push_back(Contour({{x + 10, y + 10}, {x + 30, y + 10}}));
        for (auto& c : owned)
            boundary.InsertAt(c.get(), -1);
        // The outline doubles as the density contour. densities runs parallel to density, and
        // sizes to wells, so each needs one entry per item.
        density.InsertAt(owned[0].get(), -1);
        densities.InsertAt(4.0, -1);
        wells.InsertAt(APoint(x + 80, y + 30), -1);
        wells.InsertAt(APoint(x + 20, y + 45), -1);
        sizes.InsertAt(4.0, -1);
        sizes.InsertAt(4.0, -1);
    }
    AMG_Input Input() const { return AMG_InputFromContours(boundary, density, densities, wells, sizes); }
};

TEST(AMG_MeshGlue, BuildsACounterClockwiseMeshOfTheDomainInItsPlace)
{
    Domain domain;
    // Zero passes shows the mesh as generated, two shows it after smoothing; both must meet the
    // same conditions.
    for (int32_t passes : {0, 2}) {
        AMesh mesh;
        ASSERT_EQ(AMG_MeshInto(&mesh, domain.Input(), {}, passes), kAMG_Ok);
        ASSERT_GT(mesh.ElementCount(), 0);
        double area = 0;
        for (int32_t e = 0; e < mesh.ElementCount(); ++e) {
            EXPECT_GT(mesh.ElementAt(e)->Area(), 0) << e;
            area += mesh.ElementAt(e)->Area();
        }
        // The outline less the island is 6000 - 400 = 5600. A filled island, a gap or an overlap
        // would change the sum.
        EXPECT_NEAR(area, 100 * 60 - 20 * 20, 5600 * 1e-9);
        bool wellsHaveNodes[2] = {false, false};
        for (int32_t n = 0; n < mesh.NodeCount(); ++n) {
            const AMeshNode* node = mesh.NodeAt(n);
            // Every node belongs to an element (no slit copy left over) and is free again.
            EXPECT_GT(node->ElementCount(), 0);
            EXPECT_EQ(node->IsFixed(), 0);
            // The distance must be exactly 0, so a node merely close to a well does not count,
            // even at these large coordinates.
            for (int32_t w = 0; w < 2; ++w)
                wellsHaveNodes[w] |= node->GetPosition().Distance(domain.wells.Item(w)) == 0;
        }
        // Smoothing held the wells' nodes where they are.
        EXPECT_TRUE(wellsHaveNodes[0] && wellsHaveNodes[1]) << passes;
    }
}

TEST(AMG_MeshGlue, FailedOrStoppedRunLeavesTheMeshAsItWas)
{
    Domain domain;
    AMesh mesh;
    AMG_Input input = domain.Input();
    // This square near the origin lies far outside the outline at (4e5, 6e6), which makes the
    // geometry invalid.
    input.boundaryContours.push_back(Rectangle(0, 0, 1, 1));
    EXPECT_EQ(AMG_MeshInto(&mesh, input, {}, 1), kAMG_BadGeometry);
    EXPECT_EQ(mesh.ElementCount(), 0);
    bool was = SetBreakEnabled(true);
    // The request is posted before the run starts, so the run finds it pending and stops.
    PostBreakRequest();
    EXPECT_EQ(AMG_MeshInto(&mesh, domain.Input(), {}, 1), kAMG_Stopped);
    // The earlier setting is put back before the last checks, so later tests do not inherit it.
    SetBreakEnabled(was);
    EXPECT_EQ(mesh.ElementCount(), 0);
    EXPECT_EQ(mesh.NodeCount(), 0);
}
} // namespace
