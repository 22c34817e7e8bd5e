/*
 * Writes a mesh as delimited text: a head with the counts, a line for each node, then a line for
 * each element, optionally with parameter columns or limited to the selection. Writer builds lines
 * in one growing buffer and hands it to the stream in large pieces. Head, NodeLine and ElementLine
 * fill the buffer, PutLine closes a line, and Flush passes on only closed lines. Run drives these
 * in order inside an error frame with a progress dialog, and answers false when the stream fails.
 */
#include "AMeshTextExport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "AProgressDialog.h"
#include "ATextExportDialog.h"
#include "AValueType.h"
#include "BreakState.h"
#include "EVENT.h"
#include "FormatRealRoundTrip.h"

namespace {

constexpr int32_t kNodeColumns = 80;
constexpr int32_t kElementColumns = 48;
// Given to the type's FormatValue for parameter values; coordinates go through FormatRealRoundTrip
// instead.
constexpr const char* kValueFormat = "%9.3lf";

// One parameter column. The key finds its values, and type may be null, in which case ValueText
// writes a placeholder.
struct Column {
    AOverrideValues::Key key;
    AValueType* type;
    String name;
};

// The order here is the order of the columns, for titles and values alike, so the two stay
// aligned.
std::vector<Column> ColumnsOf(AMeshLayer& layer, int32_t mask)
{
    ALayerInfo* info = layer.GetLayerInfo();
    std::vector<Column> columns;
    for (int32_t i = 0; i < info->CountParameters(mask); ++i)
        columns.push_back(Column{AOverrideValues::Key(info->GetParameterExpression(mask, i)),
                                 info->GetParameterType(mask, i), info->GetParameterName(mask, i)});
    return columns;
}

std::string Text(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// A stored value has the parameter's type; a computed one is a Real.
String ValueText(const Column& column, const GeneralValue& value, bool computed)
{
    // The placeholder keeps the field in its place, so later columns do not slide to the left.
    if (column.type == nullptr)
        return String("???");
    return column.type->FormatValue(computed ? ConvertValue(value, nullptr, column.type) : value, kValueFormat);
}

// Two-digit groups, for writing numbers a pair of digits at a time.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The decimal text of n at `at`, as to_chars writes it; answers its end.
inline char* WriteNumber(char* at, int32_t n)
{
    uint32_t u = uint32_t(n);
    if (n < 0) {
        *at++ = '-';
        // Negating as unsigned also works for the smallest int32_t, -2147483648, whose positive
        // value does not fit the signed type.
        u = 0u - u;
    }
    // One digit plus one for each power of ten reached: 1234 gives 1 + 3 = 4. Knowing the length
    // first lets the digits be written from the end.
    const int length = 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000) + (u >= 100000) + (u >= 1000000) +
                       (u >= 10000000) + (u >= 100000000) + (u >= 1000000000);
    char* const end = at + length;
    char* p = end;
    // Takes the last two digits each time: 12345 writes 45, then 23, and leaves 1 for the
    // single-digit branch below.
    while (u >= 100) {
        const uint32_t pair = 2 * (u % 100);
        u /= 100;
        p -= 2;
        p[0] = kDigitPairs[pair];
        p[1] = kDigitPairs[pair + 1];
    }
    if (u >= 10) {
        p[-2] = kDigitPairs[2 * u];
        p[-1] = kDigitPairs[2 * u + 1];
    } else {
        p[-1] = char('0' + u);
    }
    return end;
}

// One export's state: the fields as written, the columns and the stream.
class Writer {
public:
    // The layer, stream and options are kept by reference and must outlive the writer.
    Writer(AMeshLayer& layer, std::ostream& out, const ATextExportOptions& options)
        : layer_(layer), mesh_(layer.GetMesh()), out_(out), options_(options)
    {
        delimiter_ = Text(options.delimiter);
        // The two characters ^t stand for a tab, as a real one is hard to enter as text.
        if (delimiter_ == "^t" || delimiter_ == "^T")
            delimiter_ = "\t";
        // The prefix carries its own delimiter, so an empty prefix adds no empty field before the
        // number.
        nodePrefix_ = options.nodePrefix.IsEmpty() ? std::string() : Text(options.nodePrefix) + delimiter_;
        elemPrefix_ = options.elemPrefix.IsEmpty() ? std::string() : Text(options.elemPrefix) + delimiter_;
        // Without data both column lists stay empty, and the loops over them add nothing to titles
        // or lines.
        if (options.data) {
            nodeColumns_ = ColumnsOf(layer, kNodeColumns);
            elementColumns_ = ColumnsOf(layer, kElementColumns);
        }
    }

