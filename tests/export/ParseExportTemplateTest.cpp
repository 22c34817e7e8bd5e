/*
 * Feeds template texts to ParseExportTemplate and checks the items, depths, error text and result
 * that come back. One test walks the table built by Cases; the other writes parsed items out as
 * text and parses that text again. In both, an ItemCollector goes in as the owner and its static
 * Sink as the callback, so the items land in one collector in the order they are handed over and
 * are freed with it.
 */
#include "ParseExportTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AExportItem.h"
#include "AExportListItem.h"

namespace {

// Owner that keeps what the parser hands over: each item's outline text and depth.
class ItemCollector : public AObject {
public:
    ~ItemCollector() override
    {
        for (AExportItem* item : items)
            A_DELETE(item);
    }

    static void Sink(AExportItem* item, AObject* owner, int32_t depth)
    {
        // The cast is unchecked: Sink may only be passed together with an ItemCollector as the
        // owner. The outline text is copied into a std::string at once, so rows stay comparable
        // whatever happens to the item.
        auto* self = static_cast<ItemCollector*>(owner);
        self->items.push_back(item);
        self->rows.emplace_back(item->GetOutlineText().CStr(), depth);
    }

    std::vector<AExportItem*> items;
    std::vector<std::pair<std::string, int32_t>> rows;
};

using Rows = std::vector<std::pair<std::string, int32_t>>;

// In each row result is 1 exactly when errors is empty, and errors holds the whole expected text,
// so the order of the messages counts too.
struct ParseCase {
    const char* name;
    std::string text;
    Rows rows;
    std::string errors;
    int result;
};

// Comes once, after the other messages, when a block command has no partner. Rows whose only
// errors are unknown commands do not have it.
const std::string kNotExecute = "    Template might NOT execute!.\n";
const std::string kFileOpen = "* 'File' missing 'End file' command.\n";
const std::string kLoopOpen = "* 'Loop' missing 'End loop' command.\n";

// The command is given as the parser reports it: in capitals, without leading blanks but with
// those before the colon. "Expr : 1" is therefore reported as "EXPR ", with its blank.
std::string Unknown(const std::string& command)
{
    return "* unknown command: " + command + ".\n    command was skipped.\n";
}

// Takes the line from a real list item, so the row follows that item's own wording. Its second
// line feed keeps the line from being dropped as the last one.
std::string ListLine()
{
    AExportListItem list;
    list.SetListText("x");
    return std::string(list.GetOutlineText().CStr()) + "\n\n";
}

std::vector<ParseCase> Cases()
{
    // The text after the last line feed is not parsed, nor is a final line closed by a single one:
    // "File: a\nEnd file\n" loses its "End file". New rows therefore need "\n\n" at the end unless
    // that loss is what they test. Open blocks are reported from the inside out, Loop before File.
    return {
        {"node example",
         "File: $BaseName$\nLoop: Nodes\nLine\nExpr: NodeNumber(); [I8]\nEnd line\nEnd loop\nEnd "
         "file\n\n",
         {{"Redirect output to: $BaseName$", 0},
          {"Loop for: Nodes", 1},
          {"Start a new line", 2},
          {"Export expression: NodeNumber(); [I8]", 3},
          {"End line", 2},
          {"End loop", 1},
          {"End file", 0}},
         "",
         1},
        {"last line lost", "File: a\nEnd file", {{"Redirect output to: a", 0}}, kFileOpen + kNotExecute, 0},
        {"last line lost with its feed",
         "File: a\nEnd file\n",
         {{"Redirect output to: a", 0}},
         kFileOpen + kNotExecute,
         0},
        {"last line kept", "File: a\nEnd file\n\n", {{"Redirect output to: a", 0}, {"End file", 0}}, "", 1},
        {"lower-case end keyword indented by tabs",
         "Loop: Nodes\n\t\tend loop\n\n",
         {{"Loop for: Nodes", 0}, {"End loop", 0}},
         "",
         1},
        {"end keyword with a trailing blank",
         "Loop: Nodes\nEnd loop \n\n",
         {{"Loop for: Nodes", 0}},
         Unknown("END LOOP ") + kLoopOpen + kNotExecute,
         0},
        {"keyword with a blank before the colon", "Expr : 1\n\n", {}, Unknown("EXPR "), 0},
        {"comment forms",
         "#\n#Word\n#: x\n\tCOMMENT:   x\n\n",
         {{"# ", 0}, {"# ord", 0}, {"# x", 0}, {"# x", 0}},
         "",
         1},
        {"indented hash without a colon", "  # y\n\n", {}, Unknown("# Y"), 0},
        {"hash, blank and word before a colon", "# note: x\n\n", {}, Unknown("# NOTE"), 0},
        {"lone Expr", "Expr\n\n", {{"Export expression: Expr [F8.2]", 0}}, "", 1},
        {"End if as the first line",
         "End if\nExpr: 1\n\n",
         {{"End if", 0}, {"Export expression: 1 [F8.2]", 0}},
         "* 'End if' missing 'If' command.\n" + kNotExecute,
         0},
        {"Loop followed by End if",
         "Loop: rows\nEnd if\nExpr: 1\n\n",
         {{"Loop for: Rows", 0}, {"End if", 0}, {"Export expression: 1 [F8.2]", 0}},
         "* 'End if' missing 'If' command.\n" + kNotExecute,
         0},
        {"seven unknown commands stop the parse",
         "A\nB\nC\nD\nE\nF\nG\nFile: x\n\n",
         {},
         Unknown("A") + Unknown("B") + Unknown("C") + Unknown("D") + Unknown("E") + Unknown("F") + Unknown("G"),
         0},
        {"seventh error on a mismatched end creates no item",
         "A\nB\nC\nD\nE\nF\nEnd line\n\n",
         {},
         Unknown("A") + Unknown("B") + Unknown("C") + Unknown("D") + Unknown("E") + Unknown("F") +
             "* 'End line' missing 'Line' command.\n" + kNotExecute,
         0},
        {"Loop open inside a File at the end",
         "File: a\nLoop: Nodes\n\n",
         {{"Redirect output to: a", 0}, {"Loop for: Nodes", 1}},
         kLoopOpen + kFileOpen + kNotExecute,
         0},
        {"empty text", "", {}, "", 1},
        {"empty and blank lines only", "\n \n\t\n\n", {}, "", 1},
        {"the line written for a List item", ListLine(), {}, Unknown("EXPORT LIST"), 0},
        {"long forms",
         "Redirect output to: f\nLoop for: LAYERS\nStart a new line\nIf: 1\nExport expression: "
         "x [E10.3]\nExport matrix: 2 [I3]\nEnd if\nEnd line\nEnd loop\nEnd file\n\n",
         {{"Redirect output to: f", 0},
          {"Loop for: Layers", 1},
          {"Start a new line", 2},
          {"If: 1", 3},
          {"Export expression: x [E10.3]", 4},
          {"Export matrix: 2 [I3]", 4},
          {"End if", 3},
          {"End line", 2},
          {"End loop", 1},
          {"End file", 0}},
         "",
         1},
    };
}

TEST(ParseExportTemplateTest, ItemsDepthsErrorsAndResult)
{
    for (const ParseCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ItemCollector owner;
        // Starts filled so that rows expecting no errors fail if the parser appends to the string
        // or leaves it untouched.
        String errors("stale");
        int result = ParseExportTemplate(String(c.text.c_str()), &owner, ItemCollector::Sink, errors);
        EXPECT_EQ(owner.rows, c.rows);
        EXPECT_EQ(std::string(errors.CStr()), c.errors);
        EXPECT_EQ(result, c.result);
    }
}

TEST(ParseExportTemplateTest, WrittenOutlineParsesBackIntoTheSameItems)
{
    ItemCollector first;
    String errors;
    // Stops here on failure, since comparing two broken parses would prove nothing.
    ASSERT_EQ(ParseExportTemplate(String("file: a.txt\n loop: Blocks\n  line\n   expr: x+1 [e9.3]\n"
                                         "   expr: \"q\";\n  end line\n# note\n end loop\nend file\n\n"),
                                  &first, ItemCollector::Sink, errors),
              1);
    String written;
    // The outline text carries no indentation, so the second parse has to find the depths again
    // from the begin and end commands alone.
    for (AExportItem* item : first.items)
        written += item->GetOutlineText() + "\n";
    written += "\n";
    ItemCollector second;
    EXPECT_EQ(ParseExportTemplate(written, &second, ItemCollector::Sink, errors), 1);
    EXPECT_EQ(second.rows, first.rows);
}

} // namespace
