// What the driver replaces: the clock, the free-space answer and failures of
// file operations.
#include "Driver.h"
#include "FILE.h"
#include "FMGR.h"
#include "FNAME.h"
#include "SYS.h"
#include "TIME.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

TEST(Driver, TheClockStandsStillUntilTheTestMovesIt)
{
    Driver driver;
    driver.SetClock(1000);
    TIME_Val start, later, interval;
    TIME_QueryCurVal(&start);
    TIME_MillisecsToVal(500, &interval);
    TIME_ValAdd(&start, &interval);
    // The bound is 1000 + 500 = 1500. Advancing by 499 gives 1499, one short of it, and the 2 ms
    // further down give 1501, one past it.
    driver.AdvanceClock(499);
    TIME_QueryCurVal(&later);
    EXPECT_EQ(TIME_ValCmp(&later, &start), -1);
    driver.AdvanceClock(2);
    TIME_QueryCurVal(&later);
    EXPECT_EQ(TIME_ValCmp(&later, &start), 1);
    EXPECT_EQ(TIME_GetCurMillisecs(), 1501u);

    // A loop that waits 200 ms for the clock ends when every reading moves it on.
    driver.SetClockStep(10);
    uint32_t start200 = TIME_GetCurMillisecs();
    int readings = 0;
    while (TIME_GetCurMillisecs() < start200 + 200)
        ++readings;
    // The reading stored in start200 moves the clock as well. The loop then sees start200 + 10 up
    // to start200 + 190, which makes 19 readings below the bound, and the twentieth, start200 +
    // 200, ends it.
    EXPECT_EQ(readings, 19);
}

TEST(Driver, TheFreeSpaceAnswerIsReplacedAndRestored)
{
    uint64_t real = 0;
    ASSERT_TRUE(SYS_QueryDiskFree("/tmp", &real));
    {
        Driver driver;
        uint64_t free = 0;
        driver.SetDiskFree(12345);
        EXPECT_TRUE(SYS_QueryDiskFree("/tmp/model.tsb", &free));
        EXPECT_EQ(free, 12345u);
        driver.FailDiskFree();
        EXPECT_FALSE(SYS_QueryDiskFree("/tmp/model.tsb", &free));
        driver.RestoreDiskFree();
        EXPECT_TRUE(SYS_QueryDiskFree("/tmp", &free));
        // This answer of 1 byte is still set when the block ends, so the query below can exceed 1
        // only if the driver's destructor brought the real one back.
        driver.SetDiskFree(1);
    }
    uint64_t after = 0;
    ASSERT_TRUE(SYS_QueryDiskFree("/tmp", &after)); // the driver's end restores the query
    EXPECT_GT(after, 1u);
}

TEST(Driver, InjectedOpenWriteAndRenameFailuresHitTheNextOperationOnly)
{
    Driver driver;
    std::string target = "/tmp/tessorand-driver.tsb";
    std::string temp = target;
    // Replaces temp with the name of a new file. It comes before the injections, because a failure
    // set earlier could be used up by this call.
    ASSERT_TRUE(FNAME_MakeTmpFileName("Orvel", temp));
    FILE_Obj file = FILE_New();
    FILE_SetSpecName(file, temp);

    driver.FailNextOpen(EACCES);
    EXPECT_FALSE(FILE_TryOpen(file, FILE_MODE_WRITE, 0));
    EXPECT_EQ(FILE_GetError(file), FILE_ERR_ACCESS);
    ASSERT_TRUE(FILE_TryOpen(file, FILE_MODE_WRITE, 0));

    driver.FailNextWrite(ENOSPC);
    EXPECT_EQ(FILE_WriteNBytes(file, "data", 4), 0);
    // The close fails as well, since the handle keeps the error of the refused write.
    EXPECT_FALSE(FILE_Close(file));
    EXPECT_EQ(FILE_GetError(file), FILE_ERR_NO_SPACE);

    driver.FailNextRename(EXDEV);
    // EXDEV comes back as the general system error. The source must survive the failed call, as
    // the second rename still needs it.
    EXPECT_EQ(FMGR_Rename(temp, target), FILE_ERR_SYSTEM);
    EXPECT_TRUE(FMGR_Exists(temp));
    EXPECT_EQ(FMGR_Rename(temp, target), FILE_ERR_NONE);
    EXPECT_TRUE(FMGR_DeleteFile(target));
    FILE_Dispose(file);
}

} // namespace
