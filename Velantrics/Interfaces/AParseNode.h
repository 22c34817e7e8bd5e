#pragma once

#include <cstdint>

#include "AObject.h"
#include "GeneralValue.h"
#include "String.h"
#include "YBlock.h"

class AEvalContext;

// A node of a parsed expression. Nodes own their operands; a missing operand
// (null) exists only while the parser cleans up after an error.
class AParseNode : public AObject {
public:
    AParseNode() = default;
    ~AParseNode() override = default;

    virtual GeneralValue Set(const GeneralValue& value);
    virtual GeneralValue Eval(AEvalContext& context);
    virtual bool IsConstant();
    virtual bool IsUniform();
    virtual bool IsFunctionCall();
    // Whether a call in this subtree whose handle is record names the given
    // name (compared as names resolve) within the span of its name in text.
    virtual bool ReferencesName(const String& text, const String& name, void* record);
    // Replaces, in text, oldText by newText in the names of the calls whose
    // handle is one of records; from the end of the text towards its start.
    virtual void RenameReference(String& text, const String& oldText, const String& newText,
                                 const YBlock<void*>& records);

    // Whether computing this node may change the context it receives (a call
    // whose begin hook does); callers skip protective copies otherwise.
    virtual bool MayChangeContext();

    // Height of the subtree: 1 for a leaf. The parser bounds it so that the
    // recursive walks cannot exhaust the stack.
    int32_t Depth() const { return depth_; }

protected:
    static int32_t DepthOver(const AParseNode* child) { return child ? child->depth_ : 0; }
    void SetDepth(int32_t depth) { depth_ = depth; }

private:
    int32_t depth_ = 1;
};
