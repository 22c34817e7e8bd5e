// Contour text of 10,000 contours (50,000 vertices): the export of an
// information layer and the import of that text into an empty one. No
// other tool reads this format, so the targets are absolute: import under
// 1 s, export under 0.5 s.

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>

#include "AContourLayer.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"

namespace {

// 100 by 100 squares of four sides (five stored vertices), apart from each other.
std::string ModelText()
{
    AContourLayer layer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) {
            const double cx = 512345.678 + 10 * x, cy = 5712345.12 + 10 * y;
            APointList points;
            for (APoint p :
                 {APoint(cx, cy), APoint(cx + 5, cy), APoint(cx + 5, cy + 5), APoint(cx, cy + 5), APoint(cx, cy)})
                points.Append(p);
            layer.AddContour(layer.CreateContour(points));
        }
    std::ostringstream out;
    layer.ExportObjects(out, 0, 0, 0);
    return out.str();
}

void BM_ExportTenThousandContours(benchmark::State& state)
{
    AContourLayer layer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
    std::istringstream in(ModelText());
    ARect extent;
    AObject* record = layer.ImportObjects(in, 0, &extent, 0, 0, 0);
    for (auto _ : state) {
        std::ostringstream out;
        layer.ExportObjects(out, 0, 0, 0);
        benchmark::DoNotOptimize(out.str().size());
    }
    delete record;
}
BENCHMARK(BM_ExportTenThousandContours)->Unit(benchmark::kMillisecond);

void BM_ImportTenThousandContours(benchmark::State& state)
{
    const std::string text = ModelText();
    for (auto _ : state) {
        AContourLayer layer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
        std::istringstream in(text);
        ARect extent;
        AObject* record = layer.ImportObjects(in, 0, &extent, 0, 0, 0);
        if (layer.GetFamily()->ContourCount() != 10000)
            state.SkipWithError("contours were refused");
        state.PauseTiming();
        layer.UndoImport(record);
        delete record;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportTenThousandContours)->Unit(benchmark::kMillisecond);

} // namespace
