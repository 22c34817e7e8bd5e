/*
 * Compiles a template text into a flat list of items and runs that list as a small program.
 * SetText parses the text, and LinkBlocks tells openers and ends the positions they need. Run then
 * resets the run state, asks about files outside the base name's folder and executes the items by
 * programCounter_. Execute hands each item the template, whose methods let it jump, open and close
 * loops, substitute placeholders, evaluate expressions and write. Written text is wrapped in
 * WritePiece on its way to output_.
 */
#include "AExportTemplate.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>

#include "AExportEndLoopItem.h"
#include "AExportExpressionCache.h"
#include "AExportFileItem.h"
#include "AExportIfItem.h"
#include "AExportLoopItem.h"
#include "AExpression.h"
#include "ALayer.h"
#include "APendingError.h"
#include "AProgressDialog.h"
#include "AStreamBase.h"
#include "Alerts.h"
#include "ParseExportTemplate.h"

namespace {

namespace fs = std::filesystem;

std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

String FromStd(const std::string& text)
{
    return String(text.data(), int32_t(text.size()));
}

// The first "$BaseName$", in exact case, replaced by the base name.
String WithBaseName(const String& name, const String& baseName)
{
    static const String key("$BaseName$");
    int32_t at = name.FindString(key, 0);
    if (at < 0)
        return name;
    // For "$BaseName$.txt" and the base name "plate", at is 0: an empty head, then "plate", then
    // the suffix ".txt".
    String result = name.Mid(0, at);
    result += baseName;
    result += name.Suffix(at + key.Length());
    return result;
}

fs::path FolderOf(const String& baseName)
{
    // Made absolute first, so that a bare name such as "plate" yields the current directory and
    // not an empty parent path.
    fs::path base = fs::absolute(fs::path(Std(baseName))).lexically_normal();
    return base.parent_path();
}

// Compares the paths as text. Against "/a/b", "/a/b/c.txt" becomes "c.txt" and lies inside, while
// "/a/x.txt" becomes "../x.txt" and does not. An empty result means no relative path exists, as
// between different roots, and counts as outside.
bool LiesInFolder(const fs::path& file, const fs::path& folder)
{
    fs::path relative = file.lexically_relative(folder);
    if (relative.empty())
        return false;
    auto first = relative.begin();
    return *first != ".." && !relative.is_absolute();
}

String Decimal(int64_t value)
{
    // An int64_t takes at most 20 characters with its sign, so to_chars has room and its error
    // code needs no check.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return String(text, int32_t(end - text));
}

} // namespace

AExportTemplate::AExportTemplate() : delimiter_(", "), context_(0, 0, GeneralValue(), GeneralValue(), 1) {}

AExportTemplate::AExportTemplate(const String& text)
    : delimiter_(", "), context_(0, 0, GeneralValue(), GeneralValue(), 1)
{
    SetText(text);
}

// Copies only the text and compiles it again: each template deletes its own items, so two must not
// share them. Run state is not carried over.
AExportTemplate::AExportTemplate(const AExportTemplate& other)
    : AObject(other), delimiter_(", "), context_(0, 0, GeneralValue(), GeneralValue(), 1)
{
    SetText(other.text_);
}

AExportTemplate& AExportTemplate::operator=(const AExportTemplate& other)
{
    if (&other != this) {
        DeleteItems();
        SetText(other.text_);
    }
    return *this;
}

AExportTemplate::~AExportTemplate()
{
    DeleteItems();
}

// Parsing appends to items_, so a caller that replaces an existing template must call DeleteItems
// first, as assignment and ReadFrom do.
void AExportTemplate::SetText(const String& newText)
{
    text_ = newText;
    runnable_ = Compile();
}

bool AExportTemplate::IsRunnable() const
{
    return errorText_.IsEmpty() && items_.Count() > 0 && runnable_;
}

int AExportTemplate::Compile()
{
    String errors;
    int result = ParseExportTemplate(text_, this, AppendToTemplate, errors);
    // Runs after the parse because the positions it stores are final only once the list is
    // complete.
    LinkBlocks();
    return result;
}

void AExportTemplate::AppendItem(AExportItem* item)
{
    items_.InsertAt(item, -1);
}

// The parser's callback. The cast holds because Compile passes this template as the owner.
void AExportTemplate::AppendToTemplate(AExportItem* item, AObject* owner, int32_t)
{
    static_cast<AExportTemplate*>(owner)->AppendItem(item);
}

