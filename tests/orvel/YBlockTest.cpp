/*
 * Checks the storage side of YBlock: growth, insertion and removal by index, copying, clearing,
 * deleting pointed-to items, and what is left when memory runs out. Most tests compare the counted
 * items with a list, and some also read Data() past the count to see what the spare slots hold.
 * The memory tests use an item type whose array allocation can be refused above a limit. That
 * limit is static, so their fixture lifts it again after each test.
 */
#include "YBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "APendingError.h"
#include "FailureProbe.h"
#include "GMemory.h"

namespace {

// Stops at the count, so the spare slots up to the capacity do not show in the result. Tests that
// care about those read Data() directly.
template <class T>
std::vector<T> Items(const YBlock<T>& a)
{
    return std::vector<T>(a.Data(), a.Data() + a.Count());
}

// Appends one at a time, so the capacity follows the growth steps and can exceed the number of
// values: five values leave seven slots.
YBlock<int32_t> Of(std::initializer_list<int32_t> values)
{
    YBlock<int32_t> a;
    for (int32_t v : values)
        a.InsertAt(v, -1);
    return a;
}

// An item whose storage can be refused above a number of slots.
struct Slot {
    int64_t value = 0;
    int64_t spare = 0;
    // Shared by all Slot arrays. A test has to fill its arrays before lowering it, or the filling
    // itself would fail.
    static inline uint32_t maxSlots = UINT32_MAX;
    static void* operator new[](std::size_t size)
    {
        // Divides the bytes by the item size to get a number of slots, and throws what the global
        // operator would throw when memory runs out.
        if (size / sizeof(Slot) > maxSlots)
            throw std::bad_alloc();
        return ::operator new[](size);
    }
    static void operator delete[](void* block) { ::operator delete[](block); }
    // Equality and order both look at value alone, so spare plays no part in searching or
    // comparing.
    bool operator==(const Slot& other) const { return value == other.value; }
    bool operator<(const Slot& other) const { return value < other.value; }
};

class SlotLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests read the pending error after a failure, so each one starts with the error
        // state set up and empty.
        ERR_Init();
        APendingError::Clear();
    }
    void TearDown() override
    {
        // A limit left in place would make later Slot allocations fail in tests that did not ask
        // for it.
        Slot::maxSlots = UINT32_MAX;
        APendingError::Clear();
    }
    // Holds the values 1 to n. Growing by appends gives 7 items a capacity of 7, so that array is
    // full, and 3 items a capacity of 4.
    static YBlock<Slot> Filled(int32_t n)
    {
        YBlock<Slot> a;
        for (int32_t i = 0; i < n; ++i)
            a.InsertAt(Slot{i + 1, 0}, -1);
        return a;
    }
    static std::vector<int64_t> Values(const YBlock<Slot>& a)
    {
        std::vector<int64_t> values;
        for (int32_t i = 0; i < a.Count(); ++i)
            values.push_back(a.At(i).value);
        return values;
    }
};

} // namespace

TEST(YBlock, AppendsGrowByHalfPlusOne)
{
    YBlock<int32_t> a;
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.Capacity(), 0u);
    std::vector<uint32_t> capacities;
    for (int32_t i = 0; i < 139; ++i) {
        a.InsertAt(i, -1);
        // Notes a capacity only when it changes. Each step is the old capacity plus its half plus
        // one: 7 + 3 + 1 is 11, and 92 + 46 + 1 is 139, which the last append fills completely.
        if (capacities.empty() || capacities.back() != a.Capacity())
            capacities.push_back(a.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4, 7, 11, 17, 26, 40, 61, 92, 139}));
    EXPECT_EQ(a.Count(), 139);
    for (int32_t i = 0; i < 139; ++i)
        ASSERT_EQ(a.At(i), i);
}

TEST(YBlock, InsertAndRemoveWithNegativeIndices)
{
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        bool insert;
        int32_t index;
        std::vector<int32_t> after;
    };
    // A negative insert index counts back from the end: -1 is behind the last item and -2 just
    // before it. Removal is looser, as an index outside the array on either side takes the last
    // item.
    const Case cases[] = {
        {"insert -1 appends", {1, 2}, true, -1, {1, 2, 9}},
        {"insert -2 before last", {1, 2}, true, -2, {1, 9, 2}},
        {"insert 0 in front", {1, 2}, true, 0, {9, 1, 2}},
        {"insert -1 into empty", {}, true, -1, {9}},
        {"remove 0", {1, 2, 3}, false, 0, {2, 3}},
        {"remove 1", {1, 2, 3}, false, 1, {1, 3}},
        {"remove -5 is the last", {1, 2, 3}, false, -5, {1, 2}},
        {"remove 7 is the last", {1, 2, 3}, false, 7, {1, 2}},
    };
    for (const Case& c : cases) {
        YBlock<int32_t> a;
        for (int32_t v : c.before)
            a.InsertAt(v, -1);
        if (c.insert)
            a.InsertAt(9, c.index);
        else
            a.RemoveAt(c.index);
        EXPECT_EQ(Items(a), c.after) << c.name;
    }
}

