// The mesh text export and import of a 1e6-element mesh with a node and an
// element parameter, against a plain fprintf loop writing the same bytes and
// a plain strtod loop over the same file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "AMeshTextExport.h"
#include "AMeshTextImport.h"
#include "ARealType.h"
#include "Driver.h"
#include "RLIB.h"
#include "SYS.h"
#include "WIN.h"

namespace {

// A target, not the exact count: GridLayer makes 999,698 elements from it.
constexpr int64_t kElements = 1000000;
// BM_Export writes this file and both import benchmarks read it, so it has to exist before they
// run.
const char* const kExportPath = "/tmp/tessorand-meshtext-bench.exp";
const char* const kBaselinePath = "/tmp/tessorand-meshtext-baseline.exp";

bool LoadResources()
{
    return RLIB_LoadLibFile("Tessorand", SYS_QueryProgramDir() + "/../bin/Tessornd.dat") == 1;
}

// About kElements triangles on a square grid of unit spacing, numbered from 1,
// with the node parameter "1.5" and the element parameter "2".
AMeshLayer* GridLayer()
{
    // The caller owns the layer and deletes it after its loop.
    auto* layer = A_NEW AMeshLayer();
    int32_t side = int32_t(std::sqrt(double(kElements) / 2)) + 1;
    std::vector<AGraphicNode*> nodes;
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c) {
            nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
            // The list's size after the push is the number, so the first node gets 1 and the last
            // 501,264, which is 708 squared.
            nodes.back()->SetNumber(int32_t(nodes.size()));
        }
    YBlock<AElement*> made;
    for (int32_t r = 0; r + 1 < side; ++r)
        for (int32_t c = 0; c + 1 < side; ++c) {
            int32_t a = r * side + c;
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
            made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
        }
    // Numbers follow the order in the block, and are set before the mesh takes the elements.
    for (int32_t i = 0; i < made.Count(); ++i)
        made.Item(i)->SetNumber(i + 1);
    layer->GetMesh().AddElements(made);
    // One loop adds both parameters: kind 64 with N for the nodes, kind 32 with E for the
    // elements. Each expression gets its text before the layer receives it.
    for (auto [kind, name, text] : {std::tuple{64, "N", "1.5"}, std::tuple{32, "E", "2"}}) {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        layer->AddParameter(kind, String(name), String(), ARealType::Instance(), expression);
    }
    return layer;
}

void BM_Export(benchmark::State& state)
{
    // Created before the resources are loaded. At the end the layer is deleted first, then the
    // library is shut down.
    Driver driver;
    if (!LoadResources()) {
        state.SkipWithError("no resources");
        return;
    }
    AMeshLayer* layer = GridLayer();
    for (auto _ : state) {
        // Opening the stream empties the file on each pass, and its destructor flushes and closes
        // it inside the timed part.
        std::ofstream out(kExportPath);
        if (!AMeshTextExport::Write(*layer, out, ATextExportOptions()))
            state.SkipWithError("the export failed");
    }
    delete layer;
    VGM_LibExit();
}

// The same bytes through fprintf.
void BM_ExportBaseline(benchmark::State& state)
{
    AMeshLayer* layer = GridLayer();
    AGraphicMesh& mesh = layer->GetMesh();
    for (auto _ : state) {
        FILE* out = std::fopen(kBaselinePath, "w");
        // For this grid the first line reads "999698 501264 1 1".
        std::fprintf(out, "%d %d 1 1\n", mesh.ElementCount(), mesh.NodeCount());
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            APoint p = mesh.NodeAt(i)->GetPosition();
            // The parameter value is a constant here, so the loop pays for formatting but not for
            // evaluating an expression. The width of 9 pads 1.5 to "    1.500".
            std::fprintf(out, "N %d %g %g %9.3lf\n", mesh.NodeAt(i)->GetNumber(), p.x, p.y, 1.5);
        }
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AElement* e = mesh.ElementAt(i);
            std::fprintf(out, "E %d %d %d %d %9.3lf\n", e->GetNumber(), e->GetNode(0)->GetNumber(),
                         e->GetNode(1)->GetNumber(), e->GetNode(2)->GetNumber(), 2.0);
        }
        // Closing inside the loop counts the last buffered bytes, as the stream's destructor does
        // in BM_Export.
        std::fclose(out);
    }
    delete layer;
}

void BM_Import(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new layer for each pass, so that elements do not pile up. Making it and opening the
        // file are not timed.
        auto* layer = A_NEW AMeshLayer();
        std::ifstream in(kExportPath);
        state.ResumeTiming();
        AMeshTextImport::Read(*layer, in, nullptr, false);
        state.PauseTiming();
        // A coarse check: a missing or cut off file would otherwise show up as a very fast import.
        // The limit is 500,000 of the 999,698 elements.
        if (layer->GetMesh().ElementCount() < kElements / 2)
            state.SkipWithError("the import read too little");
        delete layer;
        state.ResumeTiming();
    }
}

// Every number of the same file through strtod.
void BM_ImportBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(kExportPath);
        std::stringstream buffer;
        // Reading the whole file into memory is part of the timed work, as BM_Import reads from
        // its stream while the clock runs.
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const char* p = text.c_str();
        double sum = 0;
        while (*p != '\0') {
            // Skips the line letters and separators, so that strtod starts on a number. An
            // exponent's letter inside a number is consumed by strtod and does not get here.
            if (*p == 'N' || *p == 'E' || *p == ' ' || *p == '\n') {
                ++p;
                continue;
            }
            char* end = nullptr;
            sum += std::strtod(p, &end);
            // When strtod converts nothing it leaves end at p. Stepping one character then keeps
            // the loop moving towards the closing null.
            p = end == p ? p + 1 : end;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// Benchmarks run in the order they are registered, so the export comes before the imports that
// read its file.
BENCHMARK(BM_Export)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBaseline)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportBaseline)->Iterations(3)->Unit(benchmark::kMillisecond);
