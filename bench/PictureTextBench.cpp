// The picture layer's plain text form on a background map: the import of
// 10,000 and 100,000 polygons of 10 points, and the Copy of them all. No
// program reads this form, so the yardstick is our own smaller run: the
// larger one stays within 11 times its time (compare the per-polygon
// counters, which stay level when the cost is linear).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "APictLayer.h"
#include "APictPolygon.h"
#include "AScaleManager.h"
#include "FormatRealRoundTrip.h"

namespace {

constexpr int kPoints = 10;

std::string MapText(int polygons)
{
    std::mt19937 random(46);
    std::uniform_real_distribution<double> at(0, 10000), step(-6, 6);
    std::string text;
    for (int i = 0; i < polygons; ++i) {
        text += std::to_string(kPoints) + " contour " + std::to_string(i) + "\n";
        double x = 512000 + at(random), y = 5712000 + at(random);
        for (int n = 0; n < kPoints; ++n) {
            text += FormatRealRoundTrip(x).CStr();
            text += ' ';
            text += FormatRealRoundTrip(y).CStr();
            text += '\n';
            x += step(random);
            y += step(random);
        }
        text += '\n';
    }
    return text;
}

struct Layer {
    Layer()
    {
        scale.SetScaleAndUnits(2, 1, 2, 6, 1.0, 72.0);
        scale.SetDrawingRect(ARect(512000, 5712000, 522000, 5722000));
        layer.reset(A_NEW APictLayer(nullptr, nullptr, String("Maps"), nullptr));
        layer->SetScaleManager(&scale);
    }
    AScaleManager scale;
    std::unique_ptr<APictLayer> layer;
};

// Each iteration frees the map the one before made. Kept by the allocator in
// place of given back to the system, its memory comes back warm for both
// sizes alike, so that the runs compare the importer's own work.
const bool gKeepFreedMemory = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

const std::string& Text(int polygons)
{
    static std::string small = MapText(10000), large = MapText(100000);
    return polygons == 10000 ? small : large;
}

void BM_ImportPlain(benchmark::State& state)
{
    const int polygons = int(state.range(0));
    const std::string& text = Text(polygons);
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Layer>();
        std::istringstream in(text);
        ARect bounds;
        state.ResumeTiming();
        map->layer->ImportObjects(in, 0, &bounds, 0, 0, 0);
        state.PauseTiming();
        if (map->layer->GetContainer()->GetChildCount() != polygons)
            state.SkipWithError("not every polygon was read");
        map.reset();
        state.ResumeTiming();
    }
    state.counters["per_polygon_ns"] = benchmark::Counter(
        double(polygons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CopyAll(benchmark::State& state)
{
    const int polygons = int(state.range(0));
    Layer map;
    std::istringstream in(Text(polygons));
    ARect bounds;
    map.layer->ImportObjects(in, 0, &bounds, 0, 0, 0);
    size_t length = 0;
    for (auto _ : state) {
        const String copied = map.layer->MakeClipboardText();
        length = size_t(copied.Length());
        benchmark::DoNotOptimize(copied.Data());
    }
    if (length != Text(polygons).size())
        state.SkipWithError("the copy differs in length from the text read");
    state.counters["per_polygon_ns"] = benchmark::Counter(
        double(polygons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ImportPlain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
