/*
 * Turns the text of an expression into a tree of nodes by recursive descent, one method for each
 * level of precedence from ParseOr down to ParsePrimary. NextToken reads one token ahead, and each
 * method returns with token_ on the first token it did not use. Names are resolved through the
 * list of function contexts while parsing. Errors collect in errorText_, and any counted error
 * makes Parse return null; too many errors, too much depth or lack of memory abandon the parse by
 * raising.
 */
#include "AParser.h"

#include <memory>

#include "AAddNode.h"
#include "AAndNode.h"
#include "AArgumentList.h"
#include "AConstantNode.h"
#include "ADivideNode.h"
#include "AEqualNode.h"
#include "AExpressionError.h"
#include "AFunCx.h"
#include "AFunCxList.h"
#include "AFunctionCallNode.h"
#include "AGreaterEqualNode.h"
#include "AGreaterNode.h"
#include "ALessEqualNode.h"
#include "ALessNode.h"
#include "AMultiplyNode.h"
#include "ANegateNode.h"
#include "ANotEqualNode.h"
#include "ANotNode.h"
#include "ANumberScanner.h"
#include "AOrNode.h"
#include "ASubtractNode.h"
#include "ERR.h"

namespace {

// Tree nodes and argument lists are freed with A_DELETE, so the default deleter of unique_ptr
// would not do.
struct DeleteNode {
    void operator()(AObject* node) const { A_DELETE(node); }
};
using NodePtr = std::unique_ptr<AParseNode, DeleteNode>;

// Spaces, dots and digits do not end a name, so "Total Sales" and dotted names arrive as one
// token.
bool EndsName(int c)
{
    switch (c) {
    case '+':
    case '-':
    case '/':
    case '*':
    case '(':
    case ')':
    case '<':
    case '>':
    case '!':
    case '&':
    case '|':
    case '=':
    case ',':
        return true;
    default:
        return c == std::char_traits<char>::eof();
    }
}

bool IsLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
    // The level is counted before EnterNesting checks it, and the destructor takes it back on each
    // normal return.
    explicit NestingLevel(int32_t& nesting) : nesting_(nesting) { ++nesting_; }
    ~NestingLevel() { --nesting_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int32_t& nesting_;
};

const char kTooDeep[] = "* The expression is nested too deeply.\n\n";

} // namespace

AParser::AParser(std::istream& stream, AFunCxList* functions, int32_t kindMask)
    : stream_(stream), functions_(functions), kindMask_(kindMask)
{}

AParser::~AParser() = default;

String AParser::GetErrors() const
{
    return errorText_;
}

int AParser::Get()
{
    int c = stream_.get();
    // consumed_ counts real characters only; token positions in the text are derived from it.
    if (c != std::char_traits<char>::eof())
        ++consumed_;
    return c;
}

void AParser::PutBack(int c)
{
    if (c == std::char_traits<char>::eof())
        return;
    stream_.clear(stream_.rdstate() & ~std::ios::eofbit);
    stream_.putback(char(c));
    --consumed_;
}

int AParser::Peek()
{
    int c = stream_.peek();
    // Looking ahead at the end must not leave eofbit set, or the next read would start on a stream
    // that is no longer good.
    if (c == std::char_traits<char>::eof())
        stream_.clear(stream_.rdstate() & ~std::ios::eofbit);
    return c;
}

