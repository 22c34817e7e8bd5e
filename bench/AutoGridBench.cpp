// The automatic grid of a 20 x 12 km outline of 20,000 vertices with 30
// islands at one density of 10 m (2000 x 1200 blocks): its lines laid and the
// blocks outside the domain deactivated, without its dialogs, against GDAL's
// rasterizer (the library form of gdal_rasterize) burning the same polygon,
// islands as holes, into a raster of the same cells on one thread. A cell
// burns when its centre is inside, the deactivation's rule; the counters give
// the blocks where the two differ and how many of them have their centre on an
// edge.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <cpl_conv.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>

#include "AAGGCommand.h"
#include "AAutoGridAxis.h"
#include "AContour.h"
#include "AContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AScaleManager.h"

namespace {

constexpr double kWidth = 20000;
constexpr double kHeight = 12000;
constexpr double kDensity = 10;
constexpr int32_t kColumns = 2000;
constexpr int32_t kRows = 1200;

// Inward wiggles of up to 30 m along each side, none within 100 m of a corner, so that
// each side stays a graph over its axis and the outline is simple.
std::vector<APoint> OutlinePoints(std::mt19937& random)
{
    std::uniform_real_distribution<double> wiggle(0, 30);
    const APoint corners[] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}, {0, 0}};
    const double perimeter = 2 * (kWidth + kHeight);
    std::vector<APoint> points;
    for (int side = 0; side < 4; ++side) {
        const APoint a = corners[side], b = corners[side + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const int n = int(std::lround(20000 * length / perimeter));
        const APoint inward((a.y - b.y) / length, (b.x - a.x) / length);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            const double reach = std::min(1.0, std::min(t, 1 - t) * length / 100);
            const double d = i == 0 ? 0 : wiggle(random) * reach;
            points.emplace_back(a.x + t * (b.x - a.x) + d * inward.x, a.y + t * (b.y - a.y) + d * inward.y);
        }
    }
    points.push_back(points.front());
    return points;
}

// 30 islands of 24 vertices on a 6 x 5 lattice, radii 150 to 600 m.
std::vector<std::vector<APoint>> IslandPoints(std::mt19937& random)
{
    std::uniform_real_distribution<double> radius(150, 600), shift(-500, 500);
    std::vector<std::vector<APoint>> islands;
    for (int i = 0; i < 30; ++i) {
        const APoint centre((i % 6 + 0.5) * kWidth / 6 + shift(random), (i / 6 + 0.5) * kHeight / 5 + shift(random));
        const double r = radius(random);
        std::vector<APoint> ring;
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * M_PI * k / 24;
            ring.emplace_back(centre.x + r * std::cos(a) * (0.8 + 0.01 * k), centre.y + r * std::sin(a));
        }
        ring.push_back(ring.front());
        islands.push_back(ring);
    }
    return islands;
}

AContour* ContourOf(const std::vector<APoint>& points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return A_NEW AContour(list);
}

OGRGeometryH RingOf(const std::vector<APoint>& points)
{
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (const APoint& p : points)
        OGR_G_AddPoint_2D(ring, p.x, p.y);
    return ring;
}

