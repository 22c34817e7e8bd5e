/*
 * Keeps an expression as text and derives a parse tree, and where possible a flat program, when a
 * method first needs it. The text is what lasts: it alone goes to a stream, and changing it or the
 * function list drops the tree until the next use. AdvanceGeneration makes existing trees stale at
 * once by counting up; each expression notices at its next use. busy_ marks a running evaluation,
 * which reveals circular references and keeps the stale check from deleting a tree in use.
 */
#include "AExpression.h"

#include <memory>

#include "AEvalContext.h"
#include "AExpressionError.h"
#include "AFlatProgram.h"
#include "AParseNode.h"
#include "AParser.h"
#include "ARealType.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AValueType.h"
#include "ERR.h"
#include "StringStream.h"

namespace {

AStreamClassRegistrar gRegistrar(AExpression::CreateForStream, MakeClassTag("Expr"));

uint64_t gGeneration = 0;

} // namespace

AExpression::AExpression(AFunCxList* functions) : text_("0"), functions_(functions) {}

AExpression::AExpression(const AExpression& other) : AObject(), AStreamable(), functions_(other.functions_)
{
    // Only the text is taken over; sharing the tree would have both destructors delete it.
    AExpression::SetText(other.text_);
}

AExpression::~AExpression()
{
    DiscardTree();
}

void AExpression::DiscardTree()
{
    // The program points to names held by the tree's nodes, so it goes before the tree.
    program_.reset();
    if (tree_ != nullptr)
        A_DELETE(tree_);
    tree_ = nullptr;
}

void AExpression::AdvanceGeneration()
{
    ++gGeneration;
}

uint64_t AExpression::CurrentGeneration()
{
    return gGeneration;
}

void AExpression::DropStaleTree()
{
    if (tree_ != nullptr && busy_ == 0 && treeGeneration_ != gGeneration)
        DiscardTree();
}

void AExpression::ParseTree(String* errorText)
{
    tree_ = ParseText(errorText);
    treeGeneration_ = gGeneration;
    if (tree_ != nullptr)
        program_ = AFlatProgram::Compile(tree_);
}

void AExpression::SetText(const String& text)
{
    DiscardTree();
    text_ = text.IsEmpty() ? String("0") : text;
}

String AExpression::GetText()
{
    return text_;
}

AValueType* AExpression::GetValueType()
{
    return ARealType::Instance();
}

void AExpression::SetFunCxList(AFunCxList* functions)
{
    functions_ = functions;
    DiscardTree();
}

AParseNode* AExpression::ParseText(String* errorText)
{
    String copy(text_);
    StringStream stream(copy);
    AParser parser(stream, functions_, 0xffff);
    AParseNode* tree = parser.Parse();
    if (errorText != nullptr)
        *errorText = parser.GetErrors();
    return tree;
}

GeneralValue AExpression::Eval(AEvalContext& context)
{
    // An override is the object's own value: no parse, no circularity.
    if (context.HasOverride(this))
        return context.GetOverrideValue(this);
    DropStaleTree();
    if (tree_ == nullptr) {
        // Such a text never gets a tree, so the other methods also test for it before they parse.
        if (IsNAText(text_))
            return GeneralValue::NotAvailable();
        ParseTree(nullptr);
    }
    // If A needs B and B needs A, the second entry into A finds busy_ at 1 and ends here instead
    // of recursing without end.
    if (busy_ != 0) {
        // Computing this expression needs its own value.
        if (context.IsErrorTolerant() == 0)
            AExpressionError::Raise(AExpressionError::kCircularReference, text_.CStr());
        return GeneralValue::NotANumber();
    }
    if (tree_ == nullptr)
        return GeneralValue::NotANumber(); // a text that does not parse
    try {
        busy_ = 1;
        // Without a program, because Compile refused the tree, the nodes compute the value
        // themselves.
        GeneralValue result = program_ != nullptr ? program_->Run(context) : tree_->Eval(context);
        busy_ = 0;
        return result;
    } catch (const ERR_Failure& failure) {
        busy_ = 0;
        if (context.IsErrorTolerant() == 0)
            throw;
        // A tolerant computation ends the failure: the frame that recovers is
        // opened where the failure is caught, so that computations that do not
        // fail pay nothing for it.
        ERR_Frame frame(__FILE__, __LINE__, "AExpression");
        frame.Catch(failure);
        ERR_Recover(&frame);
        // The message of the ended failure must not linger as if it were still pending.
        AExpressionError::Clear();
        return GeneralValue::NotANumber();
    } catch (...) {
        busy_ = 0;
        throw;
    }
}

bool AExpression::IsConstant()
{
    DropStaleTree();
    if (tree_ != nullptr)
        return tree_->IsConstant();
    if (IsNAText(text_))
        return true;
    // This tree serves the one question and is deleted again; it is neither kept nor compiled.
    AParseNode* tree = ParseText(nullptr);
    if (tree == nullptr)
        return false;
    bool constant = tree->IsConstant();
    A_DELETE(tree);
    return constant;
}

bool AExpression::IsUniform()
{
    DropStaleTree();
    if (tree_ != nullptr)
        return tree_->IsUniform();
    // Nothing is parsed here, so without a tree the answer is a cautious false.
    return IsNAText(text_);
}

bool AExpression::Check(String& errorText)
{
    DropStaleTree();
    if (tree_ != nullptr || IsNAText(text_))
        return true;
    // errorText is written only when a parse takes place; an existing tree leaves it untouched.
    ParseTree(&errorText);
    return tree_ != nullptr;
}

void AExpression::RenameReferences(const String& oldText, const String& newText, const YBlock<void*>& records)
{
    DropStaleTree();
    if (tree_ == nullptr && !IsNAText(text_))
        ParseTree(nullptr);
    if (tree_ == nullptr)
        return;
    tree_->RenameReference(text_, oldText, newText, records);
    // The renaming edited text_ in place, so the tree no longer matches it and is parsed afresh at
    // the next use.
    DiscardTree();
}

bool AExpression::ReferencesName(const String& name, void* record)
{
    DropStaleTree();
    if (tree_ == nullptr && !IsNAText(text_))
        ParseTree(nullptr);
    if (tree_ == nullptr)
        return false;
    // The dot restricts the search to qualified names: "Size" looks for ".Size", whereas
    // ReferencesPart looks for the name as given.
    return tree_->ReferencesName(text_, String(".") + name, record);
}

bool AExpression::ReferencesPart(const String& name, void* record)
{
    DropStaleTree();
    if (tree_ == nullptr && !IsNAText(text_))
        ParseTree(nullptr);
    if (tree_ == nullptr)
        return false;
    return tree_->ReferencesName(text_, name, record);
}

void AExpression::Write(AStreamBase& stream)
{
    stream.WriteString(text_);
}

void AExpression::Read(AStreamBase& stream)
{
    DiscardTree();
    stream.ReadString(text_);
    busy_ = 0;
}

AClassTag AExpression::GetTag() const
{
    return MakeClassTag("Expr");
}

AStreamable* AExpression::CreateForStream()
{
    // Read brings only the text, so the function list has to come through SetFunCxList.
    return A_NEW AExpression(nullptr);
}
