#include "RunReserve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// Past the runs mapped by the taker, the worker's runs come in: every run is aligned,
// apart from every other, zeroed and writable, whoever mapped it.
TEST(RunReserve, RunsBeforeAndAfterTheWorkerStartsAreAlignedDistinctAndZeroed)
{
    constexpr std::size_t kRun = RunReserve::kRunBytes;
    RunReserve* reserve = new RunReserve; // its worker outlives the test: never destroyed
    std::vector<char*> runs;
    for (int i = 0; i < 40; ++i) {
        char* run = reserve->Take();
        ASSERT_NE(run, nullptr) << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(run) % kRun, 0u) << i;
        EXPECT_EQ(run[0], 0) << i;
        EXPECT_EQ(run[kRun / 2], 0) << i;
        EXPECT_EQ(run[kRun - 1], 0) << i;
        run[0] = run[kRun - 1] = char(i + 1);
        runs.push_back(run);
    }
    std::sort(runs.begin(), runs.end());
    for (std::size_t i = 1; i < runs.size(); ++i)
        EXPECT_GE(runs[i] - runs[i - 1], std::ptrdiff_t(kRun));
    for (char* run : runs)
        EXPECT_EQ(run[0], run[kRun - 1]);
}
