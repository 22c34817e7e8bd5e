/*
 * Checks how a row and column pair is packed into one 32-bit number in two orders, as an id with
 * the row on top and as a key with the column on top, and read back from both. It also pins down
 * how Min, Max and Abs treat equal, NaN and extreme values.
 */
#include "ABlockIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "MinMax.h"

TEST(ABlockIndex, IdAndKeyForms)
{
    struct Case {
        int32_t row;
        int32_t column;
        int32_t id;
        int32_t key;
    };
    // For row -1 and column 1 the id is -65536 + 1 = -65535 and the key is 65536 - 1 = 65535: a
    // negative row borrows from the column's half.
    const Case cases[] = {
        {2, 1, 2 * 65536 + 1, 1 * 65536 + 2},
        {1, 1, 65537, 65537},
        {300, 7, 300 * 65536 + 7, 7 * 65536 + 300},
        {32767, 32767, 32767 * 65536 + 32767, 32767 * 65536 + 32767},
        {-1, 1, -65536 + 1, 65535},
    };
    for (const Case& c : cases) {
        ABlockIndex index(c.row, c.column);
        EXPECT_EQ(index.row, c.row);
        EXPECT_EQ(index.column, c.column);
        EXPECT_EQ(index.ToId(), c.id) << c.row << "," << c.column;
        EXPECT_EQ(index.ToKey(), c.key) << c.row << "," << c.column;
        ABlockIndex fromId = ABlockIndex::FromId(c.id);
        EXPECT_EQ(fromId.row, c.row);
        EXPECT_EQ(fromId.column, c.column);
    }

    ABlockIndex back(ABlockIndex(2, 1).ToKey());
    EXPECT_EQ(back.row, 2);
    EXPECT_EQ(back.column, 1);
    // The key is its own inverse only for rows that are not negative.
    ABlockIndex negative(65535);
    // The low half 0xffff reads as row -1, and nothing is left above it, so the column 1 that went
    // into this key comes back as 0.
    EXPECT_EQ(negative.column, 0);
    EXPECT_EQ(negative.row, -1);
    // Arguments take their low 16 bits.
    ABlockIndex cut(65536 + 3, 131072 + 4);
    EXPECT_EQ(cut.row, 3);
    EXPECT_EQ(cut.column, 4);
    // column * 65536 + row wraps for the most negative halves instead of overflowing.
    EXPECT_EQ(ABlockIndex(-32768, -32768).ToKey(), 0x7fff8000);
}

TEST(MinMax, FirstArgumentWhenEqual)
{
    EXPECT_FALSE(std::signbit(Min(+0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Min(-0.0, +0.0)));
    EXPECT_EQ(Min(2.5, 1.5), 1.5);
    // Comparisons with NaN are false, so the first argument is returned, whichever of the two is
    // the NaN.
    EXPECT_TRUE(std::isnan(Min(NAN, 1.0)));
    EXPECT_EQ(Min(1.0, NAN), 1.0);
    EXPECT_EQ(Min(int16_t{-3}, int16_t{4}), -3);
    EXPECT_EQ(Max(int16_t{-3}, int16_t{4}), 4);
    EXPECT_EQ(Min(int32_t{7}, int32_t{-70000}), -70000);
    EXPECT_EQ(Max(int32_t{7}, int32_t{-70000}), 7);
    EXPECT_EQ(Abs(-5), 5);
    EXPECT_EQ(Abs(5), 5);
    // The most negative value has no positive counterpart in 32 bits and comes back unchanged.
    EXPECT_EQ(Abs(INT32_MIN), INT32_MIN);
}
