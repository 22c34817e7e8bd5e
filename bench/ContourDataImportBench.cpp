// The data import of 100,000 node records (a value each) from a file into an
// information layer, as one-point contours at the nodes of a mesh of 100,489
// nodes: the reading, the node lookups, the family's acceptance of every
// point, the additions and the selection, with the progress dialog of the
// headless back end. No other tool reads this format, so the target is
// absolute: under 5 s. Also the discarding of such an import once undone,
// which deletes its contours and their override values.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AContourBuilder.h"
#include "AContourLayer.h"
#include "AGraphicContourFamily.h"
#include "ALayerManager.h"
#include "AMeshLayer.h"
#include "Driver.h"
#include "EditingTools.h"
#include "RLIB.h"

namespace {

constexpr int32_t kSide = 317;
constexpr int32_t kRecords = 100000;
const char* const kDataFile = "/tmp/tessorand-data-import-bench.txt";

struct DataImportWorld {
    Driver driver;
    bool loaded = RLIB_LoadLibFile("Tessorand", TESSORAND_RESOURCE_FILE) == 1;
    ALayerManager layers;
    AContourLayer* density = nullptr;
    int64_t size = 0;

    DataImportWorld()
    {
        RegisterEditingTools();
        AContourLayer::RegisterKinds();
        static const ALayerManager::LayerSpec kLayers[] = {
            {"Mesh", "Mesh"}, {"Density", "Information"}, {nullptr, nullptr}};
        layers.Initialize(kLayers);
        density = dynamic_cast<AContourLayer*>(layers.GetLayerByName(String("Density")));
        MakeMesh(dynamic_cast<AMeshLayer*>(layers.GetLayerByName(String("Mesh"))));
        // Every node but the last few, in a shuffled order of rows.
        std::ofstream out(kDataFile, std::ios::binary);
        out << "# node values\n";
        int32_t written = 0;
        for (int32_t r = 0; r < kSide && written < kRecords; ++r) {
            const int32_t row = (r * 101) % kSide;
            for (int32_t c = 0; c < kSide && written < kRecords; ++c, ++written)
                out << row * kSide + c + 1 << '\t' << 0.5 * c << '\n';
        }
        size = int64_t(out.tellp());
    }
    static void MakeMesh(AMeshLayer* mesh)
    {
        std::string text = std::to_string(2 * (kSide - 1) * (kSide - 1)) + " " + std::to_string(kSide * kSide) + "\n";
        for (int32_t r = 0; r < kSide; ++r)
            for (int32_t c = 0; c < kSide; ++c)
                text +=
                    "N " + std::to_string(r * kSide + c + 1) + " " + std::to_string(c) + " " + std::to_string(r) + "\n";
        int32_t element = 0;
        for (int32_t r = 0; r + 1 < kSide; ++r)
            for (int32_t c = 0; c + 1 < kSide; ++c) {
                const int32_t a = r * kSide + c + 1;
                text += "E " + std::to_string(++element) + " " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
                        std::to_string(a + kSide + 1) + "\n";
                text += "E " + std::to_string(++element) + " " + std::to_string(a) + " " +
                        std::to_string(a + kSide + 1) + " " + std::to_string(a + kSide) + "\n";
            }
        std::istringstream in(text);
        ARect bounds;
        mesh->ImportObjects(in, 0, &bounds, 0, 0, 0);
    }
};

DataImportWorld& World()
{
    static DataImportWorld* world = new DataImportWorld;
    return *world;
}

void BM_ImportNodeRecords(benchmark::State& state)
{
    DataImportWorld& world = World();
    if (!world.loaded) {
        state.SkipWithError("no resource file");
        return;
    }
    for (auto _ : state) {
        std::ifstream in(kDataFile, std::ios::binary);
        AContourBuilder* record = world.density->ImportData(in, 0, String("Mesh"), String("Nodes"), world.size);
        state.PauseTiming();
        if (record == nullptr || world.density->GetFamily()->ContourCount() != kRecords)
            state.SkipWithError("records were dropped");
        if (record != nullptr) {
            world.density->UndoImport(record);
            A_DELETE(record);
        }
        state.ResumeTiming();
    }
    state.SetLabel("100,000 node records");
}
BENCHMARK(BM_ImportNodeRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DiscardUndoneImport(benchmark::State& state)
{
    DataImportWorld& world = World();
    if (!world.loaded) {
        state.SkipWithError("no resource file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::ifstream in(kDataFile, std::ios::binary);
        AContourBuilder* record = world.density->ImportData(in, 0, String("Mesh"), String("Nodes"), world.size);
        if (record == nullptr) {
            state.SkipWithError("nothing was imported");
            break;
        }
        world.density->UndoImport(record);
        state.ResumeTiming();
        A_DELETE(record);
    }
}
BENCHMARK(BM_DiscardUndoneImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
