/*
 * Reads template text line by line, builds an item for each command it knows and hands it straight
 * to the sink, so nothing is collected here. SplitLine cuts a line in two, Command chooses the
 * item, and a stack of open block kinds supplies the depth and pairs each end with its opener.
 * Problems are added to the caller's error text and counted while parsing goes on, until a limit
 * stops it. Blocks left open are reported once the lines run out.
 */
#include "ParseExportTemplate.h"

#include "AExportCommentItem.h"
#include "AExportEndFileItem.h"
#include "AExportEndIfItem.h"
#include "AExportEndLineItem.h"
#include "AExportEndLoopItem.h"
#include "AExportExprItem.h"
#include "AExportFileItem.h"
#include "AExportIfItem.h"
#include "AExportLineItem.h"
#include "AExportLoopItem.h"
#include "AExportMatrixItem.h"
#include "YBlock.h"

namespace {

// The values index kMismatch and kUnclosed, so the three must keep the same order.
enum BlockKind : int32_t { kFileBlock = 0, kLoopBlock = 1, kLineBlock = 2, kIfBlock = 3 };

// Six errors are survived; the seventh ends the parse.
constexpr int32_t kErrorLimit = 7;

const char* const kMismatch[] = {
    "* 'End file' missing 'File' command.\n",
    "* 'End loop' missing 'Loop' command.\n",
    "* 'End line' missing 'Line' command.\n",
    "* 'End if' missing 'If' command.\n",
};

const char* const kUnclosed[] = {
    "* 'File' missing 'End file' command.\n",
    "* 'Loop' missing 'End loop' command.\n",
    "* 'Line' missing 'End line' command.\n",
    "* 'If' missing 'End if' command.\n",
};

const char kMightNotExecute[] = "    Template might NOT execute!.\n";

String WithoutLeadingBlanks(const String& text)
{
    int32_t skip = text.SpanOf(String(" \t"));
    return text.Suffix(skip);
}

// Splits a line into its command (upper case) and its argument.
void SplitLine(const String& line, String& command, String& argument)
{
    // Only the first colon splits, so the argument may hold others: "Expr: a:b" gives "Expr" and
    // "a:b".
    int32_t colon = line.IndexOf(':');
    if (colon >= 0) {
        command = line.Mid(0, colon);
        argument = line.Suffix(colon + 1);
    } else if (!line.IsEmpty() && line.CharAt(0) == '#') {
        command = "#";
        // Drops the mark and the character after it: "# note" leaves "note", while "#" or "# "
        // leaves nothing.
        argument = line.Length() < 3 ? String() : line.Suffix(2);
    } else {
        command = line;
        argument = line;
    }
    // Commands match in any letter case; the argument keeps its own, since it may be a file name
    // or an expression.
    command = WithoutLeadingBlanks(command).ToUpper();
    argument = WithoutLeadingBlanks(argument);
}

AExportItem* Checked(AExportItem* item)
{
    if (!item)
        YBlockRaiseMemoryFailure();
    return item;
}

class TemplateParser {
public:
    TemplateParser(AObject* owner, AExportItemSink sink, String& errors) : owner(owner), sink(sink), errors(errors) {}

    // Answers false when the error limit stops the parse.
    bool Command(const String& command, const String& argument);
    void ReportOpenBlocks();
    int32_t ErrorCount() const { return errorCount; }

private:
    void Hand(AExportItem* item) { sink(Checked(item), owner, blocks.Count()); }
    void Open(AExportItem* item, int32_t kind)
    {
        // Handed over before the push, and Close pops before handing over, so an opener and its
        // end item get the same depth.
        Hand(item);
        blocks.InsertAt(kind, -1);
    }
    bool Close(AExportItem* (*make)(), int32_t kind);
    bool CountError();
    AExportItem* Simple(const String& command, const String& argument);

