// Reading resource texts of growing size: the time per line stays flat.
#include <benchmark/benchmark.h>

#include <string>

#include "ResLibrary.h"
#include "ResModule.h"
#include "ResParser.h"

namespace {

// A module of windows with a button each and colours between them; about
// the given number of lines.
std::string ResourceText(int64_t lines)
{
    std::string text = "module Bench\n";
    int64_t written = 2;
    for (int64_t i = 0; written < lines; ++i) {
        std::string n = std::to_string(i);
        text += "  # window " + n + "\n  color c" + n + " 100 200 300\n  window w" + n +
                "\n    box 0 0 300 200\n    label \"Window " + n +
                "\"\n    object TButton Ok*TButton\n      box 10 150 80 24\n      label \"OK\"\n    end\n  end\n";
        written += 10;
    }
    return text + "end\n";
}

void BM_ReadResourceText(benchmark::State& state)
{
    const std::string text = ResourceText(state.range(0));
    for (auto _ : state) {
        ResLibrary library("Bench");
        std::string error;
        if (!ResParser::Parse(text, "bench.dat", library, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(library.Module("Bench"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadResourceText)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
