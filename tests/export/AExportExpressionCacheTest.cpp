/*
 * Checks that a repeated pair of text and function list gives back the same parsed tree, that a
 * full cache drops its least recently used entry, and that an unreadable text is not stored. Each
 * test uses its own cache.
 */
#include "AExportExpressionCache.h"

#include <gtest/gtest.h>

#include "AEvalContext.h"
#include "AExpression.h"
#include "AFunCxList.h"

TEST(AExportExpressionCacheTest, KeepsOneTreePerTextAndListAndDropsTheLeastRecentlyUsed)
{
    AExportExpressionCache cache;
    AFunCxList first;
    AFunCxList second;
    String errors;
    AExpression* a = cache.Get(String("1 + 2"), &first, errors);
    ASSERT_NE(a, nullptr);
    AEvalContext context(0, 0, GeneralValue(), GeneralValue(), 0);
    EXPECT_EQ(a->Eval(context).GetReal(), 3.0);
    EXPECT_TRUE(a->HasTree());
    EXPECT_EQ(cache.Get(String("1 + 2"), &first, errors), a);
    AExpression* other = cache.Get(String("1 + 2"), &second, errors);
    EXPECT_NE(other, a);
    EXPECT_EQ(cache.Count(), 2);

    // Fill the rest; touching a keeps it while the entry of the second list goes.
    for (int32_t i = 0; i < AExportExpressionCache::kCapacity - 2; ++i)
        ASSERT_NE(cache.Get(String(std::to_string(i).c_str()), &first, errors), nullptr);
    EXPECT_EQ(cache.Get(String("1 + 2"), &first, errors), a);
    // This text must not be among the filler numbers, or nothing would be dropped; that holds
    // while kCapacity is at most 101.
    ASSERT_NE(cache.Get(String("99"), &first, errors), nullptr);
    EXPECT_EQ(cache.Count(), AExportExpressionCache::kCapacity);
    EXPECT_EQ(cache.Get(String("1 + 2"), &first, errors), a);
    // The old pointer other is not compared, because its tree has left the cache by now.
    AExpression* again = cache.Get(String("1 + 2"), &second, errors);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Eval(context).GetReal(), 3.0);
}

TEST(AExportExpressionCacheTest, ATextThatDoesNotReadGivesNoEntryAndTheParsersMessage)
{
    AExportExpressionCache cache;
    AFunCxList list;
    String errors;
    EXPECT_EQ(cache.Get(String("Unknown() +"), &list, errors), nullptr);
    EXPECT_FALSE(errors.IsEmpty());
    EXPECT_EQ(cache.Count(), 0);
}