    AObject* owner;
    AExportItemSink sink;
    String& errors;
    YBlock<int32_t> blocks;
    int32_t errorCount = 0;
};

// Passed to Close as a function, so that no end item exists yet if the error limit stops the parse
// there.
template <class T>
AExportItem* MakeEnd()
{
    return A_NEW T;
}

bool TemplateParser::CountError()
{
    return ++errorCount < kErrorLimit;
}

bool TemplateParser::Close(AExportItem* (*make)(), int32_t kind)
{
    if (blocks.Count() == 0 || blocks.Last() != kind) {
        errors += kMismatch[kind];
        errors += kMightNotExecute;
        if (!CountError())
            return false;
    }
    // A mismatched end still closes the innermost block and yields its item: after Loop and If,
    // "End loop" counts an error, removes the If and is handed over at depth 1.
    if (blocks.Count() > 0)
        blocks.RemoveAt(-1);
    Hand(make());
    return true;
}

AExportItem* TemplateParser::Simple(const String& command, const String& argument)
{
    if (command == "EXPR" || command == "EXPORT EXPRESSION")
        return A_NEW AExportExprItem(argument);
    if (command == "MATRIX" || command == "EXPORT MATRIX")
        return A_NEW AExportMatrixItem(argument);
    if (command == "#" || command == "COMMENT")
        return A_NEW AExportCommentItem(argument);
    return nullptr;
}

bool TemplateParser::Command(const String& command, const String& argument)
{
    if (command == "FILE" || command == "REDIRECT OUTPUT TO")
        Open(A_NEW AExportFileItem(argument), kFileBlock);
    else if (command == "END FILE")
        return Close(MakeEnd<AExportEndFileItem>, kFileBlock);
    else if (command == "LOOP" || command == "LOOP FOR")
        Open(A_NEW AExportLoopItem(argument), kLoopBlock);
    else if (command == "END LOOP")
        return Close(MakeEnd<AExportEndLoopItem>, kLoopBlock);
    else if (command == "LINE" || command == "START A NEW LINE")
        Open(A_NEW AExportLineItem, kLineBlock);
    else if (command == "END LINE")
        return Close(MakeEnd<AExportEndLineItem>, kLineBlock);
    else if (command == "IF")
        Open(A_NEW AExportIfItem(argument), kIfBlock);
    else if (command == "END IF")
        return Close(MakeEnd<AExportEndIfItem>, kIfBlock);
    else if (AExportItem* item = Simple(command, argument))
        Hand(item);
    else {
        errors += "* unknown command: " + command + ".\n";
        errors += "    command was skipped.\n";
        return CountError();
    }
    return true;
}

void TemplateParser::ReportOpenBlocks()
{
    if (blocks.Count() == 0)
        return;
    // Innermost block first; however many are open, they count as one error.
    for (int32_t i = blocks.Count() - 1; i >= 0; --i)
        errors += kUnclosed[blocks.At(i)];
    errors += kMightNotExecute;
    ++errorCount;
}

} // namespace

int ParseExportTemplate(const String& text, AObject* owner, AExportItemSink sink, String& errors)
{
    errors.Clear();
    TemplateParser parser(owner, sink, errors);
    int32_t position = 0;
    while (position < text.Length()) {
        int32_t feed = text.FindChar('\n', position);
        int32_t end = feed < 0 ? text.Length() : feed;
        String line = text.Mid(position, end - position);
        // Line, End line and an empty line, each with its feed, make 15 characters: End line
        // leaves the position at 14 and is read, the empty line reaches 15 and ends the loop.
        position = feed < 0 ? text.Length() : feed + 1;
        // The last line is never processed: every writer ends the text with an empty line.
        if (position >= text.Length())
            break;
        String command;
        String argument;
        SplitLine(line, command, argument);
        if (command.IsEmpty())
            continue;
        // At the limit the open blocks go unreported, as the lines that might close them were not
        // read.
        if (!parser.Command(command, argument))
            return 0;
    }
    parser.ReportOpenBlocks();
    return parser.ErrorCount() == 0 ? 1 : 0;
}