struct World {
    World()
    {
        std::mt19937 random(41);
        outline = OutlinePoints(random);
        islands = IslandPoints(random);
        family.AddContour(ContourOf(outline));
        for (const auto& island : islands)
            family.AddContour(ContourOf(island));
        layer = new AGridLayer(nullptr, nullptr, String("Grid"), nullptr);
        layer->SetScaleManager(&scale);

        GDALAllRegister();
        CPLSetConfigOption("GDAL_NUM_THREADS", "1");
        GDALDriverH vectorDriver = GDALGetDriverByName("Memory");
        vectors = GDALCreate(vectorDriver, "", 0, 0, 0, GDT_Unknown, nullptr);
        OGRLayerH polygons = GDALDatasetCreateLayer(vectors, "domain", nullptr, wkbPolygon, nullptr);
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(polygons));
        OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
        OGR_G_AddGeometryDirectly(polygon, RingOf(outline));
        for (const auto& island : islands)
            OGR_G_AddGeometryDirectly(polygon, RingOf(island));
        OGR_F_SetGeometryDirectly(feature, polygon);
        created = OGR_L_CreateFeature(polygons, feature) == OGRERR_NONE;
        OGR_F_Destroy(feature);
    }
    ~World()
    {
        delete layer;
        GDALClose(vectors);
    }

    // The automatic grid's work after its questions: the lines, the grid, the deactivation.
    AGraphicGrid* AutoGrid()
    {
        const ARect box = family.ContourAt(0)->BoundingRect();
        AAutoGridAxis x(box.GetX(), box.GetMaxX(), kDensity);
        AAutoGridAxis y(box.GetY(), box.GetMaxY(), kDensity);
        x.SetEnd(box.GetMaxX());
        y.SetEnd(box.GetMaxY());
        auto* grid = A_NEW AGraphicGrid(layer, layer->WorldRectToScreen(box), 0, 0, 0);
        AAGGCommand::LayLines(*grid, layer, box, x, y);
        AAGGCommand::DeactivateOutside(*grid, family, nullptr);
        return grid;
    }

    // The same cells burnt by GDAL: rows from the top, as GDAL's rasters run.
    GDALDatasetH Rasterize()
    {
        GDALDriverH rasterDriver = GDALGetDriverByName("MEM");
        GDALDatasetH raster = GDALCreate(rasterDriver, "", kColumns, kRows, 1, GDT_Byte, nullptr);
        double transform[6] = {0, kWidth / kColumns, 0, kHeight, 0, -kHeight / kRows};
        GDALSetGeoTransform(raster, transform);
        char* arguments[] = {const_cast<char*>("-burn"), const_cast<char*>("1"), nullptr};
        GDALRasterizeOptions* options = GDALRasterizeOptionsNew(arguments, nullptr);
        int failed = 0;
        GDALRasterize(nullptr, raster, vectors, options, &failed);
        GDALRasterizeOptionsFree(options);
        if (failed) {
            GDALClose(raster);
            return nullptr;
        }
        return raster;
    }

    std::vector<APoint> outline;
    std::vector<std::vector<APoint>> islands;
    AContourFamily family;
    AScaleManager scale;
    AGridLayer* layer = nullptr;
    GDALDatasetH vectors = nullptr;
    bool created = false;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_AutomaticGrid(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        AGraphicGrid* grid = w.AutoGrid();
        benchmark::DoNotOptimize(grid);
        state.PauseTiming();
        A_DELETE(grid);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutomaticGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GdalRasterize(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        GDALDatasetH raster = w.Rasterize();
        if (!raster) {
            state.SkipWithError("GDALRasterize failed");
            return;
        }
        state.PauseTiming();
        GDALClose(raster);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GdalRasterize)->Unit(benchmark::kMillisecond)->UseRealTime();

// Not timed: where the active-block table and GDAL's raster differ.
void BM_CompareWithGdal(benchmark::State& state)
{
    World& w = TheWorld();
    AGraphicGrid* grid = w.AutoGrid();
    GDALDatasetH raster = w.Rasterize();
    std::vector<uint8_t> burnt(size_t(kColumns) * kRows);
    if (!w.created || !raster ||
        GDALRasterIO(GDALGetRasterBand(raster, 1), GF_Read, 0, 0, kColumns, kRows, burnt.data(), kColumns, kRows,
                     GDT_Byte, 0, 0) != CE_None) {
        state.SkipWithError("GDAL could not make or read the raster");
        A_DELETE(grid);
        return;
    }
    int64_t differ = 0, onEdge = 0, active = 0;
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
            const bool ours = grid->IsBlockActive(ABlockId(r, c));
            const bool theirs = burnt[size_t(kRows - r) * kColumns + size_t(c - 1)] != 0;
            active += ours;
            if (ours == theirs)
                continue;
            ++differ;
            const APoint centre = grid->GetBlockCenter(ABlockId(r, c));
            for (int32_t i = 0; i < w.family.ContourCount(); ++i) {
                const int location = w.family.ContourAt(i)->Points().LocatePoint(centre);
                if (location == APointList::kOnEdge || location == APointList::kOnVertex) {
                    ++onEdge;
                    break;
                }
            }
        }
    }
    for (auto _ : state) {
    }
    state.counters["blocks"] = double(grid->GetColumnCount()) * grid->GetRowCount();
    state.counters["active"] = double(active);
    state.counters["differ"] = double(differ);
    state.counters["differOnEdge"] = double(onEdge);
    GDALClose(raster);
    A_DELETE(grid);
}
BENCHMARK(BM_CompareWithGdal)->Iterations(1);

} // namespace
