/*
 * Carries an expression test from text to a result that can be compared. RunText builds an
 * expression over a function list together with a context, and hands both to RunExpression, which
 * catches a raised failure and copies value and error details into an Outcome. ParseText goes to
 * the parser directly, and Print turns the tree it returns into text. The pending error is static
 * state shared by all evaluations, so RunExpression clears it before and after each run.
 */
#pragma once
// Helpers of the expression tests: a context answering bare names, running an
// expression inside an error frame, and a printed form of parse trees.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AAddNode.h"
#include "AAndNode.h"
#include "AArgumentList.h"
#include "AConstantNode.h"
#include "ADivideNode.h"
#include "AEqualNode.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AFunCx.h"
#include "AFunCxList.h"
#include "AFunctionCallNode.h"
#include "AGreaterEqualNode.h"
#include "AGreaterNode.h"
#include "ALessEqualNode.h"
#include "ALessNode.h"
#include "AMathFunCx.h"
#include "AMultiplyNode.h"
#include "ANegateNode.h"
#include "ANotEqualNode.h"
#include "ANotNode.h"
#include "AOrNode.h"
#include "APendingError.h"
#include "AParser.h"
#include "ARealType.h"
#include "ASubtractNode.h"
#include "ERR.h"
#include "StringStream.h"

inline std::string ToStd(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

// Answers bare names (written without brackets): variables with fixed values,
// and parameters whose expressions are computed in the caller's context. A
// plain one declares that it has no hooks and leaves the context alone, as
// parameter contexts do; the others keep the protective defaults.
class TestNameFunCx : public AFunCx {
public:
    explicit TestNameFunCx(bool plain = false) : plain_(plain) {}

    int32_t HasAggregateHooks(void* handle) override { return plain_ ? 0 : AFunCx::HasAggregateHooks(handle); }
    int32_t EvaluateChangesContext(void* handle) override
    {
        return plain_ ? 0 : AFunCx::EvaluateChangesContext(handle);
    }

    void AddVariable(const char* name, double value) { names_.push_back({name, value, nullptr}); }
    // The expression is kept as a bare pointer and must outlive its use here. Add all names before
    // any are looked up: handles point into the vector, and a later push_back may move its
    // entries.
    void AddParameter(const char* name, AExpression* expression) { names_.push_back({name, 0, expression}); }

    // Letter case is ignored, and the first entry wins when a name was added twice. The entry's
    // address goes out as the handle that Evaluate later gets back, and the result type is always
    // Real. A name written with brackets is declined.
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle,
                         AValueType*& resultType, String&) override
    {
        if (brackets)
            return nullptr;
        for (Entry& entry : names_) {
            if (String(entry.name.c_str()).ToUpper() == name.ToUpper()) {
                handle = &entry;
                resultType = ARealType::Instance();
                return this;
            }
        }
        return nullptr;
    }

    GeneralValue Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context) override
    {
        Entry* entry = static_cast<Entry*>(handle);
        // The parameter runs in the same context, so the caller's error tolerance and point apply
        // to it too, and a failure inside it passes up to the caller's frame.
        if (entry->expression != nullptr)
            return entry->expression->Eval(context);
        return GeneralValue(entry->value);
    }

    // Compares letter case exactly, unlike FindFunction: a name added as "Speed" is found there as
    // SPEED, but here only as "Speed". An unknown name gives null.
    void* HandleOf(const char* name)
    {
        for (Entry& entry : names_)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

private:
    struct Entry {
        std::string name;
        double value;
        AExpression* expression;
    };
    std::vector<Entry> names_;
    bool plain_;
};

// When failed is set, value and status still hold their initial zeros, so test failed before
// trusting them.
struct Outcome {
    double value = 0;
    int32_t status = 0;
    bool failed = false;
    int32_t kind = 0;
    int32_t error = 0;
    int32_t message = 0;
    std::string parameter1, parameter2, parameter3;
};