    bool Run();

private:
    // Lines gather in buffer_ and go to the stream in large pieces.
    static constexpr size_t kFlushSize = 1 << 16;
    bool Line(const std::string& text)
    {
        Append(text.data(), text.size());
        return PutLine();
    }
    // Ends the line being built in buffer_.
    bool PutLine()
    {
        Put('\n');
        lineStart_ = used_;
        // Below the limit only the stream's present state is reported, so a write error shows
        // after the flush that caused it.
        return used_ < kFlushSize ? bool(out_) : Flush();
    }
    // Writes the complete lines gathered so far.
    bool Flush()
    {
        out_.write(buffer_.data(), std::streamsize(lineStart_));
        // An unfinished line moves to the front and goes on growing there. After PutLine there is
        // none, and nothing is moved.
        std::copy(buffer_.begin() + std::ptrdiff_t(lineStart_), buffer_.begin() + std::ptrdiff_t(used_),
                  buffer_.begin());
        used_ -= lineStart_;
        lineStart_ = 0;
        return bool(out_);
    }
    // Room for n more bytes.
    char* Reserve(size_t n)
    {
        // Growing at least doubles the buffer and may move it, so a pointer from an earlier call
        // is no longer valid. used_ is not advanced here; the caller does that after writing.
        if (used_ + n > buffer_.size())
            buffer_.resize(std::max(2 * buffer_.size(), used_ + n));
        return buffer_.data() + used_;
    }
    void Append(const char* text, size_t n)
    {
        std::memcpy(Reserve(n), text, n);
        used_ += n;
    }
    void Append(const std::string& text) { Append(text.data(), text.size()); }
    void Append(const String& text) { Append(text.Data(), size_t(text.Length())); }
    // Copies text to where `at` points, room made: one store for the usual one-byte delimiter.
    static char* Copy(char* at, const std::string& text)
    {
        if (text.size() == 1) {
            *at = text[0];
            return at + 1;
        }
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    void Put(char c)
    {
        *Reserve(1) = c;
        ++used_;
    }
    bool Head();
    void NodeLine(int32_t index);
    void ElementLine(int32_t index);
    std::string TitlesOf(const std::vector<Column>& columns) const;

    AMeshLayer& layer_;
    AGraphicMesh& mesh_;
    std::ostream& out_;
    const ATextExportOptions& options_;
    std::string delimiter_;
    std::string nodePrefix_;
    std::string elemPrefix_;
    std::vector<Column> nodeColumns_;
    std::vector<Column> elementColumns_;
    // The spare 4096 bytes take a line begun just under kFlushSize, so only longer lines make the
    // buffer grow.
    std::vector<char> buffer_ = std::vector<char>(kFlushSize + 4096);
    // Bytes filled so far, the unfinished line included; never less than lineStart_.
    size_t used_ = 0;
    size_t lineStart_ = 0; // where the line being built begins in buffer_
};

std::string Writer::TitlesOf(const std::vector<Column>& columns) const
{
    std::string text;
    // Each name brings its delimiter in front, so the result can be added directly to the fixed
    // titles.
    for (const Column& column : columns)
        text += delimiter_ + Text(column.name);
    return text;
}

bool Writer::Head()
{
    const std::string& d = delimiter_;
    if (options_.selectionOnly && !Line("# Partial mesh!"))
        return false;
    if (options_.titles &&
        !Line("# Elements count" + d + "Nodes count" +
              (options_.data ? d + "Number of Node Parameters" + d + "Number of Element Parameters" : std::string())))
        return false;
    // A partial export counts only the selected items, matching the lines Run writes. Elements
    // come before nodes, the order in which the text import reads the two counts.
    const bool partial = options_.selectionOnly != 0;
    std::string counts = std::to_string(partial ? mesh_.SelectedElementCount() : mesh_.ElementCount()) + d +
                         std::to_string(partial ? mesh_.SelectedNodeCount() : mesh_.NodeCount());
    if (options_.data)
        counts += d + std::to_string(nodeColumns_.size()) + d + std::to_string(elementColumns_.size());
    if (!Line(counts))
        return false;
    return !options_.titles || Line("#" + d + "Node No." + d + "x Pos" + d + "yPos" + TitlesOf(nodeColumns_));
}

void Writer::NodeLine(int32_t index)
{
    AGraphicNode* node = mesh_.GraphicNodeAt(index);
    const APoint p = node->GetPosition();
    // The number and coordinates go straight into one reservation.
    char* at = Reserve(nodePrefix_.size() + 16 + 2 * (delimiter_.size() + 64));
    // The reservation gives 16 bytes to the number, which takes 11 at most, and 64 to each
    // coordinate. No other Reserve may come before used_ is set, or this pointer could go stale.
    at = Copy(at, nodePrefix_);
    at = WriteNumber(at, node->GetNumber());
    for (double coordinate : {p.x, p.y}) {
        at = Copy(at, delimiter_);
        // The formatter wants an array of 64 characters, so it is given the buffer at this spot;
        // its result moves the pointer past the text.
        at += FormatRealRoundTrip(coordinate, *reinterpret_cast<char(*)[64]>(at));
    }
    // Must be set before the columns are added, because Append writes at used_.
    used_ = size_t(at - buffer_.data());
    // A value that is not overridden is a computed one, so ValueText converts it to the column's
    // type first.
    for (const Column& column : nodeColumns_) {
        Append(delimiter_);
        Append(ValueText(column, mesh_.GetNodeValue(0, column.key, index, 1),
                         mesh_.NodeValues().IsNodeNotOverridden(column.key, node)));
    }
}

void Writer::ElementLine(int32_t index)
{
    AGraphicElement* element = mesh_.GraphicElementAt(index);
    const uint16_t count = element->NodeCount();
    // Each corner gets its delimiter and 16 bytes, enough for any int32_t.
    char* at = Reserve(elemPrefix_.size() + 16 + size_t(count) * (delimiter_.size() + 16));
    at = Copy(at, elemPrefix_);
    at = WriteNumber(at, element->GetNumber());
    for (uint16_t k = 0; k < count; ++k) {
        at = Copy(at, delimiter_);
        // Corners are written by node number, not by position in the mesh, so they match the
        // numbers on the node lines.
        at = WriteNumber(at, element->GetNode(k)->GetNumber());
    }
    used_ = size_t(at - buffer_.data());
    for (const Column& column : elementColumns_) {
        Append(delimiter_);
        Append(ValueText(column, mesh_.GetElementValue(0, column.key, index, 1),
                         mesh_.ElementValues().IsElementNotOverridden(column.key, element)));
    }
}

bool Writer::Run()
{
    const int32_t nodes = mesh_.NodeCount();
    const int32_t elements = mesh_.ElementCount();
    AProgressDialog* progress = A_NEW AProgressDialog(String("Mesh Export in progress..."), true, false);
    EVENT_ProcessPending();
    bool written = true;
    // The bar moves, and a break is seen, every so many lines: the clock is not read for each.
    // A break comes from the events the bar's update handles, so it is looked for just after.
    constexpr int32_t kProgressStep = 256;
    // How many items ahead memory is fetched. Prefetching is only a hint and has no effect on the
    // output.
    constexpr int32_t kAhead = 8;
    auto run = [&] {
        progress->BeginPhase(0, nodes, 50);
        if (!Head())
            return false;
        for (int32_t i = 0; i < nodes; ++i) {
            if (i % kProgressStep == 0) {
                progress->SetValue(i);
                // A break leaves the loop, not the function: the element part and the last flush
                // still follow, and Run can still answer true.
                if (IsBreakRequested())
                    break;
            }
            // The last eight nodes have nothing that far ahead, so the index is checked first.
            if (i + kAhead < nodes)
                __builtin_prefetch(mesh_.NodeAt(i + kAhead));
            if (options_.selectionOnly && !mesh_.GraphicNodeAt(i)->IsSelected())
                continue;
            NodeLine(i);
            if (!PutLine())
                return false;
        }
        progress->BeginPhase(0, elements, 50);
        // The blank line and the one starting with # are both passed over by the comment skipping
        // of the text import.
        if (options_.titles && !(Line("") && Line("#" + delimiter_ + "Elem No." + delimiter_ + "Node-1" + delimiter_ +
                                                  "Node-2" + delimiter_ + "Node-3" + TitlesOf(elementColumns_))))
            return false;
        // The node part reaches the stream before the elements start, so a write error ends the
        // export here.
        if (!Flush() || !out_.flush())
            return false;
        for (int32_t i = 0; i < elements; ++i) {
            if (i % kProgressStep == 0) {
                progress->SetValue(i);
                if (IsBreakRequested())
                    break;
            }
            // Elements and their nodes lie anywhere in memory: an element some lines ahead is
            // fetched early, and the nodes of one half as far ahead, which has arrived by then.
            if (i + 2 * kAhead < elements)
                __builtin_prefetch(mesh_.ElementAt(i + 2 * kAhead));
            // At i = 100 element 116 is fetched, along with the nodes of element 108, which was
            // itself fetched at i = 92.
            if (i + kAhead < elements) {
                const AElement* ahead = mesh_.ElementAt(i + kAhead);
                for (uint16_t k = 0; k < ahead->NodeCount(); ++k)
                    __builtin_prefetch(ahead->GetNode(k));
            }
            if (options_.selectionOnly && !mesh_.GraphicElementAt(i)->IsSelected())
                continue;
            ElementLine(i);
            if (!PutLine())
                return false;
        }
        // Writes what PutLine held back below the limit; without it the last lines would be lost.
        return Flush() && bool(out_.flush());
    };
    ERR_FRAME(frame, "AMeshLayer") {
        written = run();
    }
    // Flush stops at lineStart_, so a line half built when the failure came is not written.
    ERR_ON_FAILURE(frame) {
        // The lines completed before the failure are in the file, as when each went out at once.
        Flush();
        progress->Close(false);
    }
    progress->Close(false);
    return written;
}

} // namespace

bool AMeshTextExport::Write(AMeshLayer& layer, std::ostream& out, const ATextExportOptions& options)
{
    // The writer lives only for this call, so the references it keeps stay valid.
    Writer writer(layer, out, options);
    return writer.Run();
}

bool AMeshTextExport::AskOptions(ATextExportOptions& options)
{
    return ATextExportDialog::Ask(options, true);
}
