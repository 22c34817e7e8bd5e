#pragma once

#include <cstdint>
#include <memory>

#include "AObject.h"
#include "AStreamable.h"
#include "GeneralValue.h"
#include "String.h"
#include "YBlock.h"

class AEvalContext;
class AFlatProgram;
class AFunCxList;
class AParseNode;
class AValueType;

// One expression: its text, the tree parsed from it on first use, and the
// function-context list that resolves its names. Its address identifies the
// parameter it computes.
class AExpression : public AObject, public AStreamable {
public:
    explicit AExpression(AFunCxList* functions);
    AExpression(const AExpression& other);
    AExpression& operator=(const AExpression&) { return *this; }
    ~AExpression() override;

    virtual void SetText(const String& text);
    virtual GeneralValue Eval(AEvalContext& context);
    virtual bool IsConstant();
    // True when the parsed tree calls no function, so that its value is the same for every
    // object, point and context (a text of NA too); false before the first parse.
    bool IsUniform();
    virtual bool Check(String& errorText);
    virtual String GetText();
    virtual AValueType* GetValueType();
    virtual void SetFunCxList(AFunCxList* functions);
    virtual void RenameReferences(const String& oldText, const String& newText, const YBlock<void*>& records);
    virtual bool ReferencesName(const String& name, void* record);
    // True when a name that resolved to the record holds name as one of its
    // dot-separated parts: a bare layer name, or a layer name before a dot.
    bool ReferencesPart(const String& name, void* record);
    virtual void DiscardTree();

    // Parse trees hold the expressions and layers their names resolved to. Whoever
    // deletes a parameter's expression or a layer advances the generation; a tree
    // built under an older one is parsed again before it is used.
    static void AdvanceGeneration();
    static uint64_t CurrentGeneration();

    // Stored as its text alone, under the tag "Expr"; the list is not stored.
    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;
    AClassTag GetTag() const override;
    // A new expression with the text "0" and no list, for reading.
    static AStreamable* CreateForStream();

    AFunCxList* GetFunCxList() const { return functions_; }
    bool HasTree() const { return tree_ != nullptr; }

private:
    AParseNode* ParseText(String* errorText);
    // Drops a tree built before the current generation, unless it is computing.
    void DropStaleTree();
    void ParseTree(String* errorText);

    String text_;
    AParseNode* tree_ = nullptr;
    // The tree flattened, when every node is of a plain kind; computed in its place.
    std::unique_ptr<AFlatProgram> program_;
    AFunCxList* functions_;
    int32_t busy_ = 0;
    uint64_t treeGeneration_ = 0;
};