// Pairs every Loop with its End loop and every If with its End if; an end item
// with nothing open stays unlinked, as happens only in a template with errors.
void AExportTemplate::LinkBlocks()
{
    // A stack of the positions of open blocks. With If at 0, Loop at 1, an expression at 2, End
    // loop at 3 and End if at 4, the Loop gets end 3, its End loop gets 1, and the If gets end 4.
    YBlock<int32_t> open;
    for (int32_t position = 0; position < items_.Count(); ++position) {
        AExportItem* item = items_.Item(position);
        int32_t code = item->GetTypeCode();
        if (code == ExportTypeCode("loop") || code == ExportTypeCode("if  ")) {
            open.InsertAt(position, -1);
        } else if (code == ExportTypeCode("elop") && open.Count() > 0) {
            int32_t start = open.Last();
            open.RemoveAt(-1);
            static_cast<AExportEndLoopItem*>(item)->SetLoopIndex(start);
            // With crossed ends the innermost open block may be an If, so its type is checked. Its
            // position has left the stack either way.
            if (auto* loop = dynamic_cast<AExportLoopItem*>(items_.Item(start)))
                loop->SetEndIndex(position);
        } else if (code == ExportTypeCode("enif") && open.Count() > 0) {
            int32_t start = open.Last();
            open.RemoveAt(-1);
            if (auto* condition = dynamic_cast<AExportIfItem*>(items_.Item(start)))
                condition->SetEndIndex(position);
        }
    }
}

void AExportTemplate::DeleteItems()
{
    for (int32_t i = 0; i < items_.Count(); ++i)
        A_DELETE(items_.Item(i));
    items_.Clear();
}

void AExportTemplate::WriteTo(AStreamBase& stream)
{
    // Only the text is stored; ReadFrom rebuilds the items from it.
    stream.WriteString(text_);
}

void AExportTemplate::ReadFrom(AStreamBase& stream)
{
    String text;
    stream.ReadString(text);
    DeleteItems();
    SetText(text);
}

void AExportTemplate::ResetRun(ALayer* layer, const String& baseName, const String& delimiter, int32_t wrapWidth)
{
    delimiter_ = delimiter;
    wrapWidth_ = wrapWidth;
    baseName_ = baseName;
    programCounter_ = 0;
    column_ = 0;
    loopStack_.clear();
    layerStack_.clear();
    contextStack_.clear();
    // Keys, values and numbers are parallel arrays. These four entries stay at the bottom, below
    // those that loops push.
    placeholderKeys_ = {String("$DELIMITER$"), String("$CR$"), String("$LF$"), String("$HT$")};
    // "$CR$" is a line feed and "$LF$" a carriage return, in this pairing.
    placeholderValues_ = {String(", "), String("\n"), String("\r"), String("\t")};
    placeholderNumbers_.assign(placeholderValues_.size(), kNoNumber);
    // This entry belongs to the run and not to a loop, so the starting layer is current again
    // after the last PopLoop.
    layerStack_.push_back(layer);
    output_.BeginRun();
}

void AExportTemplate::Run(ALayer* layer, const String& baseName, const String& delimiter, int32_t wrapWidth)
{
    // Must come before the check for outside files, which resolves names against baseName_.
    ResetRun(layer, baseName, delimiter, wrapWidth);
    if (!ConfirmOutsideFiles())
        return;
    AProgressDialog progress(String("Export in progress..."), true, true);
    try {
        RunItems(progress);
        // Closes an output that the items left open.
        if (output_.IsOpen())
            CloseOutput();
    } catch (...) {
        // An exception from an item or from closing drops the output through Abandon, then goes on
        // to the caller.
        output_.Abandon();
        throw;
    }
}

void AExportTemplate::RunItems(AProgressDialog& progress)
{
    while (programCounter_ < items_.Count()) {
        items_.Item(programCounter_)->Execute(*this);
        // Also runs after an item has jumped; JumpTo allows for it.
        ++programCounter_;
        progress.Advance(1.0);
    }
}

// Relative names are taken from the base name's folder, absolute ones stay as they are.
// Normalizing gives "a/../b.txt" and "b.txt" the same result, which the duplicate check in
// FilesOutsideFolder relies on.
String AExportTemplate::ResolveFileName(const String& name) const
{
    fs::path file(Std(WithBaseName(name, baseName_)));
    if (file.is_relative())
        file = FolderOf(baseName_) / file;
    return FromStd(file.lexically_normal().string());
}

