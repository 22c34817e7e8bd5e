// The grid export with block aggregates over contour layers: a 1000 x 1000 grid
// of unit blocks with "CountObjectsInBlock(Wells)" and "SumObjectsInBlock(Wells.Rate)"
// over 100,000 wells, and "WSumObjectsInBlock(Rivers)" over 200 rivers of 500
// vertices. The two well tables are timed against gdal_rasterize burning the same
// wells into a raster of the same cells (-burn 1 -add, -a Rate -add) and compared
// with its rasters; the river table is timed against gdal_rasterize burning the
// rivers into the cells they touch, and compared to the bit with the walk over every
// contour on two rows and two columns, whose exported texts are those of the walk's values;
// the walk over every contour is timed over one row of blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gdal.h>

#include "ABlockContourTotals.h"
#include "AContourBlockTotals.h"
#include "AContourLayer.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AGridTextExport.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "ARealType.h"
#include "AScaleManager.h"
#include "Driver.h"
#include "RLIB.h"

namespace {

constexpr int32_t kSide = 1000;
constexpr int32_t kWells = 100000;
constexpr int32_t kRivers = 200;
constexpr int32_t kRiverVertices = 500;
// Wells placed on grid lines, which this counts in every block they touch.
constexpr int32_t kEdgeWells = 1000;

// The totals by the walk over every contour of the family, in family order.
class LiteralTotals : public ABlockContourTotals {
public:
    // Stands behind the same interface as AContourBlockTotals, so Install can swap one for the
    // other under the same expressions. Each call tests every contour of the layer, so one block
    // of a well table costs kWells relation tests. The sum starts at zero, so a block that no
    // contour touches gives 0 with a true result.
    bool Compute(ALayer& layer, const APointList& block, int32_t filter, Total total, AExpression* parameter,
                 const AEvalContext& caller, double* result) override
    {
        auto* family = static_cast<AContourLayer&>(layer).GetFamily();
        double sum = 0;
        // The order of the additions matters: BM_RiverTableAgainstTheWalk compares the sums bit by
        // bit, and floating-point addition in another order can round differently.
        for (int32_t i = 0; i < family->ContourCount(); ++i) {
            auto* contour = static_cast<AGraphicContour*>(family->ContourAt(i));
            const int32_t kind = contour->IsOnePoint() ? kOnePoint : contour->IsClosed() ? kClosed : kOpen;
            const int relation = contour->RelationToPolygon(block);
            if ((filter & kind) == 0 || (relation != AContour::kCrossing && relation != AContour::kInside))
                continue;
            if (total == kCount) {
                sum += 1;
                continue;
            }
            GeneralValue v;
            // A value stored for the contour itself goes before the parameter's expression.
            // MakeWells stores a Rate for each well, while MakeRivers stores nothing, so the
            // rivers' value comes from Eval.
            if (!family->IsNotOverridden(parameter, contour)) {
                v = family->GetOverrideValue(parameter, contour, false);
            } else {
                // The contour under evaluation goes into a copy, made anew for each contour, so
                // the caller's context keeps its own current layer and contour.
                AEvalContext copy(caller);
                copy.SetCurrentContourLayer(&layer);
                copy.SetCurrentContour(contour);
                v = parameter->Eval(copy);
            }
            // A weighted sum multiplies the value by the length inside the block: value 2 with 0.5
            // of line inside adds 1. A one-point contour has no length, so it adds its plain value
            // instead of 0.
            sum += total == kWeightedSum && kind != kOnePoint ? v.GetReal() * block.LengthInsideQuad(contour->Points())
                                                              : v.GetReal();
        }
        *result = sum;
        return true;
    }
};

struct Well {
    double x, y, rate;
};

struct Fixture {
    Fixture()
    {
        // The export's progress dialog comes from the program's resource file.
        RLIB_LoadLibFile("Tessorand", TESSORAND_RESOURCE_FILE);
        AContourLayer::RegisterKinds();
        manager.Initialize(kNoLayers);
        root = manager.GetRootLayer();
        root->SetScaleManager(&scale);
        // The order of this list fixes the index under 0x80 by which the benchmarks fetch the
        // expressions: Count is 0 and Rate is 1.
        wellGrid = MakeGridLayer({{"Count", "CountObjectsInBlock(Wells)"}, {"Rate", "SumObjectsInBlock(Wells.Rate)"}});
        riverGrid = MakeGridLayer({{"River", "WSumObjectsInBlock(Rivers)"}});
        MakeWells();
        MakeRivers();
        // The grid layers' expressions find the contour layers through the root's references.
        root->InheritFromParent();
    }
    void MakeWells()
    {
        wells = static_cast<AContourLayer*>(manager.CreateLayer(String("Wells"), String("Information"), nullptr));
        wells->GetParameterExpression(0xffff, 0)->SetText(String("2"));
        auto* rate = new AExpression(wells);
        rate->SetText(String("1"));
        wells->AddParameter(16, String("Rate"), String(""), ARealType::Instance(), rate);
        wells->SyncFamilyKeys(nullptr);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> coordinate(0.001, kSide - 0.001);
        std::uniform_int_distribution<int32_t> line(1, kSide - 1);
        // Whole rates make the sum over a block exact in double, whatever order they are added in.
        std::uniform_int_distribution<int32_t> rates(1, 100);
        AGraphicContourFamily* family = wells->GetFamily();
        for (int32_t i = 0; i < kWells; ++i) {
            Well w{coordinate(random), coordinate(random), double(rates(random))};
            // Only the first kEdgeWells are moved, and only in x, so later code can find them by
            // their index in list. Their y stays where it was drawn.
            if (i < kEdgeWells)
                w.x = line(random);
            APointList point;
            point.Append(APoint(w.x, w.y));
            AGraphicContour* contour = wells->CreateContour(point);
            wells->AddContour(contour);
            family->SetOverrideValue(rate, contour, GeneralValue(w.rate));
            list.push_back(w);
        }
    }
    void MakeRivers()
    {
        rivers = static_cast<AContourLayer*>(manager.CreateLayer(String("Rivers"), String("Information"), nullptr));
        // The rivers' value has to stay equal to the "Value":2 that BM_GdalRasterizeRiverTable
        // writes into its file, or the two jobs add up different values.
        rivers->GetParameterExpression(0xffff, 0)->SetText(String("2"));
        std::mt19937 random(11);
        std::uniform_real_distribution<double> start(50, kSide - 50), step(-2.5, 2.5);
        for (int32_t i = 0; i < kRivers; ++i) {
            APointList points;
            APoint p(start(random), start(random));
            // Headings spread evenly over the full circle: river 50 of 200 gets a quarter turn and
            // runs up in y. Each step moves one unit along the heading on average, with noise of
            // up to 2.5 in x and in y.
            const double heading = 6.283185307179586 * i / kRivers;
            for (int32_t k = 0; k < kRiverVertices; ++k) {
                points.Append(p);
                // Clamping keeps the river inside the grid. A river that reaches the limit gets
                // coordinates of exactly 1 or 999, so it may run along a grid line.
                p = APoint(std::clamp(p.x + std::cos(heading) + step(random), 1.0, kSide - 1.0),
                           std::clamp(p.y + std::sin(heading) + step(random), 1.0, kSide - 1.0));
            }
            rivers->AddContour(rivers->CreateContour(points));
        }
    }
    // A grid layer of kSide by kSide unit blocks from the origin with these block parameters.
    AGridLayer* MakeGridLayer(const std::vector<std::pair<const char*, const char*>>& parameters)
    {
        auto* layer = new AGridLayer(nullptr, root, String("Grid"), &manager);
        const ARect world(APoint(0, 0), APoint(kSide, kSide));
        auto* blocks = new AGraphicGrid(layer, layer->WorldRectToScreen(world), 0, 1.5, 1.5);
        layer->SetGrid(blocks);
        blocks->ResizeTo(nullptr, world);
        // The loops go by the count of lines, since the grid may start out with some. Where the
        // new lines land doesn't matter, because the next loop places line i at coordinate i: 1001
        // lines, from 0 to 1000, bound 1000 blocks.
        while (blocks->GetColumnLineCount() < kSide + 1)
            blocks->InsertColumnLine(nullptr, 0.5, false);
        while (blocks->GetRowLineCount() < kSide + 1)
            blocks->InsertRowLine(nullptr, 0.5, false);
        for (int32_t i = 0; i <= kSide; ++i) {
            blocks->SetColumnLinePos(i, i);
            blocks->SetRowLinePos(i, i);
        }
        for (const auto& [name, text] : parameters) {
            auto* expression = new AExpression(layer);
            expression->SetText(String(text));
            layer->AddParameter(0x80, String(name), String(""), ARealType::Instance(), expression);
        }
        return layer;
    }

