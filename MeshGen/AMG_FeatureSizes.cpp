/*
 * Turns distances between interior points, boundary and contours into element sizes, either as one
 * smallest value or as a refinement of the size raster. For the raster, the sources first write
 * their sizes into a separate buffer and queue their cells, then a wave spreads growing sizes to
 * neighbouring cells, and at the end the smaller of buffer and raster is kept. The buffers are
 * file-level state, filled for one such run and freed after it. Both uses release the fast query
 * indexes once their distances are taken.
 */
#include "AMG_FeatureSizes.h"

#include "AMG_FastQueries.h"
#include "AMG_Geometry.h"
#include "AMG_Input.h"
#include "AMG_RunState.h"
#include "AMG_SizeRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct Cell {
    int32_t column;
    int32_t row;
};

struct FeatureBuffers {
    // One entry per raster cell; 0 means that no size has been asked for there.
    std::vector<double> sizes;
    // Keeps a source cell from entering the queue twice; the spreading neither reads nor sets it.
    std::vector<char> queued;
    std::vector<Cell> queue;
    std::vector<Cell> next;
};

FeatureBuffers gFeatures;

bool IsFast()
{
    return AMG_GetMode() == AMG_Mode::kFast;
}

const AMG_InteriorPoint* Interior()
{
    return AMG_Elements<AMG_InteriorPoint>(gAMG.interior);
}

double PointDistance(const AMG_InteriorPoint& a, const AMG_InteriorPoint& b)
{
    return std::sqrt(AMG_Square(a.x - b.x) + AMG_Square(a.y - b.y));
}

// Calls visit(i, d) for each interior point i with the distances that count for it: every later
// point in turn, or in the fast mode only the nearest later one, which decides the same.
template <typename Visit>
void ForWellPairs(Visit visit)
{
    const AMG_InteriorPoint* p = Interior();
    for (int32_t i = 0; i < gAMG.interiorCount; ++i) {
        // For a fixed i the factor is the same for all partners, so the smallest distance gives
        // both the smallest size and the easiest pass of the raster test; the larger ones could
        // change nothing.
        if (IsFast()) {
            double d = AMG_NearestLaterInteriorPoint(i);
            if (d >= 0)
                visit(i, d);
            continue;
        }
        for (int32_t j = i + 1; j < gAMG.interiorCount; ++j)
            visit(i, PointDistance(p[i], p[j]));
    }
}

template <typename Visit>
void ForContourVertices(Visit visit)
{
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        if (!AMG_TakesPart(c))
            continue;
        const AMG_Vertex* v = AMG_ContourVertices(c);
        for (int32_t k = 0; k < AMG_VertexCount(c); ++k)
            visit(c, k, v[k]);
    }
}

// Calls visit(first vertex, measure) for each contour edge: its length, divided by 2.5 on an open contour.
template <typename Visit>
void ForContourEdges(double factor, Visit visit)
{
    for (int32_t c = 0; c < gAMG.contourCount; ++c) {
        const AMG_Vertex* v = AMG_ContourVertices(c);
        // Contours that take no part are still visited, but undivided. With factor 0.5 an edge of
        // length 10 measures 5, or 2 on an open contour that takes part.
        bool open = AMG_TakesPart(c) && !AMG_IsClosedContour(c);
        for (int32_t k = 0; k + 1 < AMG_VertexCount(c); ++k) {
            double length = std::sqrt(AMG_Square(v[k + 1].x - v[k].x) + AMG_Square(v[k + 1].y - v[k].y));
            double a = length * factor;
            if (open)
                a = a / 2.5;
            visit(v[k], a);
        }
    }
}
} // namespace

double AMG_EstimateMinimumSize(const AMG_SizeSources& sources)
{
    double smallest = 1e19;
    auto offer = [&](double candidate) {
        if (candidate < smallest)
            smallest = candidate;
    };
    const AMG_InteriorPoint* p = Interior();
    for (int32_t i = 0; i < gAMG.interiorCount; ++i)
        if (p[i].value != 0)
            offer(p[i].value);
    if (sources.w2w)
        ForWellPairs([&](int32_t, double d) { offer(d * sources.w2wFactor); });
    if (sources.c2w) {
        for (int32_t i = 0; i < gAMG.interiorCount; ++i) {
            double d = AMG_DistanceToBoundary(p[i].x, p[i].y);
            // -1 means that there is no distance; offered, it would win over the real sizes.
            if (d != -1)
                offer(d * sources.c2wFactor);
        }
    }
    if (sources.c2c)
        ForContourVertices([&](int32_t c, int32_t k, const AMG_Vertex& v) {
            offer(AMG_DistanceToContours(v.x, v.y, c, k) * sources.c2cFactor);
        });
    if (sources.smallSegment)
        ForContourEdges(sources.smallSegmentFactor, [&](const AMG_Vertex&, double a) { offer(a); });
    AMG_ReleaseFastIndexes();
    return smallest;
}

