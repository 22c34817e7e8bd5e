/*
 * These tests drive FlatHashMap through Add, Find, Insert and Erase and hold its answers against a
 * standard container or a value computed from the key. Fixed key sets check that what was added is
 * found and what was not is absent, with zero and null as ordinary keys. A long random run then
 * mixes insertions and removals and compares each answer with std::unordered_map. The generators
 * have fixed seeds, so a failing step comes back on the next run.
 */
#include "FlatHashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// The keys to add, in order and possibly repeated, and some keys that are not among them.
struct KeySet {
    const char* name;
    std::vector<int32_t> keys;
    std::vector<int32_t> absent;
};

// Key sets that fall into few runs and that spread, each crossing many growths of the table.
std::vector<KeySet> NumberKeySets()
{
    // The absent keys lie just outside the range 1 to 5000.
    KeySet dense{"dense", {}, {0, -1, 5001}};
    // 4095 and 4097 are the neighbours of the first key, 4096, so a lookup that compared only part
    // of the key could fail here.
    KeySet strided{"strided", {}, {4095, 4097}};
    KeySet negative{"negative", {}, {-1, -2, -15001}};
    KeySet random{"random", {}, {}};
    for (int32_t i = 1; i <= 5000; ++i) {
        dense.keys.push_back(i);
        strided.keys.push_back(i * 4096);
        negative.keys.push_back(-i * 3);
    }
    std::mt19937 generator(7);
    for (int i = 0; i < 5000; ++i) {
        random.keys.push_back(int32_t(generator()));
    }
    // The two ends of the range go in by hand, since the generator is unlikely to draw them.
    random.keys.push_back(std::numeric_limits<int32_t>::min());
    random.keys.push_back(std::numeric_limits<int32_t>::max());
    std::set<int32_t> used(random.keys.begin(), random.keys.end());
    // At most 5002 candidates can be taken, so 100 free ones turn up within 5102 steps and key
    // stays near 40 million, far from overflow.
    for (int32_t key = 1; random.absent.size() < 100; key += 7919) {
        if (used.count(key) == 0) {
            random.absent.push_back(key);
        }
    }
    return {dense, strided, negative, random};
}

TEST(FlatHashMap, EveryKeyAddedIsFoundWithItsValueAndNoOther)
{
    for (const KeySet& set : NumberKeySets()) {
        SCOPED_TRACE(set.name);
        FlatHashMap<int32_t, int64_t> map;
        std::set<int32_t> distinct;
        for (int32_t key : set.keys) {
            // The value depends on the key alone, so a repeated random key expects the same value
            // whichever call stored it. Widening before doubling keeps the smallest int32_t from
            // overflowing.
            auto [value, added] = map.Add(key, int64_t(key) * 2);
            EXPECT_EQ(added, distinct.insert(key).second);
            EXPECT_EQ(*value, int64_t(key) * 2);
        }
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

TEST(FlatHashMap, AddingAKeyAgainKeepsTheFirstValueAndTheZeroKeyIsAKeyLikeAnyOther)
{
    FlatHashMap<int32_t, int32_t> map;
    // Lookups come first, while the map has no entries at all.
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_TRUE(map.Add(5, 50).second);
    auto again = map.Add(5, 51);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(*again.first, 50);
    // A table that took a zero key for an empty slot would fail on this key.
    EXPECT_TRUE(map.Add(0, 7).second);
    EXPECT_FALSE(map.Add(0, 8).second);
    ASSERT_NE(map.Find(0), nullptr);
    EXPECT_EQ(*map.Find(0), 7);
    EXPECT_EQ(map.Count(), 2);
    *map.Find(5) = 52; // values change in place
    EXPECT_EQ(*map.Find(5), 52);
}

TEST(FlatHashMap, PointersOfObjectsMadeOneAfterAnotherAndNull)
{
    struct Object {
        void* first;
        void* second;
    };
    // The vector is not resized afterwards, so the addresses used as keys stay valid and distinct.
    std::vector<Object> objects(20000);
    FlatHashMap<const Object*, int32_t> map;
    // The value -1 cannot be mistaken for an index stored below.
    EXPECT_TRUE(map.Add(nullptr, -1).second);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_TRUE(map.Add(&objects[i], int32_t(i)).second);
    }
    for (size_t i = objects.size(); i-- > 0;) {
        const int32_t* number = map.Find(&objects[i]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(*number, int32_t(i));
    }
    EXPECT_EQ(*map.Find(nullptr), -1);
    // The address one past the last element may be formed but was not added, though it follows
    // directly on a key.
    EXPECT_EQ(map.Find(objects.data() + objects.size()), nullptr);
    EXPECT_EQ(map.Count(), int32_t(objects.size()) + 1);
}

// Keys packed as tightly as objects in an array, and spread ones: random
// insertions, lookups and removals agree with the standard map.
TEST(FlatHashMap, MatchesStdUnorderedMapInRandomRuns)
{
    // The buffers only lend their addresses: 4000 keys 16 bytes apart and 500 keys 4096 bytes
    // apart.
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
            // This check has to come before expected[key], which creates the entry and would make
            // count return 1.
            ASSERT_EQ(added, !expected.count(key)) << step;
            // A new key gets 0 from expected[key], so this also requires Insert to hand out a
            // zeroed value.
            ASSERT_EQ(*value, expected[key]) << step;
            *value = ++expected[key];
        }
        ASSERT_EQ(map.Count(), static_cast<int32_t>(expected.size()));
    }
    for (const void* key : keys) {
        const int* value = map.Find(key);
        ASSERT_EQ(value != nullptr, expected.count(key) == 1);
        if (value) {
            // Reached only for keys that are present, so expected[key] adds nothing here.
            EXPECT_EQ(*value, expected[key]);
        }
    }
}

} // namespace
