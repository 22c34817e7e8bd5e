/*
 * Answers nearest-distance questions about the boundary chain, the contours and the interior
 * points from three segment grids. Each grid is built by the first query that needs it and then
 * kept, with a flag beside it, in file-level state. Later changes to the input are not noticed, so
 * AMG_ReleaseFastIndexes has to run before a query on changed data.
 */
#include "AMG_FastQueries.h"

#include "AMG_Geometry.h"
#include "AMG_RunState.h"
#include "AMG_SpatialIndex.h"

#include <cmath>
#include <vector>

namespace {
AMG_SegmentGrid gChainEdges;
bool gChainBuilt = false;
AMG_SegmentGrid gContourEdges;
bool gContoursBuilt = false;
// Interior points as zero-length segments, for the nearest later point.
AMG_SegmentGrid gWells;
bool gWellsBuilt = false;

void BuildChainEdges()
{
    std::vector<AMG_SegmentGrid::Segment> segments;
    const AMG_Vertex* chain = AMG_Chain();
    for (int32_t s = 0; s < gAMG.chainCount - 1; ++s)
        if (!AMG_IsBridgeSide(s))
            segments.push_back({chain[s].x, chain[s].y, chain[s + 1].x, chain[s + 1].y, s, 0});
    gChainEdges.Build(std::move(segments));
    gChainBuilt = true;
}

void BuildContourEdges()
{
    std::vector<AMG_SegmentGrid::Segment> segments;
    for (int32_t j = 0; j < gAMG.contourCount; ++j) {
        const AMG_Vertex* v = AMG_ContourVertices(j);
        // A contour of n vertices gives n - 1 edges: 4 vertices give 3, a single vertex none, and
        // no edge is added from the last vertex to the first.
        for (int32_t k = 0; k + 1 < AMG_VertexCount(j); ++k)
            segments.push_back({v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, j, k});
    }
    gContourEdges.Build(std::move(segments));
    gContoursBuilt = true;
}

void BuildWells()
{
    std::vector<AMG_SegmentGrid::Segment> segments;
    const AMG_InteriorPoint* p = AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
    for (int32_t i = 0; i < gAMG.interiorCount; ++i)
        segments.push_back({p[i].x, p[i].y, p[i].x, p[i].y, i, 0});
    gWells.Build(std::move(segments));
    gWellsBuilt = true;
}
} // namespace

double AMG_FastDistanceToBoundary(double px, double py)
{
    if (!gChainBuilt)
        BuildChainEdges();
    double best = gChainEdges.Minimum(px, py, 1e20, [&](const AMG_SegmentGrid::Segment& s) {
        return AMG_EdgeDistance(px, py, s.x1, s.y1, s.x2, s.y2);
    });
    return best >= 1e20 ? -1.0 : best;
}

double AMG_FastDistanceToContours(double px, double py, int32_t c, int32_t v)
{
    if (!gContoursBuilt)
        BuildContourEdges();
    // The callback gives squared distances, so the root is taken once, on the smallest, and the
    // 1e20 limit stands for a distance of 1e10.
    double best = gContourEdges.Minimum(
        px, py, 1e20,
        [&](const AMG_SegmentGrid::Segment& s) { return AMG_ContourEdgeSquaredDistance(px, py, c, v, s.a, s.b); },
        true);
    return std::sqrt(best);
}

double AMG_NearestLaterInteriorPoint(int32_t i)
{
    if (!gWellsBuilt)
        BuildWells();
    const AMG_InteriorPoint& p = AMG_Elements<AMG_InteriorPoint>(gAMG.interior)[i];
    double best = gWells.Minimum(p.x, p.y, 1e300, [&](const AMG_SegmentGrid::Segment& s) {
        // Points up to i give -1 instead of a distance, or i would find itself at 0 and each pair
        // would be measured from both ends.
        if (s.a <= i)
            return -1.0;
        return std::sqrt(AMG_Square(p.x - s.x1) + AMG_Square(p.y - s.y1));
    });
    return best >= 1e300 ? -1.0 : best;
}

void AMG_ReleaseFastIndexes()
{
    gChainEdges.Build({});
    gContourEdges.Build({});
    gWells.Build({});
    gChainBuilt = gContoursBuilt = gWellsBuilt = false;
}