int32_t AParser::NextToken()
{
    tokenPosition_ = consumed_;
    token_ = kEnd;
    // After an unreadable number each further token is kEnd, so the parser unwinds without
    // touching the stream.
    if (failed_)
        return token_;
    int c = Get();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        c = Get();
    // The token's first character is already counted, hence the minus one; the end of the text is
    // not counted and is handled below.
    tokenStart_ = consumed_ - 1;
    if (c == std::char_traits<char>::eof()) {
        tokenStart_ = consumed_;
        return token_ = kEnd;
    }
    switch (c) {
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '|':
        return token_ = c;
    case '=':
        return token_ = kEqual;
    case '!':
        if (Peek() == '=') {
            Get();
            return token_ = kNotEqual;
        }
        return token_ = '!';
    case '<':
        if (Peek() == '=') {
            Get();
            return token_ = kLessEqual;
        }
        if (Peek() == '>') {
            Get();
            return token_ = kNotEqual;
        }
        return token_ = kLess;
    case '>':
        if (Peek() == '=') {
            Get();
            return token_ = kGreaterEqual;
        }
        return token_ = kGreater;
    case '$': {
        // Both $NA and $N/A are accepted, in either case.
        int n = Peek();
        if (n == 'N' || n == 'n') {
            Get();
            int next = Peek();
            if (next == 'A' || next == 'a') {
                Get();
                return token_ = kNotAvailable;
            }
            if (next == '/') {
                Get();
                int a = Peek();
                if (a == 'A' || a == 'a') {
                    Get();
                    return token_ = kNotAvailable;
                }
                // Characters go back in reverse order of reading: first the slash, then the N, so
                // that they are read again as N and slash.
                PutBack('/');
            }
            PutBack(n);
        }
        return token_ = kBadCharacter;
    }
    case '\'': {
        // The start is set behind the opening quote, so it points at the name itself. Within
        // quotes a name may hold operator characters, as in 'a+b'.
        tokenStart_ = consumed_;
        tokenText_.Clear();
        for (int q = Get(); q != '\''; q = Get()) {
            if (q == std::char_traits<char>::eof())
                return token_ = kBadCharacter;
            tokenText_ += char(q);
        }
        return token_ = kName;
    }
    default:
        break;
    }
    if ((c >= '0' && c <= '9') || c == '.') {
        // The scanner needs the first character too. PutBack lowers consumed_ by one and taken
        // adds the whole number, so the count stays right.
        PutBack(c);
        int32_t taken = 0;
        if (ANumberScanner::Scan(stream_, number_, taken)) {
            consumed_ += taken;
        } else {
            // A number that cannot be read ends the text.
            number_ = 0.0;
            failed_ = true;
            stream_.setstate(std::ios::failbit);
        }
        return token_ = kNumber;
    }
    if (IsLetter(c)) {
        tokenText_.Clear();
        tokenText_ += char(c);
        while (!EndsName(Peek()))
            tokenText_ += char(Get());
        int32_t length = tokenText_.Length();
        // Spaces before an operator were collected with the name: "Total Sales + 1" yields "Total
        // Sales".
        while (length > 0 && tokenText_.CharAt(length - 1) == ' ')
            --length;
        tokenText_.Truncate(length);
        return token_ = kName;
    }
    return token_ = kBadCharacter;
}

void AParser::AddMessage(const char* message)
{
    // Adds text without counting an error; the caller has to return null itself.
    errorText_ += message;
}

void AParser::AddError(const char* message)
{
    errorText_ += message;
    // Up to kErrorLimit errors are collected and parsing goes on; the next one abandons the parse.
    if (++errorCount_ > kErrorLimit)
        AExpressionError::RaiseSilent();
}

AParseNode* AParser::Made(AParseNode* node)
{
    // Out of memory: a tree with a hole must not be handed out.
    if (node == nullptr)
        AExpressionError::RaiseSilent();
    return node;
}

AParseNode* AParser::Bounded(AParseNode* node)
{
    // A chain such as 1+1+1 is built by a loop, without recursion, yet its tree gets deeper with
    // each operator. The depth is therefore checked for each new node, which keeps later recursive
    // walks over the tree bounded.
    if (Made(node)->Depth() <= kMaxDepth)
        return node;
    A_DELETE(node);
    errorText_ += kTooDeep;
    ++errorCount_;
    // RaiseSilent must not return, as there is no node to hand back after it.
    AExpressionError::RaiseSilent();
}

void AParser::EnterNesting()
{
    // Guards the parser's own recursion: a long run of '(' goes deep before any node exists for
    // Bounded to measure.
    if (nesting_ <= kMaxDepth)
        return;
    errorText_ += kTooDeep;
    ++errorCount_;
    AExpressionError::RaiseSilent();
}

AParseNode* AParser::Parse()
{
    ERR_FRAME(frame, "AParser") {
        NextToken();
        // A text that is empty or only white space counts as the constant 0.
        if (token_ == kEnd)
            return Made(A_NEW AConstantNode(GeneralValue(0.0)));
        NodePtr tree(ParseOr());
        // Tokens left over, as in "2 (3)", mean that the text did not end where the expression
        // did.
        if (token_ != kEnd) {
            AddMessage("* Unknown character encountered when expecting one of: +, -, *, /.\n\n");
            return nullptr;
        }
        // Parsing goes on after an error, so a tree may exist but have gaps; it is dropped here.
        if (errorCount_ != 0)
            return nullptr;
        return tree.release();
    }
    ERR_ON_FAILURE(frame) {
        // Abandoned: the partial trees are gone, the messages stay.
        ERR_Recover(&frame);
    }
    return nullptr;
}

