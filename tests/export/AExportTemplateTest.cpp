/*
 * Compiles template texts and checks the flat item list that results: loop and if openers must
 * hold the index of their end item, and an end-loop item the index of its loop. One nested text
 * serves both the linking and the copying tests, while unbalanced and empty texts show that
 * compiling without parse errors is a separate matter from being runnable.
 */
#include "AExportTemplate.h"

#include <gtest/gtest.h>

#include "AExportEndLoopItem.h"
#include "AExportIfItem.h"
#include "AExportLoopItem.h"

namespace {

const char kNested[] = "File: out\n"            // 0
                       "Loop: Layers\n"         // 1
                       "If: 1\n"                // 2
                       "Loop: Nodes\n"          // 3
                       "Line\n"                 // 4
                       "If: NodeNumber() > 1\n" // 5
                       "Expr: 1\n"              // 6
                       "End if\n"               // 7
                       "End line\n"             // 8
                       "End loop\n"             // 9
                       "End if\n"               // 10
                       "End loop\n"             // 11
                       "End file\n\n";          // 12

template <class T>
T* ItemAs(const AExportTemplate& t, int32_t position)
{
    auto* item = dynamic_cast<T*>(t.ItemAt(position));
    EXPECT_NE(item, nullptr) << "item " << position;
    return item;
}

TEST(AExportTemplateTest, CompileLinksNestedLoopAndIfBlocks)
{
    AExportTemplate compiled{String(kNested)};
    ASSERT_EQ(compiled.ItemCount(), 13);
    EXPECT_TRUE(compiled.IsRunnable());
    // The numbers are the item positions noted beside kNested: {5, 7} is the inner if, which sits
    // inside a line block of the inner loop {3, 9}. Loops are checked in both directions, ifs from
    // the opener alone.
    struct Pair {
        int32_t opener, end;
    } loops[] = {{1, 11}, {3, 9}}, ifs[] = {{2, 10}, {5, 7}};
    for (Pair p : loops) {
        EXPECT_EQ(ItemAs<AExportLoopItem>(compiled, p.opener)->GetEndIndex(), p.end);
        EXPECT_EQ(ItemAs<AExportEndLoopItem>(compiled, p.end)->GetLoopIndex(), p.opener);
    }
    for (Pair p : ifs)
        EXPECT_EQ(ItemAs<AExportIfItem>(compiled, p.opener)->GetEndIndex(), p.end);
}

TEST(AExportTemplateTest, UnmatchedEndItemsCompileButDoNotRun)
{
    // The first text closes blocks that were never opened, the second leaves its file and loop
    // open, and the last two contain no item at all.
    const char* texts[] = {
        "End loop\nEnd if\nLoop: Nodes\nEnd if\nEnd if\nIf: 1\nEnd loop\n\n",
        "File: a\nLoop: Nodes\n\n",
        "",
        "\n\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        AExportTemplate compiled{String(text)};
        EXPECT_FALSE(compiled.IsRunnable());
        EXPECT_TRUE(compiled.GetParseErrors().IsEmpty());
    }
    AExportTemplate empty;
    EXPECT_FALSE(empty.IsRunnable());
}

TEST(AExportTemplateTest, CopyAndAssignmentRecompileTheText)
{
    AExportTemplate original{String(kNested)};
    AExportTemplate copy(original);
    EXPECT_EQ(copy.ItemCount(), 13);
    EXPECT_TRUE(copy.IsRunnable());
    // The target starts with two items, so a count of 13 after the assignment shows that its old
    // list was replaced, not extended.
    AExportTemplate other{String("File: b\nEnd file\n\n")};
    other = original;
    EXPECT_EQ(other.ItemCount(), 13);
    EXPECT_EQ(ItemAs<AExportLoopItem>(other, 3)->GetEndIndex(), 9);
    EXPECT_TRUE(other.GetText() == original.GetText());
}

} // namespace
