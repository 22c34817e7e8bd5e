// Contour families of real models: building one contour at a time, removing
// half of it, interpolating a layer's value and finding the contour at a
// point. The interpolation is compared with GDAL's inverse-distance gridding
// with nearest-neighbour search, the point search with a GEOS STRtree of
// prepared polygons.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <cpl_conv.h>
#include <gdal_alg.h>
#include <geos_c.h>

#include "AContourFamily.h"
#include "AEvalContext.h"
#include "AInterpolator.h"
#include "ATaggedPoint.h"

namespace {

// Times a contour family at taking contours in, removing half of them, interpolating over a grid
// and answering point queries. The interpolation and the point search each have a counterpart that
// does the same job with GDAL or GEOS. All input comes from generators with fixed seeds, and both
// sides of a comparison draw on the same function, so they work on equal samples, contours and
// query points. For the interpolation, a sample's position in the arrays has to match the order in
// which its contour is added, because ValuedFamily finds a value by the contour's serial.
const double kModelSize = 10000; // metres

// Values by serial, as a drawn family finds them through its contours.
class ValuedFamily : public AContourFamily {
public:
    // Filled only by the interpolation benchmark. The other families leave it empty, and
    // SampleValue then answers 0 for any serial.
    std::vector<double> values;
    double SampleValue(uint64_t tag, AEvalContext&) override
    {
        uint32_t serial = ATaggedPoint::TagSerial(tag);
        return serial < values.size() ? values[serial] : 0;
    }
};

AContour* Polygon(double cx, double cy, double radius, int vertices)
{
    APointList points;
    for (int k = 0; k < vertices; ++k) {
        double a = 2 * M_PI * k / vertices;
        points.Append(APoint(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    // Repeating the stored first point closes the outline exactly; cos and sin of 2 pi would be
    // off by rounding. A polygon of 12 vertices thus has 13 points.
    points.Append(points.GetPoint(0));
    return A_NEW AContour(points);
}

// 100 zones of 20 islands each and 7,900 wells, in a shuffled order.
std::vector<AContour*> ZonesIslandsWells()
{
    // Seeded anew in each call, so every benchmark and every iteration gets the same contours in
    // the same order.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<AContour*> out;
    double cell = kModelSize / 10;
    for (int zx = 0; zx < 10; ++zx)
        for (int zy = 0; zy < 10; ++zy) {
            double cx = (zx + 0.5) * cell, cy = (zy + 0.5) * cell;
            out.push_back(Polygon(cx, cy, 0.45 * cell, 40));
            for (int i = 0; i < 20; ++i) {
                // Five columns and four rows, 120 m apart. Island 0 lies 240 m left of the centre
                // and 180 m below it, so 300 m away; with its radius of 40 m it ends at 340 m, and
                // neighbouring islands stay 40 m apart.
                double ix = cx + (i % 5 - 2) * 0.12 * cell, iy = cy + (i / 5 - 1.5) * 0.12 * cell;
                out.push_back(Polygon(ix, iy, 0.04 * cell, 12));
            }
            for (int w = 0; w < 79; ++w) {
                // Wells lie 380 to 430 m from the centre: beyond the islands, which end at 340 m,
                // and inside the outline, whose sides come no nearer than 450 * cos(pi / 40),
                // about 448.6 m.
                double a = 2 * M_PI * unit(random), r = 0.38 * cell + 0.05 * cell * unit(random);
                out.push_back(A_NEW AContour(APoint(cx + r * std::cos(a), cy + r * std::sin(a))));
            }
        }
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

void BM_FamilyBuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<AContour*> contours = ZonesIslandsWells();
        ValuedFamily family;
        state.ResumeTiming();
        for (AContour* c : contours)
            family.AddContour(c);
        // The family goes out of scope after this with the clock running, so its destructor counts
        // in the time.
        benchmark::DoNotOptimize(family.ContourAt(0));
    }
}
BENCHMARK(BM_FamilyBuild)->Unit(benchmark::kMillisecond);

void BM_FamilyRemoveHalf(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<AContour*> contours = ZonesIslandsWells();
        ValuedFamily family;
        for (AContour* c : contours)
            family.AddContour(c);
        // If the family leaves work until its first query, that work is done here and not in the
        // timed part.
        family.ContourAt(0);
        // The fresh generator picks the same 5,000 contours in each iteration. The resize only
        // drops pointers from the vector; the other 5,000 contours stay in the family.
        std::shuffle(contours.begin(), contours.end(), std::mt19937(3));
        contours.resize(5000);
        state.ResumeTiming();
        for (AContour* c : contours)
            family.RemoveContour(c);
        benchmark::DoNotOptimize(family.ContourAt(0));
        // The removed contours are deleted only once the family has let go of them, and outside
        // the timing.
        state.PauseTiming();
        for (AContour* c : contours)
            A_DELETE(c);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FamilyRemoveHalf)->Unit(benchmark::kMillisecond);

void BM_OnePointBuild(benchmark::State& state)
{
    // The generator outlives the iterations, so each one gets different points. Drawing them and
    // creating the contours is part of the time here, unlike in BM_FamilyBuild.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, kModelSize);
    for (auto _ : state) {
        ValuedFamily family;
        for (int i = 0; i < 100000; ++i)
            family.AddContour(A_NEW AContour(APoint(coordinate(random), coordinate(random))));
        benchmark::DoNotOptimize(family.ContourAt(0));
    }
}
BENCHMARK(BM_OnePointBuild)->Unit(benchmark::kMillisecond);

const int kSamples = 100000;
const int kQuerySide = 1000; // a 1000 x 1000 grid of queries

struct Samples {
    // Parallel arrays: the same index in all three is one sample, as GDALGridCreate takes them.
    std::vector<double> x, y, z;
    Samples()
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> coordinate(0, kModelSize), value(0, 100);
        for (int i = 0; i < kSamples; ++i) {
            x.push_back(coordinate(random));
            y.push_back(coordinate(random));
            z.push_back(value(random));
        }
    }
};

const Samples& TheSamples()
{
    static Samples samples;
    return samples;
}

// Pixel centres, as GDAL places its grid nodes.
double Node(int i)
{
    // Nodes are 10 m apart: node 0 lies at 5 m and node 999 at 9,995 m.
    return (i + 0.5) * kModelSize / kQuerySide;
}

void BM_Interpolation(benchmark::State& state)
{
    const Samples& s = TheSamples();
    ValuedFamily family;
    // Contour and value are added in step, so that the serial of a contour can serve as the index
    // of its value.
    for (int i = 0; i < kSamples; ++i) {
        family.AddContour(A_NEW AContour(APoint(s.x[i], s.y[i])));
        family.values.push_back(s.z[i]);
    }
    AEvalContext context;
    context.SetPoint(APoint(0, 0));
    // One query before the loop keeps the cost of a first query out of the measured grid.
    family.ValueAt(context);
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < kQuerySide; ++j)
            for (int i = 0; i < kQuerySide; ++i) {
                context.SetPoint(APoint(Node(i), Node(j)));
                sum += family.ValueAt(context);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Interpolation)->Unit(benchmark::kMillisecond);

void BM_InterpolationGdal(benchmark::State& state)
{
    const Samples& s = TheSamples();
    // Our loop runs on one thread, so GDAL is held to one as well.
    CPLSetConfigOption("GDAL_NUM_THREADS", "1");
    GDALGridInverseDistanceToAPowerNearestNeighborOptions options{};
    options.nSizeOfStructure = sizeof(options);
    options.dfPower = 2;
    // About eight samples within 50 m: four or more for most nodes.
    options.dfRadius = 50;
    options.dfSmoothing = 0;
    options.nMaxPoints = 0;
    options.nMinPoints = 0;
    // A node with no sample within the radius gets this value.
    options.dfNoDataValue = 0;
    std::vector<double> grid(static_cast<size_t>(kQuerySide) * kQuerySide);
    for (auto _ : state) {
        CPLErr e = GDALGridCreate(GGA_InverseDistanceToAPowerNearestNeighbor, &options, kSamples, s.x.data(),
                                  s.y.data(), s.z.data(), 0, kModelSize, 0, kModelSize, kQuerySide, kQuerySide,
                                  GDT_Float64, grid.data(), nullptr, nullptr);
        if (e != CE_None)
            state.SkipWithError("GDALGridCreate failed");
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_InterpolationGdal)->Unit(benchmark::kMillisecond);

std::vector<APoint> QueryPoints()
{
    std::mt19937 random(13);
    std::uniform_real_distribution<double> coordinate(0, kModelSize);
    std::vector<APoint> points;
    for (int i = 0; i < 1000000; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    return points;
}

void BM_InnermostContour(benchmark::State& state)
{
    ValuedFamily family;
    for (AContour* c : ZonesIslandsWells())
        family.AddContour(c);
    std::vector<APoint> points = QueryPoints();
    for (auto _ : state) {
        int64_t found = 0;
        for (const APoint& p : points)
            found += family.InnermostContourAt(p, true) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_InnermostContour)->Unit(benchmark::kMillisecond);

struct GeosPolygon {
    const GEOSPreparedGeometry* prepared;
    double area;
};

// The tree calls this for each item whose bounding box meets that of the query point; whether the
// polygon contains the point is tested afterwards.
void Collect(void* item, void* userdata)
{
    static_cast<std::vector<GeosPolygon*>*>(userdata)->push_back(static_cast<GeosPolygon*>(item));
}

void BM_InnermostContourGeos(benchmark::State& state)
{
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<AContour*> contours = ZonesIslandsWells();
    std::vector<GEOSGeometry*> geometries;
    std::vector<GeosPolygon> polygons;
    polygons.reserve(contours.size());
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    for (AContour* c : contours) {
        if (c->IsClosed()) {
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, c->VertexCount(), 2);
            for (int32_t k = 0; k < c->VertexCount(); ++k)
                GEOSCoordSeq_setXY_r(h, sequence, k, c->GetVertex(k).x, c->GetVertex(k).y);
            // The ring takes over the sequence and the polygon takes over the ring, so only the
            // polygon is destroyed at the end.
            GEOSGeometry* ring = GEOSGeom_createLinearRing_r(h, sequence);
            GEOSGeometry* polygon = GEOSGeom_createPolygon_r(h, ring, nullptr, 0);
            geometries.push_back(polygon);
            polygons.push_back({GEOSPrepare_r(h, polygon), c->Area()});
        }
        A_DELETE(c);
    }
    // The tree keeps the addresses of the elements, so the inserts wait until the vector has its
    // final size. GEOS builds the tree at the first query, which also requires all inserts to come
    // before it.
    for (size_t i = 0; i < polygons.size(); ++i)
        GEOSSTRtree_insert_r(h, tree, geometries[i], &polygons[i]);
    std::vector<APoint> points = QueryPoints();
    std::vector<GeosPolygon*> hits;
    for (auto _ : state) {
        int64_t found = 0;
        for (const APoint& p : points) {
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(h, p.x, p.y);
            hits.clear();
            GEOSSTRtree_query_r(h, tree, point, Collect, &hits);
            const GeosPolygon* best = nullptr;
            // The smallest polygon containing the point is the innermost one: an island has 4,800
            // m2, its zone about 633,600 m2. Comparing areas first saves the costlier containment
            // test for a polygon that could not win. The test returns 2 on an exception, hence the
            // comparison with 1.
            for (const GeosPolygon* g : hits)
                if ((best == nullptr || g->area < best->area) && GEOSPreparedContains_r(h, g->prepared, point) == 1)
                    best = g;
            found += best != nullptr;
            GEOSGeom_destroy_r(h, point);
        }
        benchmark::DoNotOptimize(found);
    }
    GEOSSTRtree_destroy_r(h, tree);
    // A prepared geometry refers to the polygon it was made from, so it is destroyed first.
    for (size_t i = 0; i < polygons.size(); ++i) {
        GEOSPreparedGeom_destroy_r(h, polygons[i].prepared);
        GEOSGeom_destroy_r(h, geometries[i]);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_InnermostContourGeos)->Unit(benchmark::kMillisecond);

} // namespace
