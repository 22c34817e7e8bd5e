#pragma once

#include <memory>

#include "AEvalContext.h"
#include "AFunctionRecord.h"
#include "AParseNode.h"

class AArgumentList;
class AFunCx;
class AValueType;

// A name, with or without an argument list, resolved by a function context.
class AFunctionCallNode : public AParseNode {
public:
    // Takes the argument list over.
    AFunctionCallNode(AFunCx* context, const String& name, void* record, AValueType* resultType,
                      AArgumentList* arguments);
    ~AFunctionCallNode() override;

    GeneralValue Eval(AEvalContext& context) override;
    bool IsConstant() override;
    bool IsUniform() override;
    bool IsFunctionCall() override;
    bool MayChangeContext() override;
    bool ReferencesName(const String& text, const String& name, void* record) override;
    void RenameReference(String& text, const String& oldText, const String& newText,
                         const YBlock<void*>& records) override;
    virtual String GetName();

    // The span of the name as written in the expression text: the position of
    // its first character and its length (quotes and surrounding blanks excluded).
    void SetNameSpan(int32_t position, int32_t length)
    {
        namePosition_ = position;
        nameLength_ = length;
    }
    int32_t GetNamePosition() const { return namePosition_; }
    int32_t GetNameLength() const { return nameLength_; }
    AFunCx* GetContext() const { return context_; }
    void* GetRecord() const { return record_; }
    AValueType* GetResultType() const { return resultType_; }
    AArgumentList* GetArguments() const { return arguments_; }
    // Computed without hooks or copies of the context (see EvalPlain), and the
    // string-map callback such a call runs directly, if any.
    bool IsPlain() const { return plain_; }
    AEvaluationCallback GetCallback() const { return callback_; }
    const String& GetNameText() const { return name_; }

private:
    // The position in text of the first occurrence of pattern inside the
    // name's span that matches as names resolve, or -1.
    int32_t FindInName(const String& text, const String& pattern) const;
    // Calls without hooks whose arguments and function leave the context as
    // it is: they are all given the caller's context.
    [[gnu::noinline]] GeneralValue EvalPlain(AEvalContext& context);
    // Calls with hooks, or whose arguments or function may change the
    // context, work on copies of it.
    [[gnu::noinline]] GeneralValue EvalGuarded(AEvalContext& context);
    GeneralValue Compute(AEvalContext& context, AEvalContext& working);

    int32_t namePosition_ = 0;
    int32_t nameLength_ = 0;
    AFunCx* context_;
    String name_;
    void* record_;
    AValueType* resultType_;
    AArgumentList* arguments_;
    // The copies of the caller's context that arguments and the function see,
    // kept with the node so that a computation builds no context of its own.
    AEvalContext working_;
    bool evaluating_ = false;
    bool hooks_;
    bool evaluateChanges_;
    // Some argument may change the context it is computed in.
    bool argumentsChange_ = false;
    bool plain_ = false;
    // The callback of a string-map function, called without its context's help.
    AEvaluationCallback callback_ = nullptr;
    bool direct_ = false;
    bool plainBare_ = false;
    // Room for the values of an argument list too long for the stack.
    std::unique_ptr<GeneralValue[]> spill_;
};