std::vector<String> AExportTemplate::FilesOutsideFolder() const
{
    std::vector<String> outside;
    fs::path folder = FolderOf(baseName_);
    for (int32_t i = 0; i < items_.Count(); ++i) {
        auto* file = dynamic_cast<AExportFileItem*>(items_.Item(i));
        if (file == nullptr)
            continue;
        String resolved = ResolveFileName(file->GetFileName(nullptr));
        if (LiesInFolder(fs::path(Std(resolved)), folder))
            continue;
        // Several File items may resolve to the same path; the prompt names it once.
        bool listed = false;
        for (const String& name : outside)
            listed = listed || name == resolved;
        if (!listed)
            outside.push_back(resolved);
    }
    return outside;
}

// A template may come inside a document from someone else: files it would
// write outside the export folder are written only when the modeller agrees.
bool AExportTemplate::ConfirmOutsideFiles() const
{
    std::vector<String> outside = FilesOutsideFolder();
    if (outside.empty())
        return true;
    String text("The export template writes outside the folder \"");
    text += FromStd(FolderOf(baseName_).string());
    text += "\":\n";
    for (const String& name : outside)
        text += String("    ") + name + "\n";
    text += "Write these files?";
    return WarningAlert(text);
}

void AExportTemplate::OpenOutput(const String& fileName)
{
    output_.Open(ResolveFileName(fileName));
}

void AExportTemplate::CloseOutput()
{
    output_.Close();
}

void AExportTemplate::JumpTo(int32_t position)
{
    // RunItems adds 1 after the current item returns: JumpTo(5) stores 4, and item 5 runs next.
    programCounter_ = position - 1;
}

// Call it while the loop item itself is executing, since programCounter_ is recorded as the loop's
// position. The key must be in upper case for Substitute to find it.
void AExportTemplate::PushLoop(const String& key, AExportItem* contextItem)
{
    loopStack_.push_back(programCounter_);
    placeholderKeys_.push_back(key);
    placeholderValues_.push_back(String());
    placeholderNumbers_.push_back(kNoNumber);
    // Starts with the enclosing layer; a later SetLayer changes only this entry, so PopLoop brings
    // the outer layer back.
    layerStack_.push_back(GetLayer());
    if (contextItem != nullptr)
        contextStack_.push_back(contextItem);
}

void AExportTemplate::SetLoopValue(const String& value)
{
    if (!placeholderValues_.empty()) {
        placeholderValues_.back() = value;
        // Drops a number still waiting to be turned into text, which would otherwise overwrite
        // this value in Substitute.
        placeholderNumbers_.back() = kNoNumber;
    }
}

// Keeps the number as it is; Substitute makes the text when one is needed, so steps whose number
// goes unused cost no conversion.
void AExportTemplate::SetLoopNumber(int32_t number)
{
    if (!placeholderNumbers_.empty())
        placeholderNumbers_.back() = number;
}

void AExportTemplate::PopLoop()
{
    if (loopStack_.empty())
        return;
    // Not every loop pushes a context item, so the top is removed only if it is the very item of
    // the loop being closed. This must precede the pop of loopStack_, which gives that position.
    if (!contextStack_.empty() && contextStack_.back() == items_.Item(loopStack_.back()))
        contextStack_.pop_back();
    loopStack_.pop_back();
    placeholderKeys_.pop_back();
    placeholderValues_.pop_back();
    placeholderNumbers_.pop_back();
    layerStack_.pop_back();
}

AExportItem* AExportTemplate::GetCurrentLoop()
{
    return loopStack_.empty() ? nullptr : items_.Item(loopStack_.back());
}

// Takes the innermost loop that answers a nonzero value, passing over loops that answer 0; the
// result is 0 when none does.
int32_t AExportTemplate::GetContextKinds()
{
    for (auto at = loopStack_.rbegin(); at != loopStack_.rend(); ++at)
        if (int32_t kinds = items_.Item(*at)->GetContextKinds())
            return kinds;
    return 0;
}

// Answers -1 both outside any loop and when the innermost one is not an AExportLoopItem.
int32_t AExportTemplate::GetCurrentLoopKind()
{
    auto* loop = dynamic_cast<AExportLoopItem*>(GetCurrentLoop());
    return loop != nullptr ? loop->GetKind() : -1;
}

ALayer* AExportTemplate::GetLayer()
{
    return layerStack_.empty() ? nullptr : layerStack_.back();
}

void AExportTemplate::SetLayer(ALayer* layer)
{
    if (!layerStack_.empty())
        layerStack_.back() = layer;
}

