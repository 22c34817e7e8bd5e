// Argument store, time values, memory blocks and string copies.
#include "ARGS.h"
#include "Driver.h"
#include "PTR.h"
#include "STR.h"
#include "SYS.h"
#include "TIME.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

TEST(Args, KeepsCopiesOfTheWordsAndAnswersNullOutsideTheRange)
{
    char program[] = "/opt/tessorand/Tessorand";
    char first[] = "a.tsb";
    char second[] = "b c.tsb";
    char* vector[] = {program, first, second, nullptr};
    ARGS_Init(3, vector);
    first[0] = 'X'; // the store holds its own copies
    EXPECT_EQ(ARGS_GetNum(), 3);
    EXPECT_STREQ(ARGS_GetNth(0), "/opt/tessorand/Tessorand");
    EXPECT_STREQ(ARGS_GetNth(1), "a.tsb");
    EXPECT_STREQ(ARGS_GetNth(2), "b c.tsb");
    EXPECT_EQ(ARGS_GetNth(3), nullptr);
    EXPECT_EQ(ARGS_GetNth(-1), nullptr);

    char* shortVector[] = {program, nullptr};
    ARGS_Init(5, shortVector); // a null word ends the vector
    EXPECT_EQ(ARGS_GetNum(), 1);
}

TEST(Time, ValuesAddAndCompareOnAReplacedClock)
{
    // The driver lives in a pointer so that it can be destroyed in mid-test, which puts the system
    // clock back.
    auto driver = std::make_unique<Driver>();
    driver->SetClock(10'000);
    TIME_Val start, interval, due;
    TIME_QueryCurVal(&start);
    TIME_MillisecsToVal(500, &interval);
    due = start;
    TIME_ValAdd(&due, &interval);
    EXPECT_EQ(due.millis, 10'500);

    TIME_Val current;
    struct Case {
        int64_t at;
        int32_t expected;
    } cases[] = {{10'499, -1}, {10'500, 0}, {10'501, 1}};
    // The three times lie one millisecond before, at and after the due value, so both the sign and
    // the exact boundary of the comparison are checked.
    for (const Case& c : cases) {
        driver->SetClock(c.at);
        TIME_QueryCurVal(&current);
        EXPECT_EQ(TIME_ValCmp(&current, &due), c.expected) << c.at;
    }
    EXPECT_EQ(TIME_GetCurMillisecs(), 10'501u);
    driver.reset(); // the system clock again
    uint32_t a = TIME_GetCurMillisecs();
    EXPECT_GE(TIME_GetCurMillisecs(), a); // the system clock does not run backwards
}

TEST(Ptr, BlocksAreZeroedResizedInPlaceOfTheirContentsAndCounted)
{
    int32_t blocks0, bytes0, peak0, allocations0;
    // Blocks may already be alive in the process, so the counters are read first and later checked
    // as differences.
    PTR_QueryStats(&blocks0, &bytes0, &peak0, &allocations0);

    void* block = PTR_New(16);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(block)[i], 0);
    std::memcpy(block, "0123456789abcdef", 16);
    ASSERT_EQ(PTR_SetSize(&block, 4096), 0);
    EXPECT_EQ(std::memcmp(block, "0123456789abcdef", 16), 0);
    // The block grew from 16 to 4096 bytes. Its last byte lies in the added part, which must be
    // zeroed just like a new block.
    EXPECT_EQ(static_cast<unsigned char*>(block)[4095], 0);
    EXPECT_EQ(PTR_GetSize(block), 4096u);

    int32_t blocks, bytes, peak, allocations;
    PTR_QueryStats(&blocks, &bytes, &peak, &allocations);
    EXPECT_EQ(blocks, blocks0 + 1);
    EXPECT_EQ(bytes, bytes0 + 4096);
    // One PTR_New and one resize add a single allocation, so growing a block does not count as
    // another.
    EXPECT_EQ(allocations, allocations0 + 1);

    void* before = block;
    EXPECT_EQ(PTR_SetSize(&block, static_cast<size_t>(-1)), -1); // refused: the block stays
    EXPECT_EQ(block, before);
    EXPECT_EQ(PTR_New(static_cast<size_t>(-1)), nullptr);

    PTR_Dispose(block);
    PTR_Dispose(nullptr);
    PTR_QueryStats(&blocks, &bytes, &peak, &allocations);
    EXPECT_EQ(blocks, blocks0);
    EXPECT_EQ(bytes, bytes0);
    // The peak is a high-water mark: it still includes the 4096 bytes after they were given back.
    EXPECT_GE(peak, bytes0 + 4096);

    void* huge = PTR_HugeNew(1 << 20);
    ASSERT_NE(huge, nullptr);
    PTR_HugeDispose(huge);
}

TEST(Str, CopyCutsToTheBufferAndAlwaysTerminates)
{
    // The buffer starts without a terminator, so a zero byte found later was written by the copy.
    // Six bytes hold five characters and the terminator, which is why "abcdefgh" becomes "abcde".
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_STREQ(STR_Cpy(buffer, "abc", sizeof buffer), "abc");
    EXPECT_STREQ(STR_Cpy(buffer, "abcdefgh", sizeof buffer), "abcde");
    EXPECT_STREQ(STR_Cpy(buffer, nullptr, sizeof buffer), "");
    buffer[0] = 'q';
    // With a size of zero not even the terminator may be written, so the 'q' has to survive.
    STR_Cpy(buffer, "abc", 0);
    EXPECT_EQ(buffer[0], 'q');
}

TEST(Sys, ProgramPathIsThisExecutableAndFreeSpaceCanBeReplaced)
{
    std::string path = SYS_QueryProgramPath();
    ASSERT_FALSE(path.empty());
    // The comparison is by file identity, not by spelling, because /proc/self/exe is a link to the
    // executable.
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
    EXPECT_EQ(SYS_QueryProgramDir(), std::filesystem::path(path).parent_path().string());

    uint64_t free = 0;
    // A file that does not exist yet is measured on its nearest existing directory.
    EXPECT_TRUE(SYS_QueryDiskFree(std::filesystem::temp_directory_path().string() + "/no/such/file.tsb", &free));
    EXPECT_GT(free, 0u);

    Driver driver;
    driver.SetDiskFree(5'000'000'000ull); // beyond 32 bits
    EXPECT_TRUE(SYS_QueryDiskFree("/anything", &free));
    EXPECT_EQ(free, 5'000'000'000ull);
    // The replaced query receives the path as the caller gave it, with no search for an existing
    // directory.
    EXPECT_EQ(driver.DiskFreeAsked(), "/anything");
    // From here on the query reports failure through its return value.
    driver.FailDiskFree();
    EXPECT_FALSE(SYS_QueryDiskFree("/anything", &free));
}

} // namespace
