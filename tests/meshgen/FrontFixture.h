// A front set up directly on a ring of points, with a uniform size raster, for the front's own tests.
#pragma once

#include "AMG_Front.h"
#include "AMG_Subdivision.h"
#include "MeshGenFixture.h"

#include <vector>

// The ring does not repeat its first point, unlike the contours Rectangle makes; SetUpFront closes
// it. It must have at least one point.
struct FrontSetup {
    std::vector<AMG_InputPoint> ring; // clockwise, as the boundary chain runs
    std::vector<AMG_InputPoint> wells;
    double cellSize = 1000;
    int32_t cells = 1; // columns and rows
    double size = 50;
};

// Builds the state the boundary subdivision leaves: one chain edge per ring point, slot k = point k.
inline void SetUpFront(const FrontSetup& setup)
{
    // Ends an earlier run before the state is reset, so its arrays are released while gAMG still
    // refers to them.
    AMG_EndRun();
    AMG_ResetState();
    // A failed ASSERT leaves only this function; the calling test carries on with a half-built
    // state.
    ASSERT_EQ(AMG_InitArrays(), kAMG_Ok);
    int32_t n = static_cast<int32_t>(setup.ring.size());
    gAMG.chainCount = n + 1;
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.chain, n + 1), 0);
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.points, n + 1), 0);
    // The extra round wraps to point 0 and closes the chain, while the point list keeps n entries.
    for (int32_t k = 0; k <= n; ++k) {
        const AMG_InputPoint& p = setup.ring[k % n];
        AMG_Chain()[k] = {p.x, p.y, 0};
        if (k < n)
            AMG_Points()[k] = {p.x, p.y, 0};
    }
    gAMG.pointCount = n;
    ASSERT_NE(*AMG_NewArray(&gAMG.twins, sizeof(AMG_TwinPair)), nullptr);
    ASSERT_NE(*AMG_NewArray(&gAMG.frontAngles, sizeof(int32_t)), nullptr);
    int32_t wells = static_cast<int32_t>(setup.wells.size());
    // One entry more than needed, so the size is not zero when there are no wells.
    ASSERT_NE(*AMG_NewArrayExact(&gAMG.interior, (wells + 1) * static_cast<int32_t>(sizeof(AMG_InteriorPoint))),
              nullptr);
    gAMG.interiorCount = wells;
    for (int32_t w = 0; w < wells; ++w)
        AMG_Elements<AMG_InteriorPoint>(gAMG.interior)[w] = {setup.wells[w].x, setup.wells[w].y, 0.0};
    gAMG.columns = gAMG.rows = setup.cells;
    gAMG.stride = setup.cells + 1;
    gAMG.cellSize = setup.cellSize;
    gAMG.rayLength = setup.cellSize * setup.cells;
    // One cell gives a stride of 2 and 2 × 2 = 4 entries.
    int32_t cells = (gAMG.rows + 1) * gAMG.stride;
    ASSERT_NE(*AMG_NewArrayExact(&gAMG.sizeRaster, cells * static_cast<int32_t>(sizeof(double))), nullptr);
    ASSERT_NE(*AMG_NewArrayExact(&gAMG.cellFlags, cells * static_cast<int32_t>(sizeof(int32_t))), nullptr);
    for (int32_t k = 0; k < cells; ++k) {
        AMG_Elements<double>(gAMG.sizeRaster)[k] = setup.size;
        AMG_Elements<int32_t>(gAMG.cellFlags)[k] = 0;
    }
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.runStarts, n + 1), 0);
    for (int32_t k = 0; k <= n; ++k)
        AMG_RunStarts()[k] = k;
    gAMG.frontSlotCount = gAMG.liveFrontCount = n;
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.frontSlots, n + 1), 0);
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.frontActive, n + 1), 0);
    ASSERT_EQ(AMG_SetArrayCount(&gAMG.frontAngles, n + 1), 0);
    for (int32_t k = 0; k <= n; ++k) {
        // The slot after the last live one holds -1, so a ring of four gives 0, 1, 2, 3, -1.
        AMG_FrontSlots()[k] = k < n ? k : -1;
        AMG_FrontActive()[k] = 1;
    }
    // Comes last, once the points and slots that the angles depend on are in place.
    AMG_ComputeFrontAngles();
}

// Lists the corners in the order the triangles were made. Call it before AMG_EndRun, since it
// reads the run's own array.
inline std::vector<std::vector<int32_t>> Triangles()
{
    std::vector<std::vector<int32_t>> list;
    const AMG_Triangle* t = AMG_Elements<AMG_Triangle>(gAMG.triangles);
    for (int32_t k = 0; k < gAMG.triangleCount; ++k)
        list.push_back({t[k].points[0], t[k].points[1], t[k].points[2]});
    return list;
}
