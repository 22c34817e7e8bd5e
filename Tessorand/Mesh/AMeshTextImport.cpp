#include "AMeshTextImport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <string>
#include <unordered_map>
#include <vector>

#include "AApplication.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "ARect.h"
#include "ERR.h"

namespace {

// The longest part of a line that skipping a comment or the rest of a line takes.
constexpr size_t kSkipLimit = 32767;
constexpr int32_t kWaitCursorInterval = 1000;
// Marks a node already listed while the elements are handed to the mesh.
constexpr int32_t kListedFlag = 0;

[[noreturn]] void FailImport()
{
    APendingError::Set(APendingError::kError, AMeshLayer::kImportError, AMeshLayer::kImportError);
    for (int n = 1; n <= 4; ++n)
        APendingError::SetParameter(n, String());
    ERR_FailSilent();
}

// A node or element number that the text gives twice: the elements would
// name other nodes after an export, so nothing of the text is taken.
[[noreturn]] void FailRepeatedNumber(const char* what, int32_t number, size_t line)
{
    APendingError::Set(APendingError::kError, AMeshLayer::kImportError, AMeshLayer::kRepeatedNumber);
    APendingError::SetParameter(1, String(what));
    APendingError::SetParameter(2, String(std::to_string(number).c_str()));
    APendingError::SetParameter(3, String(std::to_string(line).c_str()));
    APendingError::SetParameter(4, String());
    ERR_FailSilent();
}

// The text read as the stream extraction reads it, in the C locale: white
// space skipped before every field, across line ends. A CR before a LF ends
// the line as the LF does.
class Cursor {
public:
    explicit Cursor(std::istream& in)
    {
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            text_.append(chunk, size_t(in.gcount()));
        size_t kept = 0;
        for (size_t i = 0; i < text_.size(); ++i)
            if (!(text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n'))
                text_[kept++] = text_[i];
        text_.resize(kept);
    }

    void SkipComments()
    {
        while (pos_ < text_.size() && (text_[pos_] == '#' || text_[pos_] == '\n'))
            SkipLine();
    }
    void SkipLine()
    {
        const size_t stop = std::min(text_.size(), pos_ + kSkipLimit);
        while (pos_ < stop && text_[pos_++] != '\n') {
        }
    }
    char Letter()
    {
        SkipSpace();
        if (pos_ >= text_.size())
            FailImport();
        return text_[pos_++];
    }
    uint32_t Count()
    {
        SkipDelimiters();
        uint32_t value = 0;
        Parse(value);
        return value;
    }
    int32_t Integer()
    {
        SkipDelimiters();
        int32_t value = 0;
        Parse(value);
        return value;
    }
    double Real()
    {
        SkipDelimiters();
        if (pos_ + 1 < text_.size() && text_[pos_] == '+' && text_[pos_ + 1] != '-')
            ++pos_;
        double value = 0;
        Parse(value);
        // A node must lie somewhere.
        if (!std::isfinite(value))
            FailImport();
        return value;
    }

    // The line the cursor is on, counted from 1; the cursor only moves on,
    // so the line ends are counted once each.
    size_t Line()
    {
        lines_ += size_t(std::count(text_.begin() + long(counted_), text_.begin() + long(pos_), '\n'));
        counted_ = pos_;
        return lines_ + 1;
    }

private:
    void SkipSpace()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
    }
    // Before a number: white space and the delimiters an export may write
    // between fields (a comma, or another sign that starts no number).
    void SkipDelimiters()
    {
        while (pos_ < text_.size() && (IsSpace(text_[pos_]) || IsDelimiter(text_[pos_])))
            ++pos_;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
    static bool IsDelimiter(char c)
    {
        return std::ispunct(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != '#';
    }
    template <class T>
    void Parse(T& value)
    {
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first)
            FailImport();
        pos_ += size_t(end - first);
    }

    std::string text_;
    size_t pos_ = 0;
    size_t counted_ = 0;
    size_t lines_ = 0;
};

// What one import made, deleted once each unless the mesh took it.
class ReadItems {
public:
    ~ReadItems()
    {
        if (kept_)
            return;
        for (AGraphicElement* element : elements_)
            delete element;
        for (AGraphicNode* node : nodes_)
            delete node;
    }
    void Keep() { kept_ = true; }

    std::vector<AGraphicNode*> nodes_;
    std::vector<AGraphicElement*> elements_;

private:
    bool kept_ = false;
};

class Reader {
public:
    Reader(AMeshLayer& layer, std::istream& in, ARect* bounds, AProgressDialog* progress)
        : layer_(layer), cursor_(in), bounds_(bounds), progress_(progress)
    {}

    void Run()
    {
        cursor_.SkipComments();
        const uint32_t elements = cursor_.Count();
        const uint32_t nodes = cursor_.Count();
        cursor_.SkipLine();
        ReadItems items;
        std::unordered_map<int32_t, size_t> lines;
        for (uint32_t i = 0; i < nodes; ++i) {
            items.nodes_.push_back(ReadNode());
            Number("node", items.nodes_.back()->GetNumber(), lines);
        }
        lines.clear();
        // Numbers 1..n in order name the node lines by position; any other
        // numbering is looked up, as the export writes numbers.
        bool inOrder = true;
        for (size_t i = 0; i < items.nodes_.size() && inOrder; ++i)
            inOrder = items.nodes_[i]->GetNumber() == int32_t(i + 1);
        if (!inOrder)
            for (AGraphicNode* node : items.nodes_)
                byNumber_.emplace(node->GetNumber(), node);
        for (uint32_t i = 0; i < elements; ++i) {
            items.elements_.push_back(ReadElement(items.nodes_));
            Number("element", items.elements_.back()->GetNumber(), lines);
        }
        AddToMesh(items);
        items.Keep();
        for (AGraphicNode* node : items.nodes_)
            if (node->ElementCount() == 0)
                delete node;
    }

private:
    // Grows the caller's extent by the node; the first node counts even at
    // the origin, where the rectangle still looks empty.
    void Include(const APoint& p)
    {
        if (bounds_ == nullptr)
            return;
        if (!grown_) {
            low_ = high_ = p;
            if (!bounds_->IsEmpty()) {
                low_ = APoint(std::min(p.x, bounds_->GetX()), std::min(p.y, bounds_->GetY()));
                high_ = APoint(std::max(p.x, bounds_->GetMaxX()), std::max(p.y, bounds_->GetMaxY()));
            }
            grown_ = true;
        }
        low_ = APoint(std::min(low_.x, p.x), std::min(low_.y, p.y));
        high_ = APoint(std::max(high_.x, p.x), std::max(high_.y, p.y));
        *bounds_ = ARect(low_, high_);
    }

    // Keeps the line of the number just read; a number read before fails.
    void Number(const char* what, int32_t number, std::unordered_map<int32_t, size_t>& lines)
    {
        if (!lines.emplace(number, line_).second)
            FailRepeatedNumber(what, number, line_);
    }

    void Step(uint32_t i)
    {
        if (progress_ != nullptr)
            progress_->Advance(1.0);
        if (i % kWaitCursorInterval == 0)
            if (AApplication* application = AApplication::Current())
                application->UseWaitCursor();
    }

    AGraphicNode* ReadNode()
    {
        Step(++steps_);
        cursor_.SkipComments();
        line_ = cursor_.Line();
        if (cursor_.Letter() != 'N')
            FailImport();
        const int32_t number = cursor_.Integer();
        const double x = cursor_.Real();
        const double y = cursor_.Real();
        cursor_.SkipLine();
        AGraphicNode* node = A_NEW AGraphicNode(APoint(x, y));
        node->SetNumber(number);
        Include(APoint(x, y));
        return node;
    }

    AGraphicElement* ReadElement(const std::vector<AGraphicNode*>& nodes)
    {
        Step(++steps_);
        cursor_.SkipComments();
        line_ = cursor_.Line();
        const char letter = cursor_.Letter();
        const int32_t number = cursor_.Integer();
        int32_t refs[3];
        for (int32_t& ref : refs)
            ref = cursor_.Integer();
        cursor_.SkipLine();
        if (letter != 'E')
            FailImport();
        // A reference names a node that the text lists; a node fills one slot at most.
        AGraphicNode* corners[3];
        for (int k = 0; k < 3; ++k)
            corners[k] = NodeNamed(nodes, refs[k]);
        if (refs[0] == refs[1] || refs[1] == refs[2] || refs[0] == refs[2])
            FailImport();
        AGraphicElement* element = A_NEW AGraphicElement(corners[0], corners[1], corners[2]);
        element->SetNumber(number);
        return element;
    }

    AGraphicNode* NodeNamed(const std::vector<AGraphicNode*>& nodes, int32_t number) const
    {
        if (byNumber_.empty()) {
            if (number < 1 || size_t(number) > nodes.size())
                FailImport();
            return nodes[size_t(number - 1)];
        }
        const auto found = byNumber_.find(number);
        if (found == byNumber_.end())
            FailImport();
        return found->second;
    }

    void AddToMesh(ReadItems& items)
    {
        YBlock<AElement*> block(int32_t(items.elements_.size()));
        for (AGraphicElement* element : items.elements_)
            block.InsertAt(element, -1);
        // The nodes in the order the elements first use them, as adding the elements one by one adds them.
        YBlock<AMeshNode*> used(int32_t(items.nodes_.size()));
        for (AGraphicElement* element : items.elements_)
            for (uint16_t k = 0; k < element->NodeCount(); ++k) {
                AGraphicNode* node = element->GetGraphicNode(k);
                if (!node->TestUserFlag(kListedFlag)) {
                    node->SetUserFlag(kListedFlag);
                    used.InsertAt(node, -1);
                }
            }
        for (int32_t i = 0; i < used.Count(); ++i)
            static_cast<AGraphicNode*>(used.Item(i))->ClearUserFlag(kListedFlag);
        AGraphicMesh& mesh = layer_.GetMesh();
        ERR_FRAME(frame, "AMeshLayer") {
            mesh.AddElementsAndTheirNodes(block, used);
        }
        ERR_ON_FAILURE(frame) {
            // The mesh gives back what it took, so the items are deleted once each.
            YBlock<AElement*> taken;
            for (AGraphicElement* element : items.elements_)
                if (mesh.FindElementByNumber(element->GetNumber()) == element)
                    taken.InsertAt(element, -1);
            mesh.RemoveElements(taken);
            for (AGraphicNode* node : items.nodes_)
                if (mesh.FindNodeByNumber(node->GetNumber()) == node)
                    mesh.RemoveNode(node);
        }
    }

    AMeshLayer& layer_;
    Cursor cursor_;
    ARect* bounds_;
    AProgressDialog* progress_;
    uint32_t steps_ = 0;
    // The line of the record being read.
    size_t line_ = 0;
    bool grown_ = false;
    APoint low_, high_;
    // The listed nodes by number, when their numbers are not their positions.
    std::unordered_map<int32_t, AGraphicNode*> byNumber_;
};

} // namespace

void AMeshTextImport::Read(AMeshLayer& layer, std::istream& in, ARect* bounds, bool withProgress)
{
    AProgressDialog* progress =
        withProgress ? A_NEW AProgressDialog(String("Importing Mesh..."), false, true) : nullptr;
    ERR_FRAME(frame, "AMeshLayer") {
        Reader reader(layer, in, bounds, progress);
        reader.Run();
    }
    ERR_ON_FAILURE(frame) {
        if (progress != nullptr)
            progress->Close(false);
    }
    if (progress != nullptr)
        progress->Close(false);
}
