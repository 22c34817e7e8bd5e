// The matching rules of the search: range types with is and is-not, and name
// matches by kind.
#include <gtest/gtest.h>

#include "ASearchMatcher.h"

namespace {

// One table row: met tells whether value passes the test of this type with the bounds from and to.
// The rows run as doubles and as int64_t, so they hold whole numbers.
struct RangeCase {
    int32_t type;
    double from;
    double to;
    double value;
    bool met;
};

TEST(ASearchMatcherTest, RangeTypesCompareIntegersAndReals)
{
    // Type 0 counts both bounds as inside: 2 and 4 lie in 2 to 4, 5 does not. The rows of types 1
    // to 5 fit equal, greater, at least, less and at most, compared with from alone; to is 0 there
    // and plays no part. Types 6 and -1 are not met even by a value equal to from.
    const RangeCase cases[] = {
        {0, 2, 4, 2, true},  {0, 2, 4, 4, true},   {0, 2, 4, 5, false}, {0, 3, 3, 3, true}, {0, 3, 3, 4, false},
        {1, 5, 0, 5, true},  {1, 5, 0, 6, false},  {2, 5, 0, 5, false}, {2, 5, 0, 6, true}, {3, 5, 0, 5, true},
        {3, 5, 0, 4, false}, {4, 5, 0, 5, false},  {4, 5, 0, 4, true},  {5, 5, 0, 5, true}, {5, 5, 0, 6, false},
        {6, 5, 9, 5, false}, {-1, 5, 9, 5, false},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(ASearchMatcher::InRange(c.type, c.value, c.from, c.to), c.met)
            << "type " << c.type << " value " << c.value;
        EXPECT_EQ(ASearchMatcher::InRange(c.type, int64_t(c.value), int64_t(c.from), int64_t(c.to)), c.met)
            << "type " << c.type << " value " << c.value;
    }
    // Reals are not rounded to whole numbers.
    EXPECT_FALSE(ASearchMatcher::InRange(1, 5.5, 5.0, 0.0));
    EXPECT_TRUE(ASearchMatcher::InRange(2, 5.000001, 5.0, 0.0));
}

TEST(ASearchMatcherTest, IsNotReversesTheTestAndUnknownTypesAreNeverMet)
{
    // Is-not with "greater than 5" finds 5 and less.
    for (double value : {5.0, 4.0, -3.0})
        EXPECT_TRUE(ASearchMatcher::Passes(0, ASearchMatcher::InRange(2, value, 5.0, 0.0))) << value;
    EXPECT_FALSE(ASearchMatcher::Passes(0, ASearchMatcher::InRange(2, 6.0, 5.0, 0.0)));
    // With 1 the result of the range test goes through as it is, with 0 it is turned round.
    EXPECT_TRUE(ASearchMatcher::Passes(1, true));
    EXPECT_FALSE(ASearchMatcher::Passes(1, false));
    // An unknown type is never met, so is-not passes every value.
    EXPECT_TRUE(ASearchMatcher::Passes(0, ASearchMatcher::InRange(9, 5.0, 5.0, 5.0)));
}

TEST(ASearchMatcherTest, NameMatchKindsCompareInUpperCase)
{
    struct NameCase {
        int32_t kind;
        const char* name;
        bool met;
    };
    // The text looked for is "AB". Kind 0 finds it anywhere, 1 wants the whole name, 2 the start
    // and 3 the end. Kinds 4 and -1 match nothing, not even "ab". "abx" passes kind 2 because it
    // is compared as "ABX".
    const NameCase cases[] = {
        {0, "ABC", true},  {0, "abx", true}, {0, "A", false},   {0, "XAB", true},  {1, "ABC", false},
        {1, "abx", false}, {1, "A", false},  {1, "XAB", false}, {1, "ab", true},   {2, "ABC", true},
        {2, "abx", true},  {2, "A", false},  {2, "XAB", false}, {3, "ABC", false}, {3, "abx", false},
        {3, "A", false},   {3, "XAB", true}, {4, "ABC", false}, {4, "ab", false},  {-1, "ab", false},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(ASearchMatcher::NameMatches(c.kind, String(c.name), String("AB")), c.met)
            << "kind " << c.kind << " name " << c.name;
}

TEST(ASearchMatcherTest, AnEmptyTextIsContainedInEveryNameAndEqualsOnlyTheEmptyName)
{
    for (int32_t kind : {0, 2, 3}) {
        EXPECT_TRUE(ASearchMatcher::NameMatches(kind, String("ABC"), String())) << kind;
        EXPECT_TRUE(ASearchMatcher::NameMatches(kind, String(), String())) << kind;
    }
    // Kind 1 compares whole names, so here the empty text has to meet an empty name.
    EXPECT_FALSE(ASearchMatcher::NameMatches(1, String("ABC"), String()));
    EXPECT_TRUE(ASearchMatcher::NameMatches(1, String(), String()));
}

} // namespace
