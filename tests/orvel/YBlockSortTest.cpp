/*
 * Checks the ordered side of YBlock: binary searches, insertion and removal that keep the order,
 * and Sort, with the natural order or a comparison passed in. Arrays are filled by appending, so a
 * test that searches must append in sorted order first. Expected results come from small tables
 * worked out by hand, or from std::sort and std::upper_bound on the same values. The pivot
 * generator is state shared by the whole program, so tests that depend on its sequence reset it
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "YBlock.h"

namespace {

// Appends in the order given and does not sort, so callers that go on to search must list the
// values in ascending order.
YBlock<double> Doubles(std::initializer_list<double> values)
{
    YBlock<double> a;
    for (double v : values)
        a.InsertAt(v, -1);
    return a;
}

// Copies the first Count() items only. An array without storage gives an empty vector, since its
// null data pointer is advanced by zero.
template <class T>
std::vector<T> Items(const YBlock<T>& a)
{
    return std::vector<T>(a.Data(), a.Data() + a.Count());
}

// Compares with < instead of subtracting, so two numbers far apart cannot overflow. For 9 and 5 it
// gives -1, which puts the 9 first.
int Descending(const int32_t* a, const int32_t* b)
{
    return *b < *a ? -1 : (*a < *b ? 1 : 0);
}

// Supplies the GetNumber() that YBlockNumberOrder is used with below, and nothing more.
struct Numbered {
    int32_t number;
    int32_t GetNumber() const { return number; }
};

} // namespace

TEST(YBlockSorted, UpperBoundAndFindLastEqual)
{
    // UpperBound gives the index of the first greater item, or the count if there is none.
    // FindSorted gives the last equal item. In {1, 2, 2, 3} the value 2 has upper bound 3 and is
    // found at 2, not at 1.
    YBlock<double> a = Doubles({1, 2, 2, 3});
    struct Case {
        double value;
        int32_t upper;
        int32_t found;
    };
    for (Case c : {Case{2, 3, 2}, Case{0, 0, -1}, Case{9, 4, -1}, Case{2.5, 3, -1}, Case{1, 1, 0}, Case{3, 4, 3}}) {
        EXPECT_EQ(a.UpperBound(&c.value), c.upper) << c.value;
        EXPECT_EQ(a.FindSorted(&c.value), c.found) << c.value;
    }

    // An array that has not held anything answers -1, while one that was cleared or emptied
    // answers 0. Callers that use the result as an insert position have to tell the two apart.
    YBlock<double> never;
    const double two = 2;
    EXPECT_EQ(never.UpperBound(&two), -1);
    EXPECT_EQ(never.FindSorted(&two), -1);
    a.Clear();
    EXPECT_EQ(a.UpperBound(&two), 0);
    YBlock<double> emptied = Doubles({2});
    emptied.RemoveAt(0);
    EXPECT_EQ(emptied.UpperBound(&two), 0);
}

TEST(YBlockSorted, SearchesAgreeWithTheStandardOnesOnLongRuns)
{
    // The fixed seed repeats the same values on each run. They lie in 0 to 19, so the longer
    // arrays hold many duplicates, and the probes from -1 to 21 also reach below and above all of
    // them.
    std::mt19937 random(7);
    for (int32_t n : {6, 7, 13, 64, 257}) {
        std::vector<int32_t> values(n);
        for (int32_t& v : values)
            v = static_cast<int32_t>(random() % 20);
        std::sort(values.begin(), values.end());
        YBlock<int32_t> a;
        for (int32_t v : values)
            a.InsertAt(v, -1);
        for (int32_t probe = -1; probe <= 21; ++probe) {
            auto upper = static_cast<int32_t>(std::upper_bound(values.begin(), values.end(), probe) - values.begin());
            ASSERT_EQ(a.UpperBound(&probe), upper) << n << " " << probe;
            // The last equal item, if there is one, sits just before the upper bound. The test for
            // upper > 0 keeps the index from going to -1.
            int32_t last = upper > 0 && values[upper - 1] == probe ? upper - 1 : -1;
            ASSERT_EQ(a.FindSorted(&probe), last) << n << " " << probe;
        }
    }
}

TEST(YBlockSorted, InsertUnlessPresentAndRemoveOne)
{
    YBlock<double> a = Doubles({1, 2, 3});
    const double two = 2;
    const double twoAndHalf = 2.5;
    const double four = 4;
    // A null result means that an equal item was already there and nothing was inserted. After an
    // insertion the result is the array itself.
    EXPECT_EQ(a.InsertSorted(&two), nullptr);
    EXPECT_EQ(Items(a), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(a.InsertSorted(&twoAndHalf), &a);
    EXPECT_EQ(Items(a), (std::vector<double>{1, 2, 2.5, 3}));
    a.RemoveSorted(&four);
    EXPECT_EQ(Items(a), (std::vector<double>{1, 2, 2.5, 3}));
    a.RemoveSorted(&two);
    EXPECT_EQ(Items(a), (std::vector<double>{1, 2.5, 3}));
    // The 2 is gone by now, so a second removal leaves the array as it is, just like the 4 that
    // was not in it.
    a.RemoveSorted(&two);
    EXPECT_EQ(Items(a), (std::vector<double>{1, 2.5, 3}));

    YBlock<double> empty;
    EXPECT_EQ(empty.InsertSorted(&two), &empty);
    EXPECT_EQ(Items(empty), (std::vector<double>{2}));
    YBlock<double> never;
    never.RemoveSorted(&two);
    EXPECT_EQ(never.Count(), 0);

    // Kept in a given order: descending.
    YBlock<int32_t> down;
    // The second 5 is refused as a duplicate, so five values leave four items. The later search
    // and removal must pass the same comparison, because a binary search relies on the order in
    // which the items were kept.
    for (int32_t v : {5, 1, 9, 5, 3})
        down.InsertSorted(&v, Descending);
    EXPECT_EQ(Items(down), (std::vector<int32_t>{9, 5, 3, 1}));
    const int32_t three = 3;
    EXPECT_EQ(down.FindSorted(&three, Descending), 2);
    down.RemoveSorted(&three, Descending);
    EXPECT_EQ(Items(down), (std::vector<int32_t>{9, 5, 1}));
}

TEST(YBlockSorted, InsertSortedTakesItsValueFromTheArrayItselfSafely)
{
    YBlock<std::string> names;
    for (std::string s : {"alpha long enough to be on the heap", "beta", "gamma", "omega"})
        names.InsertAt(s, -1);
    ASSERT_EQ(names.Count(), static_cast<int32_t>(names.Capacity())); // the next insert grows
    // The argument points into the array's own storage while that storage is full: four appends
    // take the capacity through 1, 2 and 4. The value is already present, so the result is null
    // and the strings stay as they were.
    EXPECT_EQ(names.InsertSorted(&names.At(0)), nullptr);
    EXPECT_EQ(Items(names),
              (std::vector<std::string>{"alpha long enough to be on the heap", "beta", "gamma", "omega"}));
}

TEST(YBlockSorted, SortMatchesTheStandardSortWithManyEqualKeys)
{
    std::mt19937 random(11);
    for (int32_t n : {0, 1, 2, 3, 10, 11, 12, 31, 100, 1000, 5000}) {
        for (uint32_t keys : {2u, 5u, 1000u}) {
            std::vector<int32_t> values(n);
            // With 2 keys the values are only -1 and 0, so 5000 items are nearly all ties. With
            // 1000 keys the ties are rare in the short arrays.
            for (int32_t& v : values)
                v = static_cast<int32_t>(random() % keys) - 1;
            YBlock<int32_t> natural;
            YBlock<int32_t> given;
            for (int32_t v : values) {
                natural.InsertAt(v, -1);
                given.InsertAt(v, -1);
            }
            natural.Sort();
            given.Sort(Descending);
            std::vector<int32_t> ascending = values;
            std::sort(ascending.begin(), ascending.end());
            std::vector<int32_t> descending = values;
            std::sort(descending.begin(), descending.end(), std::greater<>());
            ASSERT_EQ(Items(natural), ascending) << n << " items, " << keys << " keys";
            ASSERT_EQ(Items(given), descending) << n << " items, " << keys << " keys";
        }
    }
}

TEST(YBlockSorted, SortStaysInRangeWhenThePivotNumberIsTheLargest)
{
    YBlockResetRandom();
    int64_t before = 0;
    // Counts the draws that come before the first 32767. This loop uses up that draw as well, so
    // the sequence has to be started again below.
    while (YBlockRandom() != 32767)
        ++before;
    for (int32_t n : {11, 12, 40}) {
        // Replays the counted draws, which leaves 32767 as the next number when Sort asks for one.
        YBlockResetRandom();
        for (int64_t i = 0; i < before; ++i)
            YBlockRandom();
        YBlock<int32_t> a(static_cast<uint32_t>(n)); // exactly n slots: a step past the end is caught
        // 7 shares no factor with 11, 12 or 40, so the products modulo n give each number from 0
        // to n - 1 once, and after sorting item i must equal i.
        for (int32_t i = 0; i < n; ++i)
            a.InsertAt((i * 7) % n, -1);
        a.Sort();
        for (int32_t i = 0; i < n; ++i)
            ASSERT_EQ(a.At(i), i) << n;
    }
}

TEST(YBlockSorted, SortingIsTheSameOnEveryRun)
{
    // Equal keys end in an order that only the pivot sequence decides.
    struct Keyed {
        int32_t key;
        int32_t tag;
    };
    // Subtracting cannot overflow here, as the keys lie in 0 to 4.
    auto byKey = [](const Keyed* a, const Keyed* b) { return a->key - b->key; };
    auto run = [&] {
        // Without this reset the second run would go on from where the first left the generator,
        // and equal keys could end in another order.
        YBlockResetRandom();
        YBlock<Keyed> a;
        for (int32_t i = 0; i < 200; ++i)
            a.InsertAt(Keyed{(i * 37) % 5, i}, -1);
        a.Sort(byKey);
        std::vector<int32_t> tags;
        // The tag is the insertion index, so the list shows how the 40 items of each key ended up
        // among themselves.
        for (int32_t i = 0; i < a.Count(); ++i)
            tags.push_back(a.At(i).tag);
        return tags;
    };
    std::vector<int32_t> first = run();
    EXPECT_EQ(run(), first);
}

TEST(YBlockSorted, NumberOrderBreaksTiesByAddressAndSurvivesLargeNumbers)
{
    Numbered nodes[] = {{5}, {1}, {3}, {INT32_MAX}, {INT32_MIN}, {-2000000000}, {2000000000}, {3}};
    YBlock<Numbered*> a;
    // Index 7 goes in before index 2 although both carry the number 3. The expected order has
    // nodes[2] first because its address is lower, whatever the order of insertion.
    for (int i : {0, 7, 1, 2, 3, 4, 5, 6})
        a.InsertAt(&nodes[i], -1);
    a.Sort(YBlockNumberOrder<Numbered*>);
    std::vector<Numbered*> expected = {&nodes[4], &nodes[5], &nodes[1], &nodes[2],
                                       &nodes[7], &nodes[0], &nodes[6], &nodes[3]};
    EXPECT_EQ(Items(a), expected);

    YBlock<Numbered*> kept;
    for (int i : {6, 5, 0, 4, 3}) {
        // InsertSorted takes the address of an item, and the item here is itself a pointer, so it
        // needs a variable to point to.
        Numbered* node = &nodes[i];
        kept.InsertSorted(&node, YBlockNumberOrder<Numbered*>);
    }
    EXPECT_EQ(Items(kept), (std::vector<Numbered*>{&nodes[4], &nodes[5], &nodes[0], &nodes[6], &nodes[3]}));
    Numbered* probe = &nodes[5];
    EXPECT_EQ(kept.FindSorted(&probe, YBlockNumberOrder<Numbered*>), 1);
}

TEST(YBlockSorted, PointersSortByAddress)
{
    int32_t cells[40] = {};
    YBlock<int32_t*> a;
    // 17 and 40 share no factor, so each cell is added once. Within one array, address order is
    // index order.
    for (int32_t i = 0; i < 40; ++i)
        a.InsertAt(&cells[(i * 17) % 40], -1);
    a.Sort();
    for (int32_t i = 0; i < 40; ++i)
        ASSERT_EQ(a.At(i), &cells[i]);
    int32_t* probe = &cells[20];
    EXPECT_EQ(a.FindSorted(&probe), 20);
}
