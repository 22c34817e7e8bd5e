#include "FlatHashMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

// Keys packed as tightly as objects in an array, and spread ones: random
// insertions, lookups and removals agree with the standard map.
TEST(FlatHashMap, MatchesStdUnorderedMapInRandomRuns)
{
    std::vector<char> dense(16 * 4000);
    std::vector<char> sparse(4096 * 500);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < dense.size(); i += 16)
        keys.push_back(&dense[i]);
    for (std::size_t i = 0; i < sparse.size(); i += 4096)
        keys.push_back(&sparse[i]);
    FlatHashMap<const void*, int> map;
    std::unordered_map<const void*, int> expected;
    std::mt19937 random(5);
    for (int step = 0; step < 200000; ++step) {
        const void* key = keys[random() % keys.size()];
        if (random() % 3 == 0) {
            ASSERT_EQ(map.Erase(key), expected.erase(key) == 1) << step;
        } else {
            bool added = false;
            int* value = map.Insert(key, &added);
            ASSERT_EQ(added, !expected.count(key)) << step;
            ASSERT_EQ(*value, expected[key]) << step;
            *value = ++expected[key];
        }
        ASSERT_EQ(map.Count(), static_cast<int32_t>(expected.size()));
    }
    for (const void* key : keys) {
        const int* value = map.Find(key);
        ASSERT_EQ(value != nullptr, expected.count(key) == 1);
        if (value) {
            EXPECT_EQ(*value, expected[key]);
        }
    }
}
