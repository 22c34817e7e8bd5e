#include "AMeshTextExport.h"

#include <charconv>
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
constexpr const char* kValueFormat = "%9.3lf";

struct Column {
    AOverrideValues::Key key;
    AValueType* type;
    String name;
};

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
std::string ValueText(const Column& column, const GeneralValue& value, bool computed)
{
    if (column.type == nullptr)
        return "???";
    return Text(column.type->FormatValue(computed ? ConvertValue(value, nullptr, column.type) : value, kValueFormat));
}

// One export's state: the fields as written, the columns and the stream.
class Writer {
public:
    Writer(AMeshLayer& layer, std::ostream& out, const ATextExportOptions& options)
        : layer_(layer), mesh_(layer.GetMesh()), out_(out), options_(options)
    {
        delimiter_ = Text(options.delimiter);
        if (delimiter_ == "^t" || delimiter_ == "^T")
            delimiter_ = "\t";
        nodePrefix_ = options.nodePrefix.IsEmpty() ? std::string() : Text(options.nodePrefix) + delimiter_;
        elemPrefix_ = options.elemPrefix.IsEmpty() ? std::string() : Text(options.elemPrefix) + delimiter_;
        if (options.data) {
            nodeColumns_ = ColumnsOf(layer, kNodeColumns);
            elementColumns_ = ColumnsOf(layer, kElementColumns);
        }
    }

    bool Run();

private:
    bool Line(const std::string& text)
    {
        out_ << text << '\n';
        return bool(out_);
    }
    // The line built in line_, written with its end in one piece.
    bool PutLine()
    {
        line_ += '\n';
        out_.write(line_.data(), std::streamsize(line_.size()));
        return bool(out_);
    }
    void AppendNumber(int32_t n)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        line_.append(digits, end);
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
    std::string line_;
};

std::string Writer::TitlesOf(const std::vector<Column>& columns) const
{
    std::string text;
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
    line_ = nodePrefix_;
    AppendNumber(node->GetNumber());
    for (double coordinate : {p.x, p.y}) {
        const String text = FormatRealRoundTrip(coordinate);
        line_ += delimiter_;
        line_.append(text.Data(), size_t(text.Length()));
    }
    for (const Column& column : nodeColumns_)
        line_ += delimiter_ + ValueText(column, mesh_.GetNodeValue(0, column.key, index, 1),
                                        mesh_.NodeValues().IsNodeNotOverridden(column.key, node));
}

void Writer::ElementLine(int32_t index)
{
    AGraphicElement* element = mesh_.GraphicElementAt(index);
    line_ = elemPrefix_;
    AppendNumber(element->GetNumber());
    for (uint16_t k = 0; k < element->NodeCount(); ++k) {
        line_ += delimiter_;
        AppendNumber(element->GetNode(k)->GetNumber());
    }
    for (const Column& column : elementColumns_)
        line_ += delimiter_ + ValueText(column, mesh_.GetElementValue(0, column.key, index, 1),
                                        mesh_.ElementValues().IsElementNotOverridden(column.key, element));
}

bool Writer::Run()
{
    const int32_t nodes = mesh_.NodeCount();
    const int32_t elements = mesh_.ElementCount();
    AProgressDialog* progress = A_NEW AProgressDialog(String("Mesh Export in progress..."), true, false);
    EVENT_ProcessPending();
    bool written = true;
    auto run = [&] {
        progress->BeginPhase(0, nodes, 50);
        if (!Head())
            return false;
        for (int32_t i = 0; i < nodes && !IsBreakRequested(); ++i) {
            progress->SetValue(i);
            if (options_.selectionOnly && !mesh_.GraphicNodeAt(i)->IsSelected())
                continue;
            NodeLine(i);
            if (!PutLine())
                return false;
        }
        progress->BeginPhase(0, elements, 50);
        if (options_.titles && !(Line("") && Line("#" + delimiter_ + "Elem No." + delimiter_ + "Node-1" + delimiter_ +
                                                  "Node-2" + delimiter_ + "Node-3" + TitlesOf(elementColumns_))))
            return false;
        out_.flush();
        for (int32_t i = 0; i < elements && !IsBreakRequested(); ++i) {
            progress->SetValue(i);
            if (options_.selectionOnly && !mesh_.GraphicElementAt(i)->IsSelected())
                continue;
            ElementLine(i);
            if (!PutLine())
                return false;
        }
        return bool(out_.flush());
    };
    ERR_FRAME(frame, "AMeshLayer") {
        written = run();
    }
    ERR_ON_FAILURE(frame) {
        progress->Close(false);
    }
    progress->Close(false);
    return written;
}

} // namespace

bool AMeshTextExport::Write(AMeshLayer& layer, std::ostream& out, const ATextExportOptions& options)
{
    Writer writer(layer, out, options);
    return writer.Run();
}

bool AMeshTextExport::AskOptions(ATextExportOptions& options)
{
    return ATextExportDialog::Ask(options, true);
}
