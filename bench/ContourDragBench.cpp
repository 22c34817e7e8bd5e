// The move check of one dragged contour and the hit test in a drawn family
// of 10,000 contours (100 zones of 20 islands each and 7,900 wells). The move check is compared with GEOS: an STRtree of the family's
// geometries queried with the moved contour, each candidate asked with a
// prepared intersects.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <geos_c.h>

#include "AContourSelectionMover.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"
#include "AScaleManager.h"

namespace {

// Measures how fast a drawn family answers whether a selected contour may move by a small offset,
// and which part lies under a screen point. One model, built at the first use, serves all the
// benchmarks, so the selection made for the move check is cleared again afterwards. The GEOS
// variant asks about the same contour and the same offset of (3, 2). Both move checks expect a
// free move and report an error otherwise, since a refusal could end the search early.
const double kModelSize = 10000; // metres

APointList Polygon(double cx, double cy, double radius, int vertices)
{
    APointList points;
    for (int k = 0; k < vertices; ++k) {
        double a = 2 * M_PI * k / vertices;
        points.Append(APoint(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    points.Append(points.GetPoint(0));
    return points;
}

struct Model {
    AGraphicContourFamily family{nullptr};
    AGraphicContour* dragged = nullptr;

    Model()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(0, 1);
        const double cell = kModelSize / 10;
        std::vector<AGraphicContour*> all;
        for (int zx = 0; zx < 10; ++zx)
            for (int zy = 0; zy < 10; ++zy) {
                const double cx = (zx + 0.5) * cell, cy = (zy + 0.5) * cell;
                all.push_back(A_NEW AGraphicContour(Polygon(cx, cy, 0.45 * cell, 40)));
                for (int i = 0; i < 20; ++i) {
                    const double a = 2 * M_PI * i / 20;
                    // Twenty islands stand on a circle of 300 m, about 94 m from centre to centre.
                    // Their radius of 40 m leaves gaps of some 14 m, enough for the dragged island
                    // to move by 3.6 m without touching a neighbour.
                    all.push_back(A_NEW AGraphicContour(
                        Polygon(cx + 0.3 * cell * std::cos(a), cy + 0.3 * cell * std::sin(a), 0.04 * cell, 12)));
                }
            }
        // Wells inside the zones, apart from the islands.
        while (all.size() < 10000) {
            const double x = kModelSize * unit(random), y = kModelSize * unit(random);
            // The offset from the centre of the zone the point falls in: x = 3650 gives 650 - 500
            // = 150. With y = 4500 the distance is 150 m and the well is kept; at x = 3800 it is
            // 300 m, among the islands, and another point is drawn.
            const double rx = std::fmod(x, cell) - cell / 2, ry = std::fmod(y, cell) - cell / 2;
            const double r = std::hypot(rx, ry);
            // Apart from the islands and inside the outline.
            if (!(r < 0.2 * cell || (r > 0.36 * cell && r < 0.42 * cell)))
                continue;
            all.push_back(A_NEW AGraphicContour(APoint(x, y)));
        }
        for (AGraphicContour* c : all)
            family.AddContour(c);
        family.CheckCrossings();
        // The list is not shuffled, so index 0 is the outline of the first zone and index 1 its
        // first island, centred at (800, 500).
        dragged = all[1];
    }
};

Model& TheModel()
{
    static Model model;
    return model;
}

void BM_DragCheckOfOneContour(benchmark::State& state)
{
    Model& model = TheModel();
    for (int32_t i = 0; i < model.family.ContourCount(); ++i)
        model.family.GraphicContourAt(i)->ClearFlags(AGraphicItem::kSelected);
    // The mover is given only the family, so this flag is what tells it which contour is dragged.
    // It has to be set before Fill.
    model.dragged->SetFlags(AGraphicItem::kSelected);
    AContourSelectionMover mover;
    mover.Fill(model.family);
    mover.SetupMarks(model.family);
    uint16_t answer = 0;
    for (auto _ : state) {
        answer = mover.CheckMove(model.family, APoint(3, 2));
        benchmark::DoNotOptimize(answer);
    }
    // 0 means that the move is allowed.
    if (answer != 0)
        state.SkipWithError("the move was refused");
    model.dragged->ClearFlags(AGraphicItem::kSelected);
}
BENCHMARK(BM_DragCheckOfOneContour)->Unit(benchmark::kMicrosecond);

GEOSGeometry* Geometry(GEOSContextHandle_t h, const AContour& c, double dx, double dy)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, c.VertexCount(), 2);
    for (int32_t k = 0; k < c.VertexCount(); ++k)
        GEOSCoordSeq_setXY_r(h, sequence, k, c.GetVertex(k).x + dx, c.GetVertex(k).y + dy);
    // A single vertex must not reach the ring constructor, since GEOS makes no ring of so few
    // points. Whichever geometry is returned owns the sequence, and the caller destroys the
    // geometry.
    if (c.IsOnePoint())
        return GEOSGeom_createPoint_r(h, sequence);
    if (c.IsClosed())
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, sequence), nullptr, 0);
    return GEOSGeom_createLineString_r(h, sequence);
}

