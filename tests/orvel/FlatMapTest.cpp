/*
 * These tests fill FlatMap through Insert and read it back through Find, checking the stored
 * value, whether the key was new, and the count. The key sets range from consecutive numbers to
 * random ones and bring along keys that must not be found. Zero and null are stored like other
 * keys, and neighbouring addresses stand in for objects allocated in a row.
 */
#include "FlatMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

// None of the absent keys may occur in keys, or the final lookups of the test would fail.
struct KeySet {
    const char* name;
    std::vector<int32_t> keys;
    std::vector<int32_t> absent;
};

// Key sets that fall into few runs and that spread, each crossing many growths of the table.
std::vector<KeySet> NumberKeySets()
{
    KeySet dense{"dense", {}, {0, -1, 5001}};
    KeySet strided{"strided", {}, {4095, 4097}};
    // The keys run from -3 down to -15000 in steps of 3, so -1 and -2 lie before the first and
    // -15001 after the last.
    KeySet negative{"negative", {}, {-1, -2, -15001}};
    KeySet random{"random", {}, {}};
    for (int32_t i = 1; i <= 5000; ++i) {
        dense.keys.push_back(i);
        strided.keys.push_back(i * 4096);
        negative.keys.push_back(-i * 3);
    }
    std::mt19937 generator(7);
    for (int i = 0; i < 5000; ++i) {
        // The generator gives unsigned 32-bit numbers; those above the signed range become
        // negative keys, so both signs occur.
        random.keys.push_back(int32_t(generator()));
    }
    random.keys.push_back(std::numeric_limits<int32_t>::min());
    random.keys.push_back(std::numeric_limits<int32_t>::max());
    // Random keys can hit the candidates below, so each candidate is looked up here before it
    // counts as absent.
    std::set<int32_t> used(random.keys.begin(), random.keys.end());
    for (int32_t key = 1; random.absent.size() < 100; key += 7919) {
        if (used.count(key) == 0) {
            random.absent.push_back(key);
        }
    }
    return {dense, strided, negative, random};
}

TEST(FlatMapTest, EveryKeyAddedIsFoundWithItsValueAndNoOther)
{
    for (const KeySet& set : NumberKeySets()) {
        SCOPED_TRACE(set.name);
        FlatMap<int32_t, int64_t> map;
        std::set<int32_t> distinct;
        for (int32_t key : set.keys) {
            auto [value, added] = map.Insert(key, int64_t(key) * 2);
            // The set's insert reports whether the key is new, which gives the right answer for
            // repeated random keys too.
            EXPECT_EQ(added, distinct.insert(key).second);
            EXPECT_EQ(*value, int64_t(key) * 2);
        }
        // Counted against the distinct keys, since a repeated key must not raise the count.
        EXPECT_EQ(map.Count(), int32_t(distinct.size()));
        for (int32_t key : set.keys) {
            const int64_t* value = map.Find(key);
            ASSERT_NE(value, nullptr) << key;
            EXPECT_EQ(*value, int64_t(key) * 2);
        }
        for (int32_t key : set.absent) {
            EXPECT_EQ(map.Find(key), nullptr) << key;
        }
    }
}

TEST(FlatMapTest, AddingAKeyAgainKeepsTheFirstValueAndTheZeroKeyIsAKeyLikeAnyOther)
{
    FlatMap<int32_t, int32_t> map;
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_TRUE(map.Insert(5, 50).second);
    // The second insertion must return the value already there, 50, and drop the 51.
    auto again = map.Insert(5, 51);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(*again.first, 50);
    EXPECT_TRUE(map.Insert(0, 7).second);
    EXPECT_FALSE(map.Insert(0, 8).second);
    ASSERT_NE(map.Find(0), nullptr);
    EXPECT_EQ(*map.Find(0), 7);
    // Four insertions were made, but only the keys 5 and 0 are distinct.
    EXPECT_EQ(map.Count(), 2);
    *map.Find(5) = 52; // values change in place
    EXPECT_EQ(*map.Find(5), 52);
}

TEST(FlatMapTest, PointersOfObjectsMadeOneAfterAnotherAndNull)
{
    struct Object {
        void* first;
        void* second;
    };
    std::vector<Object> objects(20000);
    FlatMap<const Object*, int32_t> map;
    EXPECT_TRUE(map.Insert(nullptr, -1).second);
    // With two pointers per object the keys are evenly spaced, so their low address bits are
    // alike.
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_TRUE(map.Insert(&objects[i], int32_t(i)).second);
    }
    // The test in the condition comes before the decrement, so the unsigned index runs from 19999
    // to 0 and stops without wrapping.
    for (size_t i = objects.size(); i-- > 0;) {
        const int32_t* number = map.Find(&objects[i]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(*number, int32_t(i));
    }
    EXPECT_EQ(*map.Find(nullptr), -1);
    EXPECT_EQ(map.Find(objects.data() + objects.size()), nullptr);
    // The extra one is the null key.
    EXPECT_EQ(map.Count(), int32_t(objects.size()) + 1);
}

} // namespace