TEST(YBlock, RemovedSlotKeepsItsOldValue)
{
    YBlock<int32_t> a = Of({1, 2, 3});
    a.RemoveAt(0);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{2, 3}));
    // Removing shifts 2 and 3 down one place and leaves the old last slot alone, so the storage
    // reads 2, 3, 3 with a count of 2.
    EXPECT_EQ(a.Data()[2], 3);
}

TEST(YBlock, InsertingOwnItemWhileGrowingIsSafe)
{
    YBlock<std::string> a;
    a.InsertAt("first item long enough to live on the heap", -1);
    a.InsertAt("second", -1);
    ASSERT_EQ(a.Count(), static_cast<int32_t>(a.Capacity()));
    a.InsertAt(a.At(0), -1); // the reference points into the storage being replaced
    // There is room this time, so nothing is reallocated, but making space at the front moves the
    // items. The referenced slot then holds another string, and the result shows that the value
    // from before the move was inserted.
    a.InsertAt(a.At(1), 0);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"second", "first item long enough to live on the heap", "second",
                                                  "first item long enough to live on the heap"}));
}

TEST(YBlock, FindAndAddUnique)
{
    YBlock<int32_t> a = Of({4, 5, 4});
    EXPECT_EQ(a.Find(4), 0);
    EXPECT_EQ(a.Find(5), 1);
    EXPECT_EQ(a.Find(6), -1);
    // AddUnique returns the index of an equal item, and -1 when it had to append. Here -1 reports
    // a successful addition, not an error.
    EXPECT_EQ(a.AddUnique(5), 1);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.AddUnique(6), -1);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{4, 5, 4, 6}));

    int x = 0;
    int y = 0;
    YBlock<int*> pointers;
    pointers.InsertAt(&x, -1);
    // Both integers are 0, yet the second pointer is added, because pointers are compared as
    // addresses and not by what they point to.
    EXPECT_EQ(pointers.AddUnique(&y), -1);
    EXPECT_EQ(pointers.AddUnique(&x), 0);
}

TEST(YBlock, CountCapacityAndClear)
{
    YBlock<int32_t> a;
    // Even a count of zero makes the array allocate, and it ends with one slot.
    a.SetCount(0);
    EXPECT_EQ(a.Capacity(), 1u);
    EXPECT_EQ(a.Count(), 0);

    YBlock<std::string> names;
    names.InsertAt("a", -1);
    names.SetCount(5); // newly grown slots hold the default item
    EXPECT_EQ(names.Count(), 5);
    EXPECT_EQ(names.At(0), "a");
    for (int32_t i = 1; i < 5; ++i)
        EXPECT_EQ(names.At(i), "");

    // A cleared array differs from a new one: the capacity is 0 in both, but its data pointer is
    // not null.
    names.Clear();
    EXPECT_EQ(names.Count(), 0);
    EXPECT_EQ(names.Capacity(), 0u);
    EXPECT_NE(names.Data(), nullptr);

    YBlock<int32_t> sized(5);
    EXPECT_EQ(sized.Capacity(), 5u);
    EXPECT_EQ(sized.Count(), 0);
    EXPECT_EQ(sized.Data()[4], 0);
    for (int32_t i = 0; i < 5; ++i)
        sized.InsertAt(i, -1);
    EXPECT_EQ(sized.Capacity(), 5u);
    // Five items fit the requested capacity. The sixth makes it grow to 5 + 2 + 1, which is 8.
    sized.InsertAt(5, -1);
    EXPECT_EQ(sized.Capacity(), 8u);
    // Shrinks below the six items held, and slot 2 still has its value.
    EXPECT_EQ(sized.SetCapacity(3), 3u);
    EXPECT_EQ(sized.Data()[2], 2);
}

