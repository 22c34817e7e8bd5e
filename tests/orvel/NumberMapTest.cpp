/*
 * Checks a map from numbers to values in two ways: mixed input with repeats and extremes, compared
 * with a plain search, and a long unbroken run with one number far beyond it.
 */
#include "NumberMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Numbers in order, then numbers out of order that the run reaches later, zero, negatives
// and the extremes: each is found with the value it was first added with.
TEST(NumberMapTest, NumbersInAnyOrderKeepTheirFirstValue)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<int32_t> numbers = {1, 2, 3, 7, 4, 5, 6, 7, 9, 8, 0, -1, 3, 10, 11, kMin, kMax, 12};
    NumberMap<int64_t> map;
    std::vector<int32_t> added;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The value is the index of the attempt, so a lookup later shows which Insert stored it.
        auto [value, isNew] = map.Insert(numbers[i], int64_t(i));
        bool seen = false;
        for (int32_t number : added) {
            seen = seen || number == numbers[i];
        }
        EXPECT_EQ(isNew, !seen) << numbers[i];
        if (isNew) {
            added.push_back(numbers[i]);
        }
    }
    EXPECT_EQ(map.Count(), int32_t(added.size()));
    // Testing before decrementing lets the unsigned index reach 0 and stop there.
    for (size_t i = numbers.size(); i-- > 0;) {
        int64_t* value = map.Find(numbers[i]);
        ASSERT_NE(value, nullptr) << numbers[i];
        // The earliest index holding the same number; the second 7, at index 7, must still give 3.
        size_t first = 0;
        while (numbers[first] != numbers[i]) {
            ++first;
        }
        EXPECT_EQ(*value, int64_t(first)) << numbers[i];
    }
    EXPECT_EQ(map.Find(13), nullptr);
    EXPECT_EQ(map.Find(-2), nullptr);
}

TEST(NumberMapTest, ValuesChangeInPlaceInTheRunAndBeyondIt)
{
    NumberMap<int32_t> map;
    for (int32_t number = 1; number <= 100000; ++number) {
        ASSERT_TRUE(map.Insert(number, number).second);
    }
    // Leaves a wide gap after 100000, so this number cannot continue the run. The count becomes
    // 100001.
    map.Insert(1 << 30, 5);
    *map.Find(500) = -500;
    *map.Find(1 << 30) = 6;
    EXPECT_EQ(*map.Find(500), -500);
    EXPECT_EQ(*map.Find(99999), 99999);
    EXPECT_EQ(*map.Find(1 << 30), 6);
    EXPECT_EQ(map.Find(100001), nullptr);
    EXPECT_EQ(map.Count(), 100001);
}

} // namespace
