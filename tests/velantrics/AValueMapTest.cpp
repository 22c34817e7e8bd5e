/*
 * Exercises a map from pointer-sized integer keys to values: storing, copying, shifting of keys
 * and release of values that leave. Keys are used both as plain indices and as column and row
 * packed into one number, and the shifting tests compare the complete contents afterwards. A
 * counting value type shows when the map gives a value up.
 */
#include <gtest/gtest.h>

#include <map>

#include "AValueMap.h"
#include "ARealType.h"

namespace {

// Packs the column above the low 16 bits, so Block(2, 3) is 131075 and the row must stay below
// 65536. The cast comes first to keep the product out of 32-bit arithmetic.
intptr_t Block(int32_t column, int32_t row)
{
    return intptr_t(column) * 65536 + row;
}

// Next has to be called before the first Key or Value and returns null at the end. Collecting into
// a std::map makes comparisons independent of the iteration order.
std::map<intptr_t, double> Contents(AValueMap& map)
{
    std::map<intptr_t, double> contents;
    AValueMap::Iterator it = map.GetIterator();
    while (it.Next() != nullptr)
        contents[it.Key()] = it.Value().GetReal();
    return contents;
}

} // namespace

TEST(AValueMapTest, StoreAndLookUp)
{
    AValueMap map(ARealType::Instance());
    EXPECT_TRUE(map.IsEmpty());
    // An absent key answers a valid zero, so only HasValue can tell it from a stored 0.
    GeneralValue missing = map.GetValue(5);
    EXPECT_EQ(missing.GetReal(), 0.0);
    EXPECT_TRUE(missing.IsValid());
    EXPECT_FALSE(map.HasValue(5));

    map.SetValue(5, GeneralValue(1.5));
    map.SetValue(5, GeneralValue(2.5));
    // Wider than 32 bits; the lookup of its low half below must fail, which shows that keys are
    // not shortened.
    intptr_t address = intptr_t(0x7fff12345678);
    map.SetValue(address, GeneralValue::NotAvailable());
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetValue(5).GetReal(), 2.5);
    EXPECT_EQ(map.GetValue(address).GetStatus(), 2);
    EXPECT_FALSE(map.HasValue(intptr_t(int32_t(address))));
    map.RemoveValue(5);
    map.RemoveValue(6);
    EXPECT_EQ(map.Count(), 1);

    AValueMap copy(map);
    AValueMap assigned;
    assigned = map;
    // Cleared after both copies were made, so they must hold entries of their own. The assigned
    // map began without a type and takes it over too.
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(copy.GetValueType(), ARealType::Instance());
    EXPECT_EQ(copy.GetValue(address).GetStatus(), 2);
    EXPECT_EQ(assigned.GetValueType(), ARealType::Instance());
    EXPECT_EQ(assigned.Count(), 1);
}

TEST(AValueMapTest, RowsAndColumns)
{
    struct Case {
        const char* name;
        void (*shift)(AValueMap&);
        std::map<intptr_t, double> expected;
    } cases[] = {
        {"InsertRows(3, 1)",
         [](AValueMap& m) { m.InsertRows(3, 1); },
         {{Block(2, 3), 1}, {Block(2, 4), 1}, {Block(2, 6), 2}, {Block(3, 1), 3}}},
        {"RemoveRows(3, 1)", [](AValueMap& m) { m.RemoveRows(3, 1); }, {{Block(2, 4), 2}, {Block(3, 1), 3}}},
        {"RemoveRows(1, 3)", [](AValueMap& m) { m.RemoveRows(1, 3); }, {{Block(2, 2), 2}}},
        {"InsertColumns(2, 1)",
         [](AValueMap& m) { m.InsertColumns(2, 1); },
         {{Block(2, 3), 1}, {Block(2, 5), 2}, {Block(3, 3), 1}, {Block(3, 5), 2}, {Block(4, 1), 3}}},
        {"InsertColumns(3, 2)",
         [](AValueMap& m) { m.InsertColumns(3, 2); },
         {{Block(2, 3), 1}, {Block(2, 5), 2}, {Block(3, 1), 3}, {Block(5, 1), 3}}},
        {"RemoveColumns(2, 1)", [](AValueMap& m) { m.RemoveColumns(2, 1); }, {{Block(2, 1), 3}}},
        {"RemoveColumns(9, 1)",
         [](AValueMap& m) { m.RemoveColumns(9, 1); },
         {{Block(2, 3), 1}, {Block(2, 5), 2}, {Block(3, 1), 3}}},
    };
    for (const Case& c : cases) {
        AValueMap map(ARealType::Instance());
        map.SetValue(Block(2, 3), GeneralValue(1.0));
        map.SetValue(Block(2, 5), GeneralValue(2.0));
        map.SetValue(Block(3, 1), GeneralValue(3.0));
        c.shift(map);
        EXPECT_EQ(Contents(map), c.expected) << c.name;
        // Contents would merge a key visited twice, so the map's own count is checked as well.
        EXPECT_EQ(map.Count(), int32_t(c.expected.size())) << c.name;
    }
}

TEST(AValueMapTest, PlainIndices)
{
    AValueMap removed(ARealType::Instance());
    AValueMap inserted(ARealType::Instance());
    for (AValueMap* map : {&removed, &inserted}) {
        map->SetValue(4, GeneralValue(4.0));
        map->SetValue(5, GeneralValue(5.0));
        map->SetValue(9, GeneralValue(9.0));
    }
    // Drops 5 and 6 and moves 9 to 7. The insertion below moves 5 to 7 and 9 to 11, keeps a copy
    // at 5 and leaves 6 empty.
    removed.RemoveIndices(5, 2);
    EXPECT_EQ(Contents(removed), (std::map<intptr_t, double>{{4, 4}, {7, 9}}));
    inserted.InsertIndices(5, 2);
    EXPECT_EQ(Contents(inserted), (std::map<intptr_t, double>{{4, 4}, {5, 5}, {7, 5}, {11, 9}}));
}

namespace {

// Counts the values it is asked to release.
class CountingType : public AValueType {
public:
    CountingType() : AValueType("Counting", 99) {}
    int released = 0;
    void ReleaseValue(GeneralValue& value) override
    {
        ++released;
        // Counts first, then lets the base class do the actual release.
        AValueType::ReleaseValue(value);
    }
};

} // namespace

// Every value that leaves a map goes through its type's release first.
TEST(AValueMapTest, ValuesLeavingAreReleased)
{
    // Declared outside the block because the map still calls it while being destroyed.
    CountingType type;
    {
        AValueMap map(&type);
        map.SetValue(1, GeneralValue(1.0));
        map.SetValue(2, GeneralValue(2.0));
        map.SetValue(3, GeneralValue(3.0));
        EXPECT_EQ(type.released, 0);
        map.SetValue(1, GeneralValue(1.5)); // overwritten
        EXPECT_EQ(type.released, 1);
        map.RemoveValue(2);
        map.RemoveValue(2); // absent: nothing
        EXPECT_EQ(type.released, 2);
        map.Clear();
        // Keys 1 and 3 were left, so Clear adds two.
        EXPECT_EQ(type.released, 4);
        map.SetValue(7, GeneralValue(7.0));
    }
    EXPECT_EQ(type.released, 5); // destroyed
}
