// Loading resource files of up to a million lines, with the fit of the time
// to the number of lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "RLIB.h"

namespace {

// A module of windows with a button each and colours between them, in short
// lines so that a million of them stay below the file size limit.
std::string ResourceText(int64_t lines)
{
    std::string text = "module Bench\n";
    int64_t written = 2;
    for (int64_t i = 0; written < lines; ++i) {
        std::string n = std::to_string(i);
        text += "  # w" + n + "\n  color c" + n + " 1 2 3\n  window w" + n +
                "\n    box 0 0 9 9\n    label \"W\"\n    object TButton Ok\n      box 1 1 8 8\n    end\n  end\n\n";
        written += 10;
    }
    return text + "end\n";
}

void BM_LoadResourceFile(benchmark::State& state)
{
    char name[] = "/tmp/tessorand-bench-res-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    const std::string text = ResourceText(state.range(0));
    std::ofstream(name, std::ios::binary) << text;
    for (auto _ : state) {
        if (RLIB_LoadLibFile("Bench", name) != 1) {
            state.SkipWithError(RLIB_GetLastError().c_str());
            break;
        }
        state.PauseTiming();
        RLIB_UnloadLib("Bench");
        state.ResumeTiming();
    }
    std::remove(name);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadResourceFile)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