String AExportTemplate::Substitute(const String& text)
{
    // Every key begins with "$": a text without one has nothing to replace.
    if (text.IndexOf('$') < 0)
        return text;
    // Turns waiting loop numbers into text, once per number set; kNoNumber marks a value that is
    // already up to date.
    for (size_t k = 0; k < placeholderNumbers_.size(); ++k) {
        if (placeholderNumbers_[k] != kNoNumber) {
            placeholderValues_[k] = Decimal(placeholderNumbers_[k]);
            placeholderNumbers_[k] = kNoNumber;
        }
    }
    String result(text);
    // Goes from the newest entry to the oldest, so an inner loop's key wins over the same key
    // further out. Older keys inside an inserted value are replaced in later passes.
    for (size_t k = placeholderKeys_.size(); k-- > 0;) {
        const String& key = placeholderKeys_[k];
        const String& value = placeholderValues_[k];
        // Only the text is upper-cased, for the search alone: "x$i$" matches the key "$I$" and
        // becomes "x7" when the value is "7".
        int32_t at = result.ToUpper().FindString(key, 0);
        while (at >= 0) {
            String replaced = result.Mid(0, at);
            replaced += value;
            replaced += result.Suffix(at + key.Length());
            result = replaced;
            // Continues behind the inserted value, so a value that contains its own key cannot be
            // replaced endlessly.
            at = result.ToUpper().FindString(key, at + value.Length());
        }
    }
    return result;
}

// Lets the innermost context item fill the shared context anew on each call, so an expression sees
// the loop's present step.
AEvalContext& AExportTemplate::GetEvalContext()
{
    if (!contextStack_.empty())
        contextStack_.back()->SetupContext(*this, context_);
    return context_;
}

GeneralValue AExportTemplate::Evaluate(AExportExpressionCache& cache, const String& text)
{
    // The current layer serves as the function list for compiling, so the same text may be
    // compiled against different layers as loops change them.
    AFunCxList* functions = GetLayer();
    String errors;
    AExpression* expression = cache.Get(text, functions, errors);
    if (expression == nullptr) {
        APendingError::Clear();
        // The error carries the expression's text as parameter 1 and the compile errors as
        // parameter 2.
        APendingError::SetParameter(1, text);
        APendingError::SetParameter(2, errors);
        APendingError::Raise(APendingError::kError, AExportOutput::kExportError, AExportOutput::kBadExpressionMessage);
    }
    return expression->Eval(GetEvalContext());
}

void AExportTemplate::Write(const String& text, int32_t before, int32_t after)
{
    Write(text.Data(), text.Length(), before, after);
}

void AExportTemplate::Write(const char* text, int32_t length, int32_t before, int32_t after)
{
    // The delimiters and the text go out piece by piece, wrapped as their concatenation would be.
    for (int32_t i = 0; i < before; ++i)
        WritePiece(delimiter_.Data(), delimiter_.Length());
    WritePiece(text, length);
    for (int32_t i = 0; i < after; ++i)
        WritePiece(delimiter_.Data(), delimiter_.Length());
}

void AExportTemplate::WritePiece(const char* text, int32_t length)
{
    // A piece without a line feed that ends before the wrap width only moves the column.
    if (length > 0 && (wrapWidth_ < 1 || length < wrapWidth_ - column_) &&
        std::memchr(text, '\n', size_t(length)) == nullptr) {
        // With width 10 and column 6, three characters end at column 9 and take this path; four
        // would reach 10 and go through the walk below.
        column_ += length;
        output_.WriteWithoutFeeds(text, length);
        return;
    }
    if (wrapWidth_ < 1) {
        // No wrapping: a width below 1 would never let the walk advance.
        for (int32_t i = 0; i < length; ++i)
            column_ = text[i] == '\n' ? 0 : column_ + 1;
        Emit(text, length);
        return;
    }
    int32_t start = 0;
    for (int32_t i = 0; i < length; ++i) {
        column_ = text[i] == '\n' ? 0 : column_ + 1;
        // The character that reaches the width stays on its line and the feed follows it. With
        // width 10 and column 6, "abcdef" goes out as "abcd", a line feed and "ef", leaving column
        // 2.
        if (column_ >= wrapWidth_) {
            Emit(text + start, i + 1 - start);
            Emit("\n", 1);
            start = i + 1;
            column_ = 0;
        }
    }
    // The rest after the last break, of length 0 when the break fell on the final character.
    Emit(text + start, length - start);
}

void AExportTemplate::Emit(const char* text, int32_t length)
{
    output_.Write(text, length);
}