// Takes measure * f as the size of the cell at x, y if the raster there times a exceeds measure.
// With a = 1 / f this asks whether the new size is the smaller one: measure 4, f = 0.5 and a
// raster size of 3 give 3 * 2 > 4, so 2 is stored. The buffers must already have been sized by
// AMG_ApplyFeatureSizes. A point without a cell is ignored and still answers kAMG_Ok.
int32_t AMG_ApplyPointSize(double x, double y, double measure, double a, double f)
{
    int32_t column = 0, row = 0;
    if (!AMG_CellOf(x, y, &column, &row))
        return kAMG_Ok;
    int32_t index = AMG_CellIndex(column, row, gAMG.stride);
    if (!(AMG_Elements<double>(gAMG.sizeRaster)[index] * a > measure))
        return kAMG_Ok;
    double value = measure * f;
    double& feature = gFeatures.sizes[index];
    // 0 is an empty cell, not a small size, so it must not win the comparison.
    if (!(feature != 0 && feature <= value))
        feature = value;
    if (!gFeatures.queued[index]) {
        gFeatures.queued[index] = 1;
        gFeatures.queue.push_back({column, row});
    }
    return kAMG_Ok;
}

void AMG_FreeRasterBuffers()
{
    gFeatures = FeatureBuffers();
}

namespace {
double QueueSources(const AMG_SizeSources& s)
{
    double m0 = 1e20;
    const AMG_InteriorPoint* p = Interior();
    for (int32_t i = 0; i < gAMG.interiorCount; ++i) {
        if (p[i].value != 0) {
            m0 = std::min(m0, p[i].value);
            AMG_ApplyPointSize(p[i].x, p[i].y, p[i].value, 1, 1);
        }
    }
    if (s.w2w)
        ForWellPairs([&](int32_t i, double d) {
            AMG_ApplyPointSize(p[i].x, p[i].y, d, 1 / s.w2wFactor, s.w2wFactor);
            // m0 also counts sizes that the raster test turned down, so it can lie below the
            // smallest size in the buffer.
            m0 = std::min(m0, s.w2wFactor * d);
        });
    if (s.c2w) {
        for (int32_t i = 0; i < gAMG.interiorCount; ++i) {
            double d = AMG_DistanceToBoundary(p[i].x, p[i].y);
            if (d == -1)
                continue;
            AMG_ApplyPointSize(p[i].x, p[i].y, d, 1 / s.c2wFactor, s.c2wFactor);
            m0 = std::min(m0, s.c2wFactor * d);
        }
    }
    if (s.c2c)
        ForContourVertices([&](int32_t c, int32_t k, const AMG_Vertex& v) {
            double d = AMG_DistanceToContours(v.x, v.y, c, k);
            AMG_ApplyPointSize(v.x, v.y, d, 1 / s.c2cFactor, s.c2cFactor);
            m0 = std::min(m0, s.c2cFactor * d);
        });
    if (s.smallSegment)
        ForContourEdges(s.smallSegmentFactor, [&](const AMG_Vertex& v, double a) {
            AMG_ApplyPointSize(v.x, v.y, a, 0.7, s.smallSegmentFactor);
            m0 = std::min(m0, s.smallSegmentFactor * a);
        });
    return m0;
}

int32_t Spread(double m)
{
    const int32_t* flags = AMG_Elements<int32_t>(gAMG.cellFlags);
    do {
        m = AMG_NextRingSize(m, gAMG.growthFactor, gAMG.cellSize);
        gFeatures.next.clear();
        for (const Cell& cell : gFeatures.queue) {
            // A cell coarser than the ring size waits for a later pass; otherwise its neighbours
            // would get a size smaller than its own.
            if (gFeatures.sizes[AMG_CellIndex(cell.column, cell.row, gAMG.stride)] > m) {
                gFeatures.next.push_back(cell);
                continue;
            }
            const Cell neighbours[] = {{cell.column - 1, cell.row},
                                       {cell.column + 1, cell.row},
                                       {cell.column, cell.row - 1},
                                       {cell.column, cell.row + 1}};
            for (const Cell& n : neighbours) {
                // Here columns and rows are the highest valid indices, hence > and not >=.
                if (n.column < 0 || n.row < 0 || n.column > gAMG.columns || n.row > gAMG.rows)
                    continue;
                int32_t index = AMG_CellIndex(n.column, n.row, gAMG.stride);
                // Outside cells take no size from the wave, so it has to go round them.
                if ((flags[index] & kAMG_CellOutside) != 0)
                    continue;
                double& feature = gFeatures.sizes[index];
                if (feature == 0 || feature > m) {
                    feature = m;
                    gFeatures.next.push_back(n);
                }
            }
        }
        gFeatures.queue.swap(gFeatures.next);
        if (AMG_Progress(100))
            return kAMG_Stopped;
    } while (!gFeatures.queue.empty());
    return kAMG_Ok;
}
} // namespace

int32_t AMG_ApplyFeatureSizes(const AMG_SizeSources& sources)
{
    // With all four sources off, the interior points' own sizes are not applied either.
    if (!sources.w2w && !sources.c2w && !sources.c2c && !sources.smallSegment)
        return kAMG_Ok;
    int32_t cells = (gAMG.rows + 1) * gAMG.stride;
    gFeatures.sizes.assign(cells, 0.0);
    gFeatures.queued.assign(cells, 0);
    gFeatures.queue.clear();
    double m0 = QueueSources(sources);
    AMG_ReleaseFastIndexes();
    int32_t result = Spread(1.3 * m0);
    if (result == kAMG_Ok) {
        // The raster is written only after a complete spread, so a stopped run leaves it as it
        // was; a cell's size can only go down.
        double* s = AMG_Elements<double>(gAMG.sizeRaster);
        for (int32_t i = 0; i < cells; ++i)
            if (gFeatures.sizes[i] > 0 && gFeatures.sizes[i] < s[i])
                s[i] = gFeatures.sizes[i];
    }
    AMG_FreeRasterBuffers();
    return result;
}