void Collect(void* item, void* data)
{
    static_cast<std::vector<GEOSGeometry*>*>(data)->push_back(static_cast<GEOSGeometry*>(item));
}

// The GEOS answer for the same moved contour: does its boundary meet any other's?
void BM_GeosDragCheckOfOneContour(benchmark::State& state)
{
    Model& model = TheModel();
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    std::vector<GEOSGeometry*> boundaries;
    for (int32_t i = 0; i < model.family.ContourCount(); ++i) {
        AGraphicContour* c = model.family.GraphicContourAt(i);
        // The dragged contour would otherwise meet its own old position, only 3.6 m away.
        if (c == model.dragged)
            continue;
        GEOSGeometry* g = Geometry(h, *c, 0, 0);
        // Boundaries are compared because a zone as an area would intersect every island inside
        // it. A point has an empty boundary, so a well goes in as the point itself.
        GEOSGeometry* boundary = c->IsOnePoint() ? g : GEOSBoundary_r(h, g);
        if (boundary != g)
            GEOSGeom_destroy_r(h, g);
        boundaries.push_back(boundary);
        // The boundary is both the search key and the item handed to Collect. The tree does not
        // own it, so the vector keeps it for the clean-up.
        GEOSSTRtree_insert_r(h, tree, boundary, boundary);
    }
    std::vector<GEOSGeometry*> hits;
    bool crossing = false;
    for (auto _ : state) {
        // Moving, preparing and destroying the geometry is timed, as each step of a drag would
        // need it anew.
        GEOSGeometry* moved = Geometry(h, *model.dragged, 3, 2);
        GEOSGeometry* boundary = GEOSBoundary_r(h, moved);
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(h, boundary);
        hits.clear();
        GEOSSTRtree_query_r(h, tree, boundary, Collect, &hits);
        crossing = false;
        // The first hit ends the testing; with no crossing, every candidate from the tree is
        // tested.
        for (GEOSGeometry* other : hits)
            crossing = crossing || GEOSPreparedIntersects_r(h, prepared, other) == 1;
        benchmark::DoNotOptimize(crossing);
        // The prepared geometry refers to the boundary and has to go before it.
        GEOSPreparedGeom_destroy_r(h, prepared);
        GEOSGeom_destroy_r(h, boundary);
        GEOSGeom_destroy_r(h, moved);
    }
    if (crossing)
        state.SkipWithError("GEOS found a crossing");
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* g : boundaries)
        GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosDragCheckOfOneContour)->Unit(benchmark::kMicrosecond);

// One pixel per metre.
class PickScale : public AScaleManager {
public:
    double GetPickTolerance() override { return 3.0; }
};

class PickView : public ALayer {
public:
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        // World y grows upwards and screen y downwards, hence the sign: (120.4, 30.6) becomes
        // (120, -31). Rounding to whole pixels moves a point by up to half a metre along each
        // axis.
        return AScreenPoint{int32_t(std::lround(p.x)), int32_t(std::lround(-p.y))};
    }
    APoint ScreenToWorld(const AScreenPoint& p) override { return APoint(p.x, -p.y); }
    AScaleManager* GetScaleManager() override { return &scale; }
    PickScale scale;
};

void BM_HitTest(benchmark::State& state)
{
    Model& model = TheModel();
    PickView view;
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> coordinate(0, int32_t(kModelSize));
    AInteractionHandler* handler = nullptr;
    AGraphicItem* part = nullptr;
    int32_t kind = 0;
    for (auto _ : state) {
        // The negated y puts the point inside the model, whose world y runs from 0 to 10,000. A
        // new point in each iteration averages over hits and misses.
        const AScreenPoint p{coordinate(random), -coordinate(random)};
        benchmark::DoNotOptimize(model.family.FindPart(&view, p, 2, &handler, &part, &kind));
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

} // namespace