AParseNode* AParser::ParseOr()
{
    NodePtr node(ParseAnd());
    // The loop groups to the left: a|b|c becomes (a|b)|c.
    while (token_ == '|') {
        NextToken();
        AParseNode* right = ParseAnd();
        node.reset(Bounded(A_NEW AOrNode(node.release(), right)));
    }
    return node.release();
}

AParseNode* AParser::ParseAnd()
{
    NodePtr node(ParseEquality());
    while (token_ == '&') {
        NextToken();
        // Equality binds tighter than '&', so a=b&c=d needs no brackets.
        AParseNode* right = ParseEquality();
        node.reset(Bounded(A_NEW AAndNode(node.release(), right)));
    }
    return node.release();
}

AParseNode* AParser::ParseEquality()
{
    NodePtr node(ParseRelational());
    while (token_ == kEqual || token_ == kNotEqual) {
        // NextToken overwrites token_, so the operator is kept first.
        int32_t op = token_;
        NextToken();
        AParseNode* right = ParseRelational();
        AParseNode* left = node.release();
        node.reset(Bounded(op == kEqual ? static_cast<AParseNode*>(A_NEW AEqualNode(left, right))
                                        : A_NEW ANotEqualNode(left, right)));
    }
    return node.release();
}

AParseNode* AParser::ParseRelational()
{
    NodePtr node(ParseAdditive());
    // Comparisons can be chained and group to the left: 3>2>1 compares the result of 3>2 with 1.
    while (token_ == kGreater || token_ == kGreaterEqual || token_ == kLessEqual || token_ == kLess) {
        int32_t op = token_;
        NextToken();
        AParseNode* right = ParseAdditive();
        AParseNode* left = node.release();
        AParseNode* built;
        if (op == kGreater)
            built = A_NEW AGreaterNode(left, right);
        else if (op == kGreaterEqual)
            built = A_NEW AGreaterEqualNode(left, right);
        else if (op == kLessEqual)
            built = A_NEW ALessEqualNode(left, right);
        else
            built = A_NEW ALessNode(left, right);
        node.reset(Bounded(built));
    }
    return node.release();
}

AParseNode* AParser::ParseAdditive()
{
    NodePtr node(ParseMultiplicative());
    while (token_ == '+' || token_ == '-') {
        // Sums group to the left: 10-4-3 is (10-4)-3 = 3.
        int32_t op = token_;
        NextToken();
        AParseNode* right = ParseMultiplicative();
        AParseNode* left = node.release();
        node.reset(Bounded(op == '+' ? static_cast<AParseNode*>(A_NEW AAddNode(left, right))
                                     : A_NEW ASubtractNode(left, right)));
    }
    return node.release();
}

// The right operand is parsed by this level itself, so chains of * and /
// group to the right.
AParseNode* AParser::ParseMultiplicative()
{
    NodePtr node(ParsePrimary());
    // The recursive call takes the rest of the chain, so 8/4/2 is 8/(4/2) = 4.
    while (token_ == '*' || token_ == '/') {
        int32_t op = token_;
        NextToken();
        AParseNode* right;
        {
            // ParsePrimary has already given up its level here, so the recursion must be counted
            // on its own; otherwise a long chain of factors could go arbitrarily deep.
            NestingLevel level(nesting_);
            EnterNesting();
            right = ParseMultiplicative();
        }
        AParseNode* left = node.release();
        node.reset(Bounded(op == '*' ? static_cast<AParseNode*>(A_NEW AMultiplyNode(left, right))
                                     : A_NEW ADivideNode(left, right)));
    }
    return node.release();
}

