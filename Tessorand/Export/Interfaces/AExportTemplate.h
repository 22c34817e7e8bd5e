#pragma once
// A compiled export template: the template text and the items parsed from it,
// with each Loop and If item linked to its end item. A run walks the items as
// a small machine with a program counter, a stack of running loops, a table of
// placeholders, a stack of current layers, a stack of items that give
// expressions their context, and the output file.

#include <cstdint>
#include <vector>

#include "AEvalContext.h"
#include "AExportOutput.h"
#include "AObject.h"
#include "String.h"
#include "YBlock.h"

class AExportExpressionCache;
class AExportItem;
class AExportLoopItem;
class ALayer;
class AProgressDialog;
class AStreamBase;

class AExportTemplate : public AObject {
public:
    AExportTemplate();
    explicit AExportTemplate(const String& text);
    AExportTemplate(const AExportTemplate& other);
    AExportTemplate& operator=(const AExportTemplate& other);
    ~AExportTemplate() override;

    // Stores the text and compiles it.
    virtual void SetText(const String& text);
    virtual String GetText() const { return text_; }
    // Always empty: a compile keeps no messages.
    virtual String GetParseErrors() const { return errorText_; }
    // Writes the layer's data through the items. File names resolve against
    // the folder of baseName; files that would land outside it are named in a
    // question first, and when it is declined nothing is written. A failure
    // ends the run with the output closed and goes on to the caller.
    virtual void Run(ALayer* layer, const String& baseName, const String& delimiter, int32_t wrapWidth);
    // Empties the file at its first opening in a run; later openings append.
    virtual void OpenOutput(const String& fileName);
    virtual void CloseOutput();
    // The item at position runs next.
    virtual void JumpTo(int32_t position);
    virtual void PushLoop(const String& key, AExportItem* contextItem);
    virtual void SetLoopValue(const String& value);
    // The innermost placeholder's value is the number's decimal text, made only when a text
    // asks for it.
    void SetLoopNumber(int32_t number);
    virtual void PopLoop();
    virtual AExportItem* GetCurrentLoop();
    // The first non-zero context kinds of the running loops, innermost first.
    virtual int32_t GetContextKinds();
    // Writes the text between copies of the delimiter, broken at the wrap width.
    virtual void Write(const String& text, int32_t before, int32_t after);
    void Write(const char* text, int32_t length, int32_t before, int32_t after);
    virtual ALayer* GetLayer();
    virtual void SetLayer(ALayer* layer);
    virtual bool IsRunnable() const;
    virtual int32_t GetCurrentLoopKind();
    // Every placeholder of the table, innermost first, in any letter case.
    virtual String Substitute(const String& text);
    // The context, prepared by the innermost context-giving item.
    virtual AEvalContext& GetEvalContext();
    virtual String GetDelimiter() const { return delimiter_; }
    // Parses the text, appending to the items held, and links the blocks.
    virtual int Compile();
    // Takes ownership of the item.
    virtual void AppendItem(AExportItem* item);

    // The substituted text computed as an expression over the current layer's
    // functions; a text that does not read fails the run.
    GeneralValue Evaluate(AExportExpressionCache& cache, const String& text);
    int32_t GetProgramCounter() const { return programCounter_; }

    // The stored form: the text alone.
    void WriteTo(AStreamBase& stream);
    void ReadFrom(AStreamBase& stream);

    int32_t ItemCount() const { return items_.Count(); }
    AExportItem* ItemAt(int32_t position) const { return items_.Item(position); }

private:
    static void AppendToTemplate(AExportItem* item, AObject* owner, int32_t depth);
    void LinkBlocks();
    void DeleteItems();
    void ResetRun(ALayer* layer, const String& baseName, const String& delimiter, int32_t wrapWidth);
    void RunItems(AProgressDialog& progress);
    // The resolved names of the File items that lie outside the base folder.
    std::vector<String> FilesOutsideFolder() const;
    bool ConfirmOutsideFiles() const;
    String ResolveFileName(const String& name) const;
    void Emit(const char* text, int32_t length);
    // Emits one piece of a written text, wrapping at the width.
    void WritePiece(const char* text, int32_t length);

    String baseName_;
    String delimiter_;
    int32_t wrapWidth_ = 999;
    int32_t column_ = 0;
    String text_;
    YBlock<AExportItem*> items_;
    String errorText_;
    int runnable_ = 0;
    int32_t programCounter_ = 0;
    AExportOutput output_;
    std::vector<int32_t> loopStack_;
    std::vector<String> placeholderKeys_;
    std::vector<String> placeholderValues_;
    // Per placeholder, a number whose decimal text is its value still to be made, or kNoNumber.
    static constexpr int64_t kNoNumber = INT64_MIN;
    std::vector<int64_t> placeholderNumbers_;
    std::vector<ALayer*> layerStack_;
    std::vector<AExportItem*> contextStack_;
    AEvalContext context_;
};
