/*
 * Checks the numbering of addresses on three layouts: close together, equal in their low bits, and
 * random. Each address is looked up and added, and once all are in, each is looked up and added
 * again.
 */
#include "ObjectNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The addresses are made up and must not be dereferenced; they serve only as keys.
const void* Address(uint64_t value)
{
    return reinterpret_cast<const void*>(uintptr_t(value));
}

// Objects take numbers from 1 in the order they are first added, keep them through every
// growth of the tables, and objects never added have none.
TEST(ObjectNumbersTest, ObjectsAreNumberedInTheOrderFirstAdded)
{
    struct Case {
        const char* name;
        std::vector<uint64_t> addresses;
    };
    std::vector<Case> cases;
    Case neighbours{"neighbours in memory", {}};
    for (uint64_t i = 0; i < 300000; ++i) {
        neighbours.addresses.push_back(0x7f0000000000ull + 24 * i);
    }
    cases.push_back(neighbours);
    // The same low 35 address bits: the index tells them apart only through the array.
    Case alike{"alike in the index's address bits", {}};
    for (uint64_t i = 1; i <= 2000; ++i) {
        alike.addresses.push_back((i << 35) | 0x1238);
    }
    cases.push_back(alike);
    Case scattered{"scattered", {}};
    std::mt19937_64 random(57);
    for (int i = 0; i < 100000; ++i) {
        // The mask leaves multiples of 8 below 2 to the power 47. Setting bit 3 rules out null and
        // also 0x10, which is looked up below as an address never added.
        scattered.addresses.push_back((random() & 0x7ffffffffff8ull) | 8);
    }
    cases.push_back(scattered);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectNumbers numbers;
        std::vector<int32_t> given;
        for (uint64_t address : c.addresses) {
            const int32_t before = numbers.Find(Address(address));
            bool added = false;
            const int32_t number = numbers.Add(Address(address), added);
            // A draw may repeat an address, so before decides what to expect: a new address gets
            // the new count as its number, a known one keeps its own.
            ASSERT_EQ(added, before == 0);
            ASSERT_EQ(number, added ? numbers.Count() : before);
            given.push_back(number);
        }
        for (size_t i = 0; i < c.addresses.size(); ++i) {
            // Set to the opposite of the expected answer, so the check fails if Add leaves it
            // unwritten.
            bool added = true;
            ASSERT_EQ(numbers.Find(Address(c.addresses[i])), given[i]);
            ASSERT_EQ(numbers.Add(Address(c.addresses[i]), added), given[i]);
            ASSERT_FALSE(added);
        }
        EXPECT_EQ(numbers.Find(Address(0x10)), 0);
        EXPECT_EQ(numbers.Find(nullptr), 0);
    }
    ObjectNumbers empty;
    EXPECT_EQ(empty.Find(Address(0x7f0000000000ull)), 0);
    EXPECT_EQ(empty.Count(), 0);
    // Gives no result to check; the call only has to work while the tables are empty.
    empty.Prefetch(Address(0x7f0000000000ull));
}

} // namespace
