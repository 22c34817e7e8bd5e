#include "AFunctionCallNode.h"

#include <algorithm>
#include <memory>
#include <new>

#include "AArgumentList.h"
#include "AEvalContext.h"
#include "AFunCx.h"
#include "AStringMapFunCx.h"

namespace {

// Calls with up to this many arguments keep their values on the stack.
constexpr int32_t kInlineArguments = 8;

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

AFunctionCallNode::AFunctionCallNode(AFunCx* context, const String& name, void* record, AValueType* resultType,
                                     AArgumentList* arguments)
    : context_(context),
      name_(name),
      record_(record),
      resultType_(resultType),
      arguments_(arguments),
      hooks_(context->HasAggregateHooks(record) != 0),
      evaluateChanges_(context->EvaluateChangesContext(record) != 0)
{
    int32_t depth = 0;
    for (int32_t i = 0; arguments_ != nullptr && i < arguments_->Count(); ++i) {
        AParseNode* argument = arguments_->At(i);
        depth = std::max(depth, DepthOver(argument));
        if (argument != nullptr && argument->MayChangeContext())
            argumentsChange_ = true;
    }
    plain_ = !hooks_ && !evaluateChanges_ && !argumentsChange_ && arguments_ != nullptr &&
             arguments_->Count() <= kInlineArguments;
    if (arguments_ != nullptr && arguments_->Count() > kInlineArguments)
        spill_.reset(new GeneralValue[size_t(arguments_->Count())]);
    // A function of one kind of object leaves the check of the context's
    // object to its string-map context.
    if (plain_ && dynamic_cast<AStringMapFunCx*>(context) != nullptr &&
        static_cast<AFunctionRecord*>(record)->GetRequiredObjectKind() == AEvalContext::kNoObject)
        callback_ = static_cast<AFunctionRecord*>(record)->GetEvaluate();
    direct_ = callback_ != nullptr && arguments_->Count() == 0;
    plainBare_ = plain_ && callback_ == nullptr && arguments_->Count() == 0;
    SetDepth(1 + depth);
}

AFunctionCallNode::~AFunctionCallNode()
{
    A_DELETE(arguments_);
}

GeneralValue AFunctionCallNode::Eval(AEvalContext& context)
{
    if (direct_) {
        // The commonest call: a string-map function without arguments, X().
        GeneralValue result;
        callback_(result, context.GetPoint(), context.GetValueSlot1(), context.GetValueSlot2(),
                  AArgumentValues(nullptr, 0), static_cast<AFunctionRecord*>(record_), context.GetObjectIndex(),
                  context_);
        return result;
    }
    // A bare name, such as a parameter.
    if (plainBare_)
        return context_->Evaluate(name_, AArgumentValues(nullptr, 0), record_, context);
    return plain_ ? EvalPlain(context) : EvalGuarded(context);
}

// No hook, and nothing that could change the caller's context: the arguments
// and the function see it as it is.
GeneralValue AFunctionCallNode::EvalPlain(AEvalContext& context)
{
    alignas(GeneralValue) unsigned char room[kInlineArguments * sizeof(GeneralValue)];
    GeneralValue* values = reinterpret_cast<GeneralValue*>(room);
    int32_t count = arguments_->Count();
    for (int32_t i = 0; i < count; ++i)
        new (&values[i]) GeneralValue(arguments_->At(i)->Eval(context));
    if (callback_ == nullptr)
        return context_->Evaluate(name_, AArgumentValues(values, count), record_, context);
    // What the string-map context's Evaluate does.
    GeneralValue result;
    callback_(result, context.GetPoint(), context.GetValueSlot1(), context.GetValueSlot2(),
              AArgumentValues(values, count), static_cast<AFunctionRecord*>(record_), context.GetObjectIndex(),
              context_);
    return result;
}

GeneralValue AFunctionCallNode::EvalGuarded(AEvalContext& context)
{
    if (evaluating_) {
        // Computed again while it computes (a tree evaluated outside its
        // expression's guard): on a working context of its own.
        AEvalContext working;
        return Compute(context, working);
    }
    evaluating_ = true;
    try {
        GeneralValue result = Compute(context, working_);
        evaluating_ = false;
        return result;
    } catch (...) {
        evaluating_ = false;
        throw;
    }
}

GeneralValue AFunctionCallNode::Compute(AEvalContext& context, AEvalContext& working)
{
    int32_t count = arguments_ != nullptr ? arguments_->Count() : 0;
    // Values are written before they are read: the inline room stays uninitialised.
    alignas(GeneralValue) unsigned char inlineRoom[kInlineArguments * sizeof(GeneralValue)];
    std::unique_ptr<GeneralValue[]> heapValues;
    GeneralValue* values = reinterpret_cast<GeneralValue*>(inlineRoom);
    if (count > kInlineArguments) {
        // Long argument lists use the node's own room, unless the node is
        // computed again inside itself.
        if (&working == &working_ && spill_ != nullptr) {
            values = spill_.get();
        } else {
            heapValues.reset(new GeneralValue[size_t(count)]);
            values = heapValues.get();
        }
    }
    if (hooks_)
        context_->BeginAggregate(name_, context, record_, arguments_);
    try {
        // Each argument and the function see the caller's context as it is;
        // a copy is made only for what could change it.
        for (int32_t i = 0; i < count; ++i) {
            if (argumentsChange_) {
                working = context;
                new (&values[i]) GeneralValue(arguments_->At(i)->Eval(working));
            } else {
                new (&values[i]) GeneralValue(arguments_->At(i)->Eval(context));
            }
        }
        AEvalContext* given = &context;
        if (evaluateChanges_) {
            working = context;
            given = &working;
        }
        GeneralValue result = context_->Evaluate(name_, AArgumentValues(values, count), record_, *given);
        if (hooks_)
            context_->EndAggregate(name_, context, record_, arguments_);
        return result;
    } catch (...) {
        // The end hook restores what the begin hook changed, on every way out.
        if (hooks_)
            context_->EndAggregate(name_, context, record_, arguments_);
        throw;
    }
}

bool AFunctionCallNode::IsConstant()
{
    return context_->IsConstantFunction() != 0;
}

bool AFunctionCallNode::IsUniform()
{
    for (int32_t i = 0; arguments_ != nullptr && i < arguments_->Count(); ++i) {
        AParseNode* argument = arguments_->At(i);
        if (argument != nullptr && !argument->IsUniform())
            return false;
    }
    return context_->IsUniformFunction(record_) != 0;
}

bool AFunctionCallNode::IsFunctionCall()
{
    return true;
}

bool AFunctionCallNode::MayChangeContext()
{
    return hooks_;
}

String AFunctionCallNode::GetName()
{
    return name_;
}

int32_t AFunctionCallNode::FindInName(const String& text, const String& pattern) const
{
    int32_t length = pattern.Length();
    int32_t begin = namePosition_;
    int32_t end = std::min(namePosition_ + nameLength_, text.Length());
    if (length == 0 || begin < 0)
        return -1;
    // A pattern matches whole dot-separated parts of the name; its own leading
    // or trailing dot stands for the boundary on that side.
    bool needsStart = pattern.CharAt(0) != '.';
    bool needsEnd = pattern.CharAt(length - 1) != '.';
    for (int32_t at = begin; at + length <= end; ++at) {
        if (needsStart && at > begin && text.CharAt(at - 1) != '.')
            continue;
        if (needsEnd && at + length < end && text.CharAt(at + length) != '.')
            continue;
        int32_t i = 0;
        while (i < length && Upper(text.CharAt(at + i)) == Upper(pattern.CharAt(i)))
            ++i;
        if (i == length)
            return at;
    }
    return -1;
}

bool AFunctionCallNode::ReferencesName(const String& text, const String& name, void* record)
{
    for (int32_t i = 0; arguments_ != nullptr && i < arguments_->Count(); ++i) {
        AParseNode* argument = arguments_->At(i);
        if (argument != nullptr && argument->ReferencesName(text, name, record))
            return true;
    }
    if (record_ != record)
        return false;
    return FindInName(text, name) >= 0;
}

void AFunctionCallNode::RenameReference(String& text, const String& oldText, const String& newText,
                                        const YBlock<void*>& records)
{
    // Arguments stand after the name: renaming them first keeps the name's
    // position valid.
    for (int32_t i = arguments_ != nullptr ? arguments_->Count() - 1 : -1; i >= 0; --i) {
        AParseNode* argument = arguments_->At(i);
        if (argument != nullptr)
            argument->RenameReference(text, oldText, newText, records);
    }
    if (records.Find(record_) < 0)
        return;
    int32_t at = FindInName(text, oldText);
    if (at >= 0)
        text.Range(at, oldText.Length()) = newText;
}
