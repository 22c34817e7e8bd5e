/*
 * Checks the parser in layers: the tokens it reads and their positions, the shape of the trees it
 * builds, and the messages and error count it leaves when it builds none. Token tests drive
 * AParser directly on a stream, while the others go through ParseText and a list of mathematical
 * functions. Trees are compared in printed prefix form as well as by value, because different
 * groupings can compute the same number. The last test holds nesting to AParser::kMaxDepth.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "ExpressionFixture.h"

namespace {

// An expected token. A null text is not compared, but number is compared for every token and is 0
// unless the token is a number.
struct Token {
    int32_t code;
    const char* text; // name text, or null
    double number;
};

// A token as read. The text is a copy, because the parser moves on to the next token before the
// list is checked.
struct Read {
    int32_t code;
    std::string text;
    double number;
};

// Reads tokens up to and including the end token, so every expected list closes with one. Reading
// tokens needs no function list, hence the null.
std::vector<Read> Tokens(const char* text)
{
    String source(text);
    StringStream in(source);
    AParser parser(in, nullptr, 0xffff);
    std::vector<Read> tokens;
    // The bound stops a parser that never reports the end; the result then has 20 entries and
    // fails the size check.
    for (int i = 0; i < 20; ++i) {
        int32_t code = parser.NextToken();
        tokens.push_back({code, ToStd(parser.GetTokenText()), code == AParser::kNumber ? parser.GetNumber() : 0});
        if (code == AParser::kEnd)
            break;
    }
    return tokens;
}

// Root list with the mathematical functions.
struct MathRoot {
    AFunCxList list;
    MathRoot() { list.AddContext(A_NEW AMathFunCx); }
};

} // namespace

TEST(AParserTest, Tokens)
{
    const int32_t N = AParser::kName, K = AParser::kNumber, E = AParser::kEnd, B = AParser::kBadCharacter;
    // Single-character operators use the character as their code, and <> and != share one code. A
    // name may contain spaces, dots, $ and #; blanks around it are dropped, but a trailing tab is
    // kept. A $ starts a token only as $NA or $N/A in any case: in $N/x it is one bad character,
    // and N, / and x are then read normally. An unclosed quote swallows the rest as one bad
    // character. There are no hexadecimal numbers, so 0x1F is 0 followed by the name x1F.
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    } cases[] = {
        {"a <= b", {{N, "a", 0}, {AParser::kLessEqual, nullptr, 0}, {N, "b", 0}, {E, nullptr, 0}}},
        {"1<>2 != 3",
         {{K, nullptr, 1},
          {AParser::kNotEqual, nullptr, 0},
          {K, nullptr, 2},
          {AParser::kNotEqual, nullptr, 0},
          {K, nullptr, 3},
          {E, nullptr, 0}}},
        {"!x>=y>z<w=v",
         {{'!', nullptr, 0},
          {N, "x", 0},
          {AParser::kGreaterEqual, nullptr, 0},
          {N, "y", 0},
          {AParser::kGreater, nullptr, 0},
          {N, "z", 0},
          {AParser::kLess, nullptr, 0},
          {N, "w", 0},
          {AParser::kEqual, nullptr, 0},
          {N, "v", 0},
          {E, nullptr, 0}}},
        {"&()*+,-/|",
         {{'&', nullptr, 0},
          {'(', nullptr, 0},
          {')', nullptr, 0},
          {'*', nullptr, 0},
          {'+', nullptr, 0},
          {',', nullptr, 0},
          {'-', nullptr, 0},
          {'/', nullptr, 0},
          {'|', nullptr, 0},
          {E, nullptr, 0}}},
        {"$na $N/A $n/a",
         {{AParser::kNotAvailable, nullptr, 0},
          {AParser::kNotAvailable, nullptr, 0},
          {AParser::kNotAvailable, nullptr, 0},
          {E, nullptr, 0}}},
        {"$x $N+1", {{B, nullptr, 0}, {N, "x $N", 0}, {'+', nullptr, 0}, {K, nullptr, 1}, {E, nullptr, 0}}},
        {"$N/x", {{B, nullptr, 0}, {N, "N", 0}, {'/', nullptr, 0}, {N, "x", 0}, {E, nullptr, 0}}},
        {"'x+y' 'open", {{N, "x+y", 0}, {B, nullptr, 0}, {E, nullptr, 0}}},
        {" Domain Outline.Density  +1",
         {{N, "Domain Outline.Density", 0}, {'+', nullptr, 0}, {K, nullptr, 1}, {E, nullptr, 0}}},
        {"a1.b$#c\t,", {{N, "a1.b$#c\t", 0}, {',', nullptr, 0}, {E, nullptr, 0}}},
        {"1.5e2x", {{K, nullptr, 150}, {N, "x", 0}, {E, nullptr, 0}}},
        {"# ~", {{B, nullptr, 0}, {B, nullptr, 0}, {E, nullptr, 0}}},
        // A number that cannot be read is 0 and ends the text.
        {"2E + 3", {{K, nullptr, 0}, {E, nullptr, 0}}},
        {"1e+x", {{K, nullptr, 0}, {E, nullptr, 0}}},
        {"2E+1 + 3", {{K, nullptr, 20}, {'+', nullptr, 0}, {K, nullptr, 3}, {E, nullptr, 0}}},
        {"0x1F", {{K, nullptr, 0}, {N, "x1F", 0}, {E, nullptr, 0}}},
        {"", {{E, nullptr, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Read> tokens = Tokens(c.text);
        // ASSERT, since the loop below indexes both lists with the same i.
        ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].code, c.tokens[i].code) << c.text << " token " << i;
            if (c.tokens[i].text != nullptr) {
                EXPECT_EQ(tokens[i].text, c.tokens[i].text) << c.text;
            }
            EXPECT_EQ(tokens[i].number, c.tokens[i].number) << c.text << " token " << i;
        }
    }
}

TEST(AParserTest, TokenPositions)
{
    String source("  ab + 'c'");
    StringStream in(source);
    AParser parser(in, nullptr, 0xffff);
    struct Expected {
        int32_t position, start;
    } expected[] = {{0, 2}, {5, 5}, {6, 8}};
    // Position is where reading of the token began, start where its text begins. The name begins
    // at 0 and has its text at 2; it also consumes the blank at 4, so + has 5 for both. The quoted
    // name begins at the blank at 6, and its start is the c at 8, not the quote at 7.
    for (const Expected& e : expected) {
        parser.NextToken();
        EXPECT_EQ(parser.GetTokenPosition(), e.position);
        EXPECT_EQ(parser.GetTokenStart(), e.start);
    }
}

TEST(AParserTest, PrecedenceAndAssociativity)
{
    MathRoot root;
    // Sums and comparisons group to the left, products and quotients to the right: 8-4-2 is 2, but
    // 8/4/2 is 8/(4/2) = 4 and 8/2*2 is 8/4 = 2. A comparison yields 0 or 1 for the next one, so
    // 3>2>1 becomes 1>1, which is 0. & binds tighter than |, and a sign tighter than *. A blank
    // text is the number 0.
    struct Case {
        const char* text;
        const char* tree;
        double value;
    } cases[] = {
        {"1+2*3", "(+ 1 (* 2 3))", 7},
        {"8/4/2", "(/ 8 (/ 4 2))", 4},
        {"8-4-2", "(- (- 8 4) 2)", 2},
        {"8-2*3/4", "(- 8 (* 2 (/ 3 4)))", 6.5},
        {"8/2*2", "(/ 8 (* 2 2))", 2},
        {"2*3/4", "(* 2 (/ 3 4))", 1.5},
        {"1<2<3", "(< (< 1 2) 3)", 1},
        {"3>2>1", "(> (> 3 2) 1)", 0},
        {"1<>2", "(!= 1 2)", 1},
        {"1!=2", "(!= 1 2)", 1},
        {"1=1|0", "(| (= 1 1) 0)", 1},
        {"1|0&0", "(| 1 (& 0 0))", 1},
        {"0&1|1", "(| (& 0 1) 1)", 1},
        {"1+2=3", "(= (+ 1 2) 3)", 1},
        {"1=2=0", "(= (= 1 2) 0)", 1},
        {"2>=2<=1", "(<= (>= 2 2) 1)", 1},
        {"-2*3", "(* (neg 2) 3)", -6},
        {"!0&0", "(& (! 0) 0)", 0},
        {"--2", "(neg (neg 2))", 2},
        {"-(1+2)", "(neg (+ 1 2))", -3},
        {"2*-3", "(* 2 (neg 3))", -6},
        {"(1+2)*3", "(* (+ 1 2) 3)", 9},
        {"((4))", "4", 4},
        {"   ", "0", 0},
        {"Abs(-2)+1", "(+ Abs((neg 2)) 1)", 3},
        {"Power(2, 3) - 1", "(- Power(2 3) 1)", 7},
        {"X()", "X", 0},
        {".5+1.", "(+ 0.5 1)", 1.5},
    };
    for (const Case& c : cases) {
        ParseResult result = ParseText(&root.list, c.text);
        ASSERT_NE(result.tree, nullptr) << c.text << ": " << result.errors;
        // The value alone would not do: 2*3/4 is 1.5 with either grouping.
        EXPECT_EQ(Print(result.tree), c.tree) << c.text;
        AEvalContext context;
        EXPECT_EQ(result.tree->Eval(context).GetReal(), c.value) << c.text;
        EXPECT_EQ(result.errors, "") << c.text;
        A_DELETE(result.tree);
    }
}

TEST(AParserTest, MessagesAndNoTree)
{
    MathRoot root;
    // This message is not counted as an error: "1 2" reports it with a count of 0. A missing tree,
    // not the count, is therefore the sign of failure.
    const std::string expecting = "* Unknown character encountered when expecting one of: +, -, *, /.\n\n";
    const std::string unknownChar = "* Unknown character encountered.\n\n";
    const std::string other = "* A character other than ',' or ')' encountered within a function parameter list.\n\n";
    // Messages are compared in full and in order. Names appear in them as typed, so power(1,2,3)
    // is reported as 'power' although the function is found in any letter case. Without brackets,
    // abs is an unknown function.
    struct Case {
        const char* text;
        std::string errors;
        int32_t count;
    } cases[] = {
        {"1 2", expecting, 0},
        {"Power(1 2)", other, 1},
        {"Abs(1,)", "* A bad character was detected after ','\n\n", 1},
        {"Abs(1,#)",
         "* A bad character was detected after ','\n\n" + unknownChar + other + unknownChar + other + unknownChar, 6},
        {"(1+2", "* A ')' is missing at end of function parameter list.\n\n", 1},
        {"(1+2 3", "* A ')' is missing at end of function parameter list.\n\n", 1},
        {"Foo", "* Unknown function 'Foo' encountered.\n\n", 1},
        {"1+foo(2)", "* Unknown function 'foo' encountered.\n\n", 1},
        {"abs", "* Unknown function 'abs' encountered.\n\n", 1},
        {"'x+y", unknownChar + expecting, 1},
        {"$x", unknownChar + expecting, 1},
        {"1+", unknownChar, 1},
        {"Power(2)",
         "* Parameters count for 'Power' doesn't match\n  (expecting 2 parameter(s) but 1 were found!).\n\n", 1},
        {"power(1,2,3)",
         "* Parameters count for 'power' doesn't match\n  (expecting 2 parameter(s) but 3 were found!).\n\n", 1},
        {"Index(1)",
         "* Parameters count for 'Index' doesn't match\n  (expecting more than1 parameter(s) but 1 were found!).\n\n",
         1},
        {"Abs(1", other + unknownChar + other + unknownChar + other + unknownChar, 6},
        {"Foo+Foo+Foo+Foo+Foo+Foo+Foo+Foo",
         [] {
             // Eight unknown names give only six messages, because parsing stops at the sixth
             // error. The unfinished Abs(1 runs into the same limit.
             std::string six;
             for (int i = 0; i < 6; ++i)
                 six += "* Unknown function 'Foo' encountered.\n\n";
             return six;
         }(),
         6},
        {"Foo+Foo+Foo+Foo+Foo",
         [] {
             // Five errors stay under the limit, so each one is reported.
             std::string five;
             for (int i = 0; i < 5; ++i)
                 five += "* Unknown function 'Foo' encountered.\n\n";
             return five;
         }(),
         5},
    };
    for (const Case& c : cases) {
        ParseResult result = ParseText(&root.list, c.text);
        EXPECT_EQ(result.tree, nullptr) << c.text;
        EXPECT_EQ(result.errors, c.errors) << c.text;
        EXPECT_EQ(result.errorCount, c.count) << c.text;
    }
}

// Nesting beyond any real expression is a counted error of its own, whatever
// the form of the nesting, and never exhausts the stack.
TEST(AParserTest, DepthIsBounded)
{
    MathRoot root;
    auto repeat = [](const std::string& piece, int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += piece;
        return text;
    };
    // Just over the limit, so these texts test the bound itself; the ones with 100000 pieces would
    // show a parser that recurses before it checks.
    const int deep = AParser::kMaxDepth + 10;
    // Chains such as 1+1+1 count as nesting as well as brackets, signs and calls do, although they
    // hold no brackets.
    std::vector<std::string> tooDeep = {
        repeat("(", deep) + "1" + repeat(")", deep),
        "1" + repeat("+1", deep),
        "1" + repeat("*1", deep),
        repeat("-", deep) + "1",
        repeat("!", deep) + "1",
        repeat("Abs(", deep) + "1" + repeat(")", deep),
        repeat("(", 100000) + "1",
        "1" + repeat("*1", 100000),
        "1" + repeat("-1", 100000),
    };
    for (const std::string& text : tooDeep) {
        ParseResult result = ParseText(&root.list, text.c_str());
        EXPECT_EQ(result.tree, nullptr) << text.substr(0, 20);
        // Searched for rather than compared whole, as further messages may surround it.
        EXPECT_NE(result.errors.find("* The expression is nested too deeply.\n\n"), std::string::npos);
        EXPECT_GE(result.errorCount, 1);
    }
    // Brackets and chains are tried at about half the limit; the row of signs uses twice this
    // number and so comes close to the full limit.
    const int fine = AParser::kMaxDepth / 2 - 2;
    std::vector<std::string> accepted = {
        repeat("(", fine) + "1" + repeat(")", fine),
        "1" + repeat("+1", fine),
        "1" + repeat("*1", fine),
        repeat("-", fine * 2) + "1",
    };
    for (const std::string& text : accepted) {
        ParseResult result = ParseText(&root.list, text.c_str());
        ASSERT_NE(result.tree, nullptr) << text.substr(0, 20) << result.errors;
        AEvalContext context;
        // The number of signs is even, so they cancel to 1, and the chain of sums gives fine + 1.
        // All four texts thus reach at least 1.
        EXPECT_GE(result.tree->Eval(context).GetReal(), 1.0);
        A_DELETE(result.tree);
    }
}