TEST(YBlock, CopiesTakeEverySlotOfTheCapacity)
{
    YBlock<int32_t> a = Of({1, 2, 3, 4, 5});
    // Two removals leave a count of 3, with the old 4 and 5 still in the slots behind it. The copy
    // must carry those over too, which shows that it goes by capacity and not by count.
    a.RemoveAt(-1);
    a.RemoveAt(-1);
    YBlock<int32_t> copy(a);
    EXPECT_EQ(copy.Capacity(), a.Capacity());
    EXPECT_EQ(Items(copy), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(copy.Data()[3], 4);
    EXPECT_EQ(copy.Data()[4], 5);
    EXPECT_NE(copy.Data(), a.Data());

    YBlock<int32_t> assigned = Of({9});
    assigned = a;
    EXPECT_EQ(assigned.Capacity(), a.Capacity());
    EXPECT_EQ(Items(assigned), Items(a));
    EXPECT_EQ(assigned.Data()[4], 5);
    // Assigning an array to itself must not release the storage it is about to read from.
    assigned = assigned;
    EXPECT_EQ(Items(assigned), Items(a));
}

namespace {

struct Victim {
    explicit Victim(std::vector<int>* log, int id) : log(log), id(id) {}
    // Writes its id to the log when destroyed, so the log gives the order of deletion. The log has
    // to outlive the object.
    virtual ~Victim() { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

} // namespace

TEST(YBlock, DeleteAllDeletesInOrderSkippingNulls)
{
    std::vector<int> log;
    YBlock<Victim*> a;
    a.InsertAt(new Victim(&log, 1), -1);
    a.InsertAt(nullptr, -1);
    a.InsertAt(new Victim(&log, 3), -1);
    // Sets a different site first, so the checks at the end can only pass if DeleteAll has
    // recorded its own.
    GMemory::SetDeleteSite("elsewhere.cpp", 1);
    a.DeleteAll();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0u);
    // These victims are not tracked, so nothing reset the site that DeleteAll set.
    EXPECT_EQ(GMemory::DeleteSiteLine(), 152);
    EXPECT_NE(GMemory::DeleteSiteFile().find("YBlock.h"), std::string::npos);
}

TEST_F(SlotLimit, GrowthFallsBackToExactlyOneMoreSlot)
{
    YBlock<Slot> a = Filled(7);
    ASSERT_EQ(a.Capacity(), 7u);
    // Growing from 7 would normally ask for 11 slots. That is refused, and the second attempt with
    // 8 just fits under the limit.
    Slot::maxSlots = 8;
    a.InsertAt(Slot{8, 0}, -1);
    EXPECT_EQ(a.Capacity(), 8u);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SlotLimit, FailedGrowthKeepsTheItems)
{
    YBlock<Slot> a = Filled(7);
    const Slot* storage = a.Data();
    Slot::maxSlots = 7;
    // The argument is a slot index that must exist. Index 7 needs an eighth slot and fails with 0,
    // while index 6 is already there and gives 1.
    EXPECT_EQ(a.Reserve(7), 0);
    EXPECT_EQ(a.Reserve(6), 1);
    EXPECT_EQ(a.Grow(7), 0u);
    EXPECT_EQ(a.Data(), storage);
    EXPECT_EQ(a.Capacity(), 7u);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SlotLimit, GrowingCallsRaiseMemoryFailureInsteadOfWriting)
{
    struct Case {
        const char* name;
        std::function<void(YBlock<Slot>&)> call;
    };
    // 99 is not among the values 1 to 7, so InsertSorted and AddUnique cannot stop at an equal
    // item and really have to grow.
    const Slot extra{99, 0};
    const Case cases[] = {
        {"InsertAt append", [&](YBlock<Slot>& a) { a.InsertAt(extra, -1); }},
        {"InsertAt front", [&](YBlock<Slot>& a) { a.InsertAt(extra, 0); }},
        {"SetCount", [](YBlock<Slot>& a) { a.SetCount(20); }},
        {"InsertSorted", [&](YBlock<Slot>& a) { a.InsertSorted(&extra); }},
        {"AddUnique", [&](YBlock<Slot>& a) { a.AddUnique(extra); }},
        {"copy",
         [](YBlock<Slot>& a) {
             // A copy needs 7 slots, which the common limit of 7 would still grant, so this case
             // lowers it further.
             Slot::maxSlots = 6;
             YBlock<Slot> copy(a);
         }},
    };
    for (const Case& c : cases) {
        YBlock<Slot> a = Filled(7);
        Slot::maxSlots = 7;
        // An error left from the case before would otherwise satisfy the checks on kind and number
        // below.
        APendingError::Clear();
        EXPECT_TRUE(FailsInFrame([&] { c.call(a); })) << c.name;
        Slot::maxSlots = UINT32_MAX;
        EXPECT_EQ(APendingError::Kind(), APendingError::kError) << c.name;
        EXPECT_EQ(APendingError::ErrorNumber(), APendingError::kOutOfMemoryError) << c.name;
        EXPECT_EQ(a.Capacity(), 7u) << c.name;
        EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7})) << c.name;
    }
}

TEST_F(SlotLimit, FailedAssignmentKeepsTheTarget)
{
    YBlock<Slot> source = Filled(7);
    YBlock<Slot> target = Filled(3);
    // The source needs 7 slots and is refused. The target must still have its own items and its 4
    // slots, so they cannot be given up before the new storage is there.
    Slot::maxSlots = 4;
    EXPECT_TRUE(FailsInFrame([&] { target = source; }));
    EXPECT_EQ(Values(target), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(target.Capacity(), 4u);
}
