/*
 * Checks export template items on their own, without writing a file: how a format in brackets is
 * read from an item's text and printed back, what line an item shows in an outline, and how a
 * keyword line is turned into an item's fields. Items get their state from a constructor, a setter
 * or ParseArgument, and the tests then read it through the getters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AExportCommentItem.h"
#include "AExportEndFileItem.h"
#include "AExportEndIfItem.h"
#include "AExportEndLineItem.h"
#include "AExportEndLoopItem.h"
#include "AExportExprItem.h"
#include "AExportFileItem.h"
#include "AExportIfItem.h"
#include "AExportLineItem.h"
#include "AExportListItem.h"
#include "AExportLoopItem.h"
#include "AExportMatrixItem.h"

namespace {

std::string Text(const String& s)
{
    return std::string(s.CStr());
}

TEST(AExportFormattedItemTest, ParseFormatReadsTheBracketAndCutsTheText)
{
    // Kind 0 stands for I, 1 for F and 2 for both E and D. The text is cut one character before
    // the bracket, so "ab[I8]" leaves "a", while a bracket at the very start is read but not cut.
    // An unknown letter such as Q still cuts the text and leaves the default 1, 8, 2. Without a
    // closing bracket after the opening one nothing changes.
    struct Case {
        const char* argument;
        const char* rest;
        // A huge width ends at 1000 or -1000 and huge decimals at 1000. Without decimals F10 keeps
        // its width and takes 2 decimals, but E9 falls back to width 8 as well.
        int32_t kind, width, decimals;
    } cases[] = {
        {"x [I8]", "x", 0, 8, 0},
        {"x [i3]", "x", 0, 3, 0},
        {"PositionX() [F12.4]", "PositionX()", 1, 12, 4},
        {"x [F10]", "x", 1, 8, 2},
        {"x [E10.3]", "x", 2, 10, 3},
        {"x [E9]", "x", 2, 8, 2},
        {"x [D9.2]", "x", 2, 9, 2},
        {"x [d.4]", "x", 2, 8, 4},
        {"\"a b\"", "\"a b\"", 1, 8, 2},
        {"x", "x", 1, 8, 2},
        {"ab[I8]", "a", 0, 8, 0},
        {"[I5]", "[I5]", 0, 5, 0},
        {"x [Q5] tail", "x", 1, 8, 2},
        {"x ]y[I5", "x ]y[I5", 1, 8, 2},
        {"x [I33333333333333333]", "x", 0, 1000, 0},
        {"x [F12.99999999]", "x", 1, 12, 1000},
        {"x [E-99999999.2]", "x", 2, -1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        AExportExprItem item;
        // ParseFormat shortens the string it is given, so it needs one that can change.
        String text(c.argument);
        item.ParseFormat(text);
        EXPECT_EQ(Text(text), c.rest);
        EXPECT_EQ(item.GetKind(), c.kind);
        EXPECT_EQ(item.GetWidth(), c.width);
        EXPECT_EQ(item.GetDecimals(), c.decimals);
    }
}

TEST(AExportFormattedItemTest, FormatTextPrintfFormatAndSample)
{
    struct Case {
        int32_t kind, width, decimals;
        const char *text, *printf, *sample;
    } cases[] = {
        {0, 8, 0, "I8", "%8ld", "12345678"},
        {1, 8, 2, "F8.2", "%8.2lf", "12345.78"},
        {1, 12, 3, "F12.3", "%12.3lf", "12345678.012"},
        {2, 10, 3, "E10.3", "%10.3le", "12.456E+12"},
        {3, 8, 2, "", "%", ""},
    };
    for (const Case& c : cases) {
        AExportExprItem item;
        item.SetFormat(c.kind, c.width, c.decimals);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(item.FormatText()), c.text);
        EXPECT_EQ(Text(item.PrintfFormat()), c.printf);
        EXPECT_EQ(Text(item.FormatSample()), c.sample);
    }
    AExportMatrixItem fresh;
    EXPECT_EQ(Text(fresh.FormatText()), "F8.2");
    EXPECT_EQ(Text(fresh.PrintfFormat()), "%8.2lf");
}

TEST(AExportItemTest, OutlineTextsAndTypeCodes)
{
    struct Case {
        std::shared_ptr<AExportItem> item;
        const char* outline;
        // A reference to the array keeps the length in the type, so a code that is not four
        // characters and the ending zero does not compile; "if  " is therefore filled up with
        // blanks.
        const char (&code)[5];
    };
    // Items made with A_NEW go back through A_DELETE, which the shared pointer would not use by
    // itself.
    auto own = [](AExportItem* item) {
        return std::shared_ptr<AExportItem>(item, [](AExportItem* p) { A_DELETE(p); });
    };
    AExportListItem* listItem = A_NEW AExportListItem;
    listItem->SetListText("Kx");
    listItem->SetConditionText("Kx>0");
    AExportListItem* quotedListItem = A_NEW AExportListItem;
    quotedListItem->SetListText("\"a\"");
    // An item whose text is a literal in quotes shows no format, even with a delimiter semicolon
    // behind it.
    Case cases[] = {
        {own(A_NEW AExportFileItem(String("$BaseName$.nod"))), "Redirect output to: $BaseName$.nod", "gnrc"},
        {own(A_NEW AExportEndFileItem), "End file", "gnrc"},
        {own(A_NEW AExportLoopItem(String("Parameters"))), "Loop for: Parameters", "loop"},
        {own(A_NEW AExportEndLoopItem), "End loop", "elop"},
        {own(A_NEW AExportLineItem), "Start a new line", "gnrc"},
        {own(A_NEW AExportEndLineItem), "End line", "gnrc"},
        {own(A_NEW AExportIfItem(String("a > 1"))), "If: a > 1", "if  "},
        {own(A_NEW AExportEndIfItem), "End if", "enif"},
        {own(A_NEW AExportExprItem(String("x [E9.2]"))), "Export expression: x [E9.2]", "expr"},
        {own(A_NEW AExportExprItem(String("\"t\";"))), "Export expression: \"t\";", "expr"},
        {own(A_NEW AExportMatrixItem(String("$ROW$ [I3]"))), "Export matrix: $ROW$ [I3]", "mtrx"},
        {own(A_NEW AExportMatrixItem(String("\"m\""))), "Export matrix: \"m\"", "mtrx"},
        {own(listItem), "Export List: Kx [F8.2] If:Kx>0", "mtrx"},
        {own(quotedListItem), "Export List: \"a\"", "mtrx"},
        {own(A_NEW AExportCommentItem(String("note"))), "# note", "gnrc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        EXPECT_EQ(Text(c.item->GetOutlineText()), c.outline);
        EXPECT_EQ(c.item->GetTypeCode(), ExportTypeCode(c.code));
    }
    EXPECT_EQ(ExportTypeCode("loop"), int32_t('l') << 24 | int32_t('o') << 16 | int32_t('o') << 8 | 'p');
}

TEST(AExportLoopItemTest, KindWordsInAnyCase)
{
    // Case does not matter, but the word must match whole: "Nodes " with its blank falls back to
    // Elements, as an unknown word does.
    struct Case {
        const char* word;
        int32_t kind;
        const char* name;
        // Parameters has 0x90, the bits 0x10 and 0x80 together.
        uint32_t mask;
        int32_t contextKinds;
    } cases[] = {
        {"rows", AExportLoopItem::kRows, "Rows", 0x10, 0},
        {"ROWS", AExportLoopItem::kRows, "Rows", 0x10, 0},
        {"Elements", AExportLoopItem::kElements, "Elements", 0x20, 0x20},
        {"nOdEs", AExportLoopItem::kNodes, "Nodes", 0x40, 0x40},
        {"columns", AExportLoopItem::kColumns, "Columns", 0x10, 0},
        {"Blocks", AExportLoopItem::kBlocks, "Blocks", 0x80, 0x80},
        {"layers", AExportLoopItem::kLayers, "Layers", 0x10, 0x10},
        {"PARAMETERS", AExportLoopItem::kParameters, "Parameters", 0x90, 0},
        {"Nodes ", AExportLoopItem::kElements, "Elements", 0x20, 0x20},
        {"cells", AExportLoopItem::kElements, "Elements", 0x20, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        AExportLoopItem loop{String(c.word)};
        EXPECT_EQ(loop.GetKind(), c.kind);
        EXPECT_EQ(Text(loop.GetKindName()), c.name);
        EXPECT_EQ(loop.GetParameterMask(), c.mask);
        EXPECT_EQ(loop.GetContextKinds(), c.contextKinds);
    }
    AExportLoopItem loop;
    loop.SetKindByIndex(6);
    EXPECT_EQ(Text(loop.GetKindName()), "");
    EXPECT_EQ(loop.GetContextKinds(), 0);
    loop.SetKindByIndex(AExportLoopItem::kNodes);
    EXPECT_EQ(loop.GetParameterMask(), 0x40u);
    loop.ParseArgument(String("Loop for:Blocks"));
    EXPECT_EQ(loop.GetKind(), AExportLoopItem::kBlocks);
}

TEST(AExportItemTest, ParseArgumentTakesTheTextAfterTheKeyword)
{
    AExportFileItem file;
    // The cut is at the first colon; the later colon and the blank stay in the name.
    file.ParseArgument(String("Redirect output to: a:b"));
    EXPECT_EQ(Text(file.GetFileName(nullptr)), " a:b");
    AExportExprItem expr;
    expr.ParseArgument(String("Export expression: x [I4]"));
    EXPECT_EQ(Text(expr.GetText()), " x");
    EXPECT_EQ(Text(expr.FormatText()), "I4");
    AExportIfItem condition;
    // A line without a colon is taken whole.
    condition.ParseArgument(String("a > 0"));
    EXPECT_EQ(Text(condition.GetConditionText()), "a > 0");
    AExportCommentItem comment;
    comment.ParseArgument(String("#: note"));
    EXPECT_EQ(Text(comment.GetText()), "note");
    comment.ParseArgument(String("# "));
    EXPECT_EQ(Text(comment.GetText()), "");
}

TEST(AExportFileItemTest, BaseTextReplacesTheFirstMarker)
{
    AExportFileItem file{String("@BaseName@.nod")};
    String base("model");
    EXPECT_EQ(Text(file.GetFileName(&base)), "model.nod");
    EXPECT_EQ(Text(file.GetFileName(nullptr)), "@BaseName@.nod");
    // Only the first marker is replaced. The item itself knows just the spelling with @, so
    // $BaseName$ comes back unchanged below.
    file.SetFileName(String("a@BaseName@b@BaseName@"));
    EXPECT_EQ(Text(file.GetFileName(&base)), "amodelb@BaseName@");
    file.SetFileName(String("$BaseName$"));
    EXPECT_EQ(Text(file.GetFileName(&base)), "$BaseName$");
}

} // namespace