    static constexpr ALayerManager::LayerSpec kNoLayers[] = {{nullptr, nullptr}};
    Driver driver;
    AScaleManager scale;
    ALayerManager manager;
    ALayer* root = nullptr;
    AGridLayer* wellGrid = nullptr;
    AGridLayer* riverGrid = nullptr;
    AContourLayer* wells = nullptr;
    AContourLayer* rivers = nullptr;
    std::vector<Well> list;
    AContourBlockTotals indexed;
    LiteralTotals literal;
};

// Built on the first call, shared by the benchmarks here and never destroyed. The callers fetch it
// ahead of their timed loops, so building the layers is not part of their times.
Fixture& World()
{
    static Fixture* world = new Fixture;
    return *world;
}

double Seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Export(AGridLayer& layer, ABlockContourTotals& totals, std::ostream& out)
{
    // The totals are installed for the length of the write and then cleared, so code that asks for
    // cell values afterwards has to install its own.
    ABlockContourTotals::Install(&totals);
    AGridExportOptions options;
    options.data = 1;
    AGridTextExport(layer, options).Write(out);
    ABlockContourTotals::Install(nullptr);
}

void Export(AGridLayer& layer, ABlockContourTotals& totals)
{
    // The text is still formatted in full, but no disk takes part in the time.
    std::ofstream out("/dev/null");
    Export(layer, totals, out);
}

void BM_ExportWellTables(benchmark::State& state)
{
    Fixture& w = World();
    for (auto _ : state)
        Export(*w.wellGrid, w.indexed);
}
BENCHMARK(BM_ExportWellTables)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportRiverTable(benchmark::State& state)
{
    Fixture& w = World();
    for (auto _ : state)
        Export(*w.riverGrid, w.indexed);
}
BENCHMARK(BM_ExportRiverTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// The walk over every contour, timed over the first row of blocks and scaled to the grid.
void BM_LiteralWalkWellTables(benchmark::State& state)
{
    Fixture& w = World();
    ABlockContourTotals::Install(&w.literal);
    ALayerInfo* info = w.wellGrid->GetLayerInfo();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double sum = 0;
        for (int32_t k = 0; k < 2; ++k) {
            const AOverrideValues::Key key = AOverrideValues::KeyOf(info->GetParameterExpression(0x80, k));
            for (int32_t c = 1; c <= kSide; ++c)
                sum += w.wellGrid->GetGrid()->GetCellValue(key, ABlockId(1, c), 1).GetReal();
        }
        benchmark::DoNotOptimize(sum);
        // One row stands for all kSide rows: 0.5 seconds for it are reported as 500. The value
        // counts only because the registration has UseManualTime.
        state.SetIterationTime(Seconds(start) * kSide);
    }
    ABlockContourTotals::Install(nullptr);
}
BENCHMARK(BM_LiteralWalkWellTables)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The last table of an export, its rows from the first, each row's values as written.
std::vector<std::vector<std::string>> LastTable(const std::string& text)
{
    // Works from the end of the text upwards, so nothing ahead of the last kSide lines has to be
    // understood. Empty text gives no rows.
    std::vector<std::vector<std::string>> rows;
    size_t end = text.size();
    for (int32_t r = 0; r < kSide && end > 0; ++r) {
        // end - 2 steps over the newline that ends the current line. In "a\nb\n", end 4 finds the
        // newline at 1 and takes the line from 2; then end 2 finds none, and npos + 1 wraps to 0,
        // the start of the text.
        const size_t start = text.rfind('\n', end - 2) + 1;
        std::istringstream line(text.substr(start, end - start));
        rows.emplace_back();
        for (std::string value; line >> value;)
            rows.back().push_back(value);
        end = start;
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// The river table against the walk over every contour and every segment, over two rows and two
// columns of blocks: every value equal to the bit, and the export's text of each as the Real
// type formats the walk's value.
void BM_RiverTableAgainstTheWalk(benchmark::State& state)
{
    Fixture& w = World();
    const AOverrideValues::Key key =
        AOverrideValues::KeyOf(w.riverGrid->GetLayerInfo()->GetParameterExpression(0x80, 0));
    std::vector<ABlockId> blocks;
    // Four blocks for each i, 4000 in all. The four where a row meets a column, such as 250, 300,
    // are listed twice and so count twice in the counters.
    for (int32_t i = 1; i <= kSide; ++i)
        for (const ABlockId& block : {ABlockId(250, i), ABlockId(600, i), ABlockId(i, 300), ABlockId(i, 700)})
            blocks.push_back(block);
    int64_t differing = 0, crossed = 0;
    std::vector<double> walked;
    for (auto _ : state) {
        walked.clear();
        ABlockContourTotals::Install(&w.literal);
        for (const ABlockId& block : blocks)
            walked.push_back(w.riverGrid->GetGrid()->GetCellValue(key, block, 1).GetReal());
        ABlockContourTotals::Install(&w.indexed);
        differing = crossed = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const double value = w.riverGrid->GetGrid()->GetCellValue(key, blocks[i], 1).GetReal();
            // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different.
            differing += std::memcmp(&value, &walked[i], sizeof value) != 0 ? 1 : 0;
            crossed += walked[i] != 0 ? 1 : 0;
        }
        ABlockContourTotals::Install(nullptr);
    }
    std::ostringstream exported;
    // Export installs and clears the totals itself, and it runs after the loop, so it is not
    // timed.
    Export(*w.riverGrid, w.indexed, exported);
    const std::vector<std::vector<std::string>> table = LastTable(exported.str());
    int64_t written = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Block numbers start at 1 and the table's indices at 0: block 250, 300 is
        // table[249][299].
        const size_t r = size_t(blocks[i].Row() - 1), c = size_t(blocks[i].Column() - 1);
        // 2.5 is formatted as 2.500 behind four blanks, and those are erased below, as LastTable
        // has split them off on its side.
        const String text = ARealType::Instance()->FormatValue(GeneralValue(walked[i]), "%9.3lf");
        std::string expected = text.CStr();
        expected.erase(0, expected.find_first_not_of(' '));
        // A row or value missing from the table counts as a difference, so a table cut short can't
        // pass unnoticed; 0 means that all the texts agree.
        written += r < table.size() && c < table[r].size() && table[r][c] == expected ? 0 : 1;
    }
    state.counters["blocks_compared"] = double(blocks.size());
    state.counters["blocks_with_rivers"] = double(crossed);
    state.counters["blocks_differing"] = double(differing);
    state.counters["exported_differing"] = double(written);
}
BENCHMARK(BM_RiverTableAgainstTheWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string Scratch(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void WriteWells(const Fixture& w, const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "w");
    std::fprintf(out, "{\"type\":\"FeatureCollection\",\"features\":[\n");
    // Seventeen significant digits bring each double back exactly, so gdal_rasterize works on the
    // very coordinates that the grid has.
    for (size_t i = 0; i < w.list.size(); ++i)
        std::fprintf(out,
                     "%s{\"type\":\"Feature\",\"properties\":{\"Rate\":%.17g},\"geometry\":{\"type\":\"Point\","
                     "\"coordinates\":[%.17g,%.17g]}}\n",
                     i == 0 ? "" : ",", w.list[i].rate, w.list[i].x, w.list[i].y);
    std::fprintf(out, "]}\n");
    std::fclose(out);
}

// gdal_rasterize into a raster of the grid's cells, read back bottom row first.
std::vector<double> Rasterize(const std::string& burn, const std::string& wells, const std::string& raster)
{
    // Without an old file, -add can only build on the zeros of -init and not on the values of an
    // earlier iteration.
    std::filesystem::remove(raster);
    const std::string command = "gdal_rasterize -q " + burn + " -add -init 0 -te 0 0 " + std::to_string(kSide) + " " +
                                std::to_string(kSide) + " -ts " + std::to_string(kSide) + " " + std::to_string(kSide) +
                                " -ot Float64 " + wells + " " + raster;
    if (std::system(command.c_str()) != 0)
        return {};
    // GDALOpen needs the drivers registered; repeating the call in later iterations does no harm.
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(raster.c_str(), GA_ReadOnly);
    if (dataset == nullptr)
        return {};
    std::vector<double> values(size_t(kSide) * kSide);
    std::vector<double> line(kSide);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    for (int32_t r = 0; r < kSide; ++r) {
        // Raster rows run from the top down and grid rows up from y = 0, so r = 0 reads raster row
        // 999.
        if (GDALRasterIO(band, GF_Read, 0, kSide - 1 - r, kSide, 1, line.data(), kSide, 1, GDT_Float64, 0, 0) !=
            CE_None)
            return {};
        std::copy(line.begin(), line.end(), values.begin() + size_t(r) * kSide);
    }
    GDALClose(dataset);
    return values;
}

void BM_GdalRasterizeWellTables(benchmark::State& state)
{
    Fixture& w = World();
    const std::string wells = Scratch("grid_aggregates_wells.geojson");
    WriteWells(w, wells);
    std::vector<double> counts, rates;
    // Each iteration covers starting the process, parsing the file, and writing and reading the
    // raster, once for each table; the wells are written ahead of it.
    for (auto _ : state) {
        counts = Rasterize("-burn 1", wells, Scratch("grid_aggregates_count.tif"));
        rates = Rasterize("-a Rate", wells, Scratch("grid_aggregates_rate.tif"));
    }
    if (counts.empty() || rates.empty()) {
        state.SkipWithError("gdal_rasterize failed");
        return;
    }
    // Blocks touched by a well on a line differ by design; every other block agrees.
    ABlockContourTotals::Install(&w.indexed);
    std::vector<bool> touched(size_t(kSide) * kSide, false);
    for (int32_t i = 0; i < kEdgeWells; ++i) {
        // A well at x = 5, y = 7.3 lies on the line between columns 4 and 5 of row 7, so flags
        // 7005 and 7004 are set. Both columns exist because x is between 1 and 999.
        const int32_t column = int32_t(w.list[size_t(i)].x), row = int32_t(w.list[size_t(i)].y);
        touched[size_t(row) * kSide + size_t(column)] = true;
        touched[size_t(row) * kSide + size_t(column - 1)] = true;
    }
    ALayerInfo* info = w.wellGrid->GetLayerInfo();
    const AOverrideValues::Key countKey = AOverrideValues::KeyOf(info->GetParameterExpression(0x80, 0));
    const AOverrideValues::Key rateKey = AOverrideValues::KeyOf(info->GetParameterExpression(0x80, 1));
    int64_t compared = 0, differing = 0;
    for (int32_t r = 0; r < kSide; ++r) {
        for (int32_t c = 0; c < kSide; ++c) {
            const size_t at = size_t(r) * kSide + size_t(c);
            if (touched[at])
                continue;
            ++compared;
            const ABlockId block(r + 1, c + 1);
            const double count = w.wellGrid->GetGrid()->GetCellValue(countKey, block, 1).GetReal();
            const double rate = w.wellGrid->GetGrid()->GetCellValue(rateKey, block, 1).GetReal();
            // Counts are small whole numbers and must be equal. Rates may differ by 1e-9 of their
            // size, and the 1 + keeps that margin above zero for an empty block.
            differing += count != counts[at] || std::fabs(rate - rates[at]) > 1e-9 * (1 + std::fabs(rate)) ? 1 : 0;
        }
    }
    ABlockContourTotals::Install(nullptr);
    state.counters["edge_wells"] = kEdgeWells;
    state.counters["blocks_compared"] = double(compared);
    state.counters["blocks_differing"] = double(differing);
}
BENCHMARK(BM_GdalRasterizeWellTables)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer of the river table: gdal_rasterize burning the river parameter's value into every
// cell each river touches (-at), added up. It weighs by cells, not by the length inside them,
// so only its time is compared.
void BM_GdalRasterizeRiverTable(benchmark::State& state)
{
    Fixture& w = World();
    const std::string rivers = Scratch("grid_aggregates_rivers.geojson");
    {
        // The inner block closes the file before gdal_rasterize reads it, and the writing stays
        // out of the time.
        FILE* out = std::fopen(rivers.c_str(), "w");
        std::fprintf(out, "{\"type\":\"FeatureCollection\",\"features\":[\n");
        AGraphicContourFamily* family = w.rivers->GetFamily();
        for (int32_t i = 0; i < family->ContourCount(); ++i) {
            AContour* river = family->ContourAt(i);
            std::fprintf(out, "%s{\"type\":\"Feature\",\"properties\":{\"Value\":2},\"geometry\":{\"type\":"
                              "\"LineString\",\"coordinates\":[",
                         i == 0 ? "" : ",");
            for (int32_t k = 0; k < river->VertexCount(); ++k)
                std::fprintf(out, "%s[%.17g,%.17g]", k == 0 ? "" : ",", river->GetVertex(k).x, river->GetVertex(k).y);
            std::fprintf(out, "]}}\n");
        }
        std::fprintf(out, "]}\n");
        std::fclose(out);
    }
    std::vector<double> sums;
    for (auto _ : state)
        sums = Rasterize("-at -a Value", rivers, Scratch("grid_aggregates_rivers.tif"));
    if (sums.empty())
        state.SkipWithError("gdal_rasterize failed");
}
BENCHMARK(BM_GdalRasterizeRiverTable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