AParseNode* AParser::ParsePrimary()
{
    NestingLevel level(nesting_);
    EnterNesting();
    switch (token_) {
    case kNumber: {
        // The guard owns the node while the next token is read.
        NodePtr guard(Made(A_NEW AConstantNode(GeneralValue(number_))));
        NextToken();
        return guard.release();
    }
    case kNotAvailable: {
        NodePtr guard(Made(A_NEW AConstantNode(GeneralValue::NotAvailable())));
        NextToken();
        return guard.release();
    }
    case kName:
        return ParseName();
    case '!': {
        NextToken();
        // The operand is a single primary, so signs bind tighter than any binary operator: !a=b is
        // (!a)=b and -a*b is (-a)*b.
        AParseNode* operand = ParsePrimary();
        return Bounded(A_NEW ANotNode(operand));
    }
    case '-': {
        NextToken();
        AParseNode* operand = ParsePrimary();
        return Bounded(A_NEW ANegateNode(operand));
    }
    case '(': {
        NextToken();
        NodePtr inner(ParseOr());
        // AddError usually returns; parsing then goes on past the wrong token, to find further
        // errors.
        if (token_ != ')')
            AddError("* A ')' is missing at end of function parameter list.\n\n");
        NextToken();
        return inner.release();
    }
    default:
        AddError("* Unknown character encountered.\n\n");
        // The null may become a child of a node above, but the counted error keeps Parse from
        // handing that tree out.
        return nullptr;
    }
}

AParseNode* AParser::ParseName()
{
    // Position and name are copied before NextToken, which may overwrite both with the next
    // token's.
    int32_t position = tokenStart_;
    String name(tokenText_);
    NextToken();
    bool brackets = false;
    std::unique_ptr<AArgumentList, DeleteNode> arguments(A_NEW AArgumentList);
    if (arguments == nullptr)
        AExpressionError::RaiseSilent();
    if (token_ == '(') {
        brackets = true;
        NextToken();
        // If the text ends before ')', each turn adds errors until AddError raises, which ends the
        // loop.
        while (token_ != ')') {
            arguments->Append(ParseOr());
            if (token_ != ',' && token_ != ')')
                AddError("* A character other than ',' or ')' encountered within a function parameter list.\n\n");
            if (token_ == ',') {
                NextToken();
                if (token_ != '(' && token_ != '-' && token_ != kName && token_ != kNumber && token_ != kNotAvailable)
                    AddError("* A bad character was detected after ','\n\n");
            }
        }
        NextToken();
    }
    AParseNode* node = LookUp(name, arguments.get(), brackets);
    if (node == nullptr)
        return nullptr;
    // The list is released only once a node has taken it over; after a failed lookup it is still
    // freed here.
    arguments.release();
    // LookUp creates nothing but AFunctionCallNode, so the cast holds. The span lets the node find
    // its name in the text again when renaming.
    static_cast<AFunctionCallNode*>(node)->SetNameSpan(position, name.Length());
    return Bounded(node);
}

AParseNode* AParser::LookUp(const String& name, AArgumentList* arguments, bool brackets)
{
    String message;
    AFunCxList* list = functions_;
    AFunCx* found = nullptr;
    void* handle = nullptr;
    AValueType* resultType = nullptr;
    int32_t start = 0;
    bool localOnly = false;
    // A dotted name is resolved part by part: for "A.B.F" the list for A is found first, then B in
    // it, and F is looked up as a function there. Only the first part may be found through owners;
    // later parts must belong to the list just reached. An unknown part makes list null and ends
    // the loop with nothing found.
    while (list != nullptr) {
        int32_t dot = name.FindChar('.', start);
        if (dot < 0) {
            found = list->FindFunction(String(name.Mid(start, name.Length() - start)), arguments, brackets, localOnly,
                                       kindMask_, handle, resultType, message);
            break;
        }
        list = list->FindSubContext(String(name.Mid(start, dot - start)), localOnly, message);
        start = dot + 1;
        localOnly = true;
    }
    if (found == nullptr) {
        // A message left by the lookup is more exact than the general one, so it is preferred.
        if (!message.IsEmpty()) {
            errorText_ += message;
        } else {
            errorText_ += "* Unknown function '";
            errorText_ += name;
            errorText_ += "' encountered.\n\n";
        }
        // The text is already complete; this call only counts the error, and comes last because it
        // may raise.
        AddError("");
        return nullptr;
    }
    // The node takes the argument list over.
    return Made(A_NEW AFunctionCallNode(found, name, handle, resultType, arguments));
}
