#pragma once

#include <cstdint>
#include <istream>

#include "AObject.h"
#include "String.h"

class AArgumentList;
class AFunCxList;
class AParseNode;

// Turns the text of one expression into a parse tree, resolving every name
// through a function-context list while it parses. A parse yields a complete
// tree or none; the complaints are collected as one text of messages.
class AParser : public AObject {
public:
    enum Token : int32_t {
        kName = 256,
        kNumber = 257,
        kNotAvailable = 258,
        kEnd = 259,
        kEqual = 260,
        kNotEqual = 261,
        kGreater = 262,
        kGreaterEqual = 263,
        kLessEqual = 264,
        kLess = 265,
        kBadCharacter = 266,
    };

    // Counted errors beyond this abandon the parse.
    static constexpr int32_t kErrorLimit = 5;
    // Deepest tree (and deepest nesting) accepted; far above any real
    // expression, low enough that the recursive walks cannot exhaust the stack.
    static constexpr int32_t kMaxDepth = 256;

    // Reads the text from the front of the stream; names are looked up in the
    // list (which may be null: then no name is known) with the kind mask.
    AParser(std::istream& stream, AFunCxList* functions, int32_t kindMask);
    ~AParser() override;

    // The tree of the whole text, owned by the caller, or null.
    AParseNode* Parse();
    String GetErrors() const;
    int32_t GetErrorCount() const { return errorCount_; }

    int32_t NextToken();
    const String& GetTokenText() const { return tokenText_; }
    double GetNumber() const { return number_; }
    // Characters consumed before the current token, its leading blanks included.
    int32_t GetTokenPosition() const { return tokenPosition_; }
    // Position of the current token's first character (for a quoted name, the
    // first character after the quote).
    int32_t GetTokenStart() const { return tokenStart_; }

private:
    int Get();
    void PutBack(int c);
    int Peek();

    AParseNode* ParseOr();
    AParseNode* ParseAnd();
    AParseNode* ParseEquality();
    AParseNode* ParseRelational();
    AParseNode* ParseAdditive();
    AParseNode* ParseMultiplicative();
    AParseNode* ParsePrimary();
    AParseNode* ParseName();
    AParseNode* LookUp(const String& name, AArgumentList* arguments, bool brackets);
    // Abandons the parse when a node could not be made.
    AParseNode* Made(AParseNode* node);
    // Deletes the node and abandons the parse when it is too deep.
    AParseNode* Bounded(AParseNode* node);
    void EnterNesting();

    void AddError(const char* message);
    void AddMessage(const char* message);

    std::istream& stream_;
    AFunCxList* functions_;
    int32_t token_ = 0;
    String tokenText_;
    double number_ = 0.0;
    int32_t consumed_ = 0;
    bool failed_ = false;
    int32_t tokenPosition_ = 0;
    int32_t tokenStart_ = 0;
    String errorText_;
    int32_t errorCount_ = 0;
    int32_t kindMask_;
    int32_t nesting_ = 0;
};