inline Outcome RunExpression(AExpression& expression, AEvalContext& context)
{
    // Without this, an error left pending by earlier work would be reported as this run's.
    APendingError::Clear();
    Outcome outcome;
    ERR_FRAME(frame, "ExpressionTest") {
        GeneralValue value = expression.Eval(context);
        outcome.value = value.GetReal();
        outcome.status = value.GetStatus();
    }
    ERR_ON_FAILURE(frame) {
        outcome.failed = true;
        ERR_Recover(&frame);
    }
    // The error details are copied on both paths, with or without a failure, and must be taken
    // before the Clear below wipes them.
    outcome.kind = APendingError::Kind();
    outcome.error = APendingError::ErrorNumber();
    outcome.message = APendingError::MessageNumber();
    outcome.parameter1 = ToStd(APendingError::Parameter(1));
    outcome.parameter2 = ToStd(APendingError::Parameter(2));
    outcome.parameter3 = ToStd(APendingError::Parameter(3));
    APendingError::Clear();
    return outcome;
}

// With the default tolerance of 0 a failure is raised, not returned as an error value. The
// expression lives only for this call; the Outcome holds copies of the strings and nothing that
// points into it.
inline Outcome RunText(AFunCxList* list, const char* text, int32_t tolerant = 0, APoint point = APoint())
{
    AExpression expression(list);
    expression.SetText(String(text));
    AEvalContext context;
    context.SetErrorTolerant(tolerant);
    context.SetPoint(point);
    return RunExpression(expression, context);
}

struct ParseResult {
    AParseNode* tree = nullptr;
    std::string errors;
    int32_t errorCount = 0;
};

inline ParseResult ParseText(AFunCxList* list, const char* text)
{
    String source(text);
    StringStream in(source);
    AParser parser(in, list, 0xffff);
    ParseResult result;
    result.tree = parser.Parse();
    String errors = parser.GetErrors();
    // The error text is copied because the parser and its source are gone once this returns.
    result.errors.assign(errors.Data(), size_t(errors.Length()));
    result.errorCount = parser.GetErrorCount();
    return result;
}

// The tree as (operator left right), constants as %g, calls as name(args).
inline std::string Print(AParseNode* node)
{
    if (node == nullptr)
        return "null";
    struct Op {
        const char* text;
        bool (*is)(AParseNode*);
    };
// Pairs an operator's sign with a dynamic_cast test. The lambda captures nothing, so it converts
// to the plain function pointer in the table.
#define OP(text, cls)                                                        \
    {                                                                        \
        text, [](AParseNode* n) { return dynamic_cast<cls*>(n) != nullptr; } \
    }
    static const Op binaries[] = {
        OP("+", AAddNode),     OP("-", ASubtractNode),      OP("*", AMultiplyNode),   OP("/", ADivideNode),
        OP(">", AGreaterNode), OP(">=", AGreaterEqualNode), OP("<=", ALessEqualNode), OP("<", ALessNode),
        OP("=", AEqualNode),   OP("!=", ANotEqualNode),     OP("&", AAndNode),        OP("|", AOrNode),
    };
#undef OP
    // Operands are printed by recursion, so an add with a multiply as its right side gives "(+ 1
    // (* 2 3))".
    for (const Op& op : binaries)
        if (op.is(node)) {
            ABinaryNode* binary = static_cast<ABinaryNode*>(node);
            return std::string("(") + op.text + " " + Print(binary->Left()) + " " + Print(binary->Right()) + ")";
        }
    if (auto* n = dynamic_cast<ANotNode*>(node))
        return "(! " + Print(n->Operand()) + ")";
    if (auto* n = dynamic_cast<ANegateNode*>(node))
        return "(neg " + Print(n->Operand()) + ")";
    if (auto* call = dynamic_cast<AFunctionCallNode*>(node)) {
        String name = call->GetName();
        std::string text(name.Data(), size_t(name.Length()));
        AArgumentList* arguments = call->GetArguments();
        // A call without arguments prints as its bare name, so the output does not show whether
        // brackets were written.
        if (arguments->Count() == 0)
            return text;
        text += "(";
        for (int32_t i = 0; i < arguments->Count(); ++i)
            text += (i ? " " : "") + Print(arguments->At(i));
        return text + ")";
    }
    // A node that matched none of the kinds above is taken as a constant: evaluating it in a fresh
    // context gives its number.
    AEvalContext context;
    GeneralValue value = node->Eval(context);
    // Status 1 and status 2 both print as $NA.
    if (!value.IsValid())
        return "$NA";
    // %g keeps six significant digits, so even "-1.23457e-308" needs just 14 bytes with its
    // terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value.GetReal());
    return buffer;
}
