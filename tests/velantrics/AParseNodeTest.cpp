/*
 * Runs short expression texts through the parser and evaluator and compares the outcome, a value,
 * a status and any pending error, with what each table row expects. A text is looked up against a
 * function list filled with AMathFunCx and, where a test needs to watch or disturb the evaluation,
 * small function classes defined here. Most tests let a helper parse and compute in one call;
 * others build the expression and context themselves, because they must also see what the
 * evaluation mode is afterwards. The saved-mode count of AMathFunCx is shared by all expressions,
 * so it has to be back at zero after each run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AStringMapFunCx.h"
#include "ExpressionFixture.h"

namespace {

struct MathRoot {
    AFunCxList list;
    MathRoot() { list.AddContext(A_NEW AMathFunCx); }
};

// Not 0, because 0 is the message number an outcome carries when no error is pending.
constexpr int32_t kOk = -1; // no failure expected

// The value and status columns are compared only when message is kOk; failing rows fill them with
// zeros. A null parameter1 means the parameter is not compared.
struct Case {
    const char* text;
    double value;
    int32_t status;
    int32_t message; // kOk, or the message number of the failure
    const char* parameter1;
};

// Uses EXPECT throughout, so one wrong row does not hide the rows after it, and appends the text
// of the row to each failure.
void Check(AFunCxList* list, const Case& c)
{
    Outcome outcome = RunText(list, c.text);
    if (c.message == kOk) {
        EXPECT_FALSE(outcome.failed) << c.text << " failed with " << outcome.message;
        EXPECT_EQ(outcome.status, c.status) << c.text;
        // NaN compares unequal even to itself, so it needs its own test. Other values are allowed
        // the few units in the last place of EXPECT_DOUBLE_EQ, which results such as pi / 4 may
        // need.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(outcome.value)) << c.text;
        else
            EXPECT_DOUBLE_EQ(outcome.value, c.value) << c.text;
        EXPECT_EQ(outcome.kind, 0) << c.text;
    } else {
        EXPECT_TRUE(outcome.failed) << c.text;
        // Kind and error are the same for every failing row; only the message number and its
        // parameters tell failures apart.
        EXPECT_EQ(outcome.kind, 3) << c.text;
        EXPECT_EQ(outcome.error, 5002) << c.text;
        EXPECT_EQ(outcome.message, c.message) << c.text;
        if (c.parameter1 != nullptr) {
            EXPECT_EQ(outcome.parameter1, c.parameter1) << c.text;
        }
    }
}

} // namespace

TEST(AParseNodeTest, StatusesAndOperators)
{
    MathRoot root;
    // Status 2 passes through every operator, even where the other operand would settle the
    // result, as in $N/A * 0 or 1 | $N/A. The logical operators answer 0 or 1 and are not bitwise:
    // 2 & 3 gives 1, not 2, and 0 | 7 gives 1, not 7. Equality has no tolerance, so 1 and
    // 1.0000000001 differ.
    const Case cases[] = {
        {"$N/A + 1", 0, 2, kOk, nullptr},
        {"1 - $NA", 0, 2, kOk, nullptr},
        {"$N/A * 0", 0, 2, kOk, nullptr},
        {"1/$N/A", 0, 2, kOk, nullptr},
        {"$N/A > 1", 0, 2, kOk, nullptr},
        {"$N/A & 0", 0, 2, kOk, nullptr},
        {"1 | $N/A", 0, 2, kOk, nullptr},
        {"$N/A = $N/A", 0, 2, kOk, nullptr},
        {"!0", 1, 0, kOk, nullptr},
        {"!5", 0, 0, kOk, nullptr},
        {"!$N/A", 0, 2, kOk, nullptr},
        {"-($N/A)", 0, 2, kOk, nullptr},
        {"-(2)", -2, 0, kOk, nullptr},
        {"2 > 1", 1, 0, kOk, nullptr},
        {"1 > 2", 0, 0, kOk, nullptr},
        {"1 >= 1", 1, 0, kOk, nullptr},
        {"1 <= 0", 0, 0, kOk, nullptr},
        {"0 < 1", 1, 0, kOk, nullptr},
        {"1 = 1.0000000001", 0, 0, kOk, nullptr},
        {"1 = 1", 1, 0, kOk, nullptr},
        {"1 <> 1", 0, 0, kOk, nullptr},
        {"2 & 3", 1, 0, kOk, nullptr},
        {"2 & 0", 0, 0, kOk, nullptr},
        {"0 | 0", 0, 0, kOk, nullptr},
        {"0 | 7", 1, 0, kOk, nullptr},
        {"7 / 2", 3.5, 0, kOk, nullptr},
    };
    for (const Case& c : cases)
        Check(&root.list, c);
}

// Division by a valid zero fails with 5009; a failure inside an arithmetic node
// is renamed by the outermost one.
TEST(AParseNodeTest, ArithmeticFailures)
{
    MathRoot root;
    // A zero divisor is reported even when the dividend is not available, and a failing divisor is
    // reported as 5009 too, so 2/Sqrt(-1) differs from Sqrt(-1)/2. In 1+2*Sqrt(-1) the product
    // fails first, but the sum around it has the last word, hence "adding". Negation, comparison
    // and If leave the inner message as it is.
    const Case cases[] = {
        {"1/0", 0, 0, 5009, nullptr},
        {"0/0", 0, 0, 5009, nullptr},
        {"1/(1-1)", 0, 0, 5009, nullptr},
        {"1/-0", 0, 0, 5009, nullptr},
        {"$N/A/0", 0, 0, 5009, nullptr},
        {"Sqrt(-1)", 0, 0, 5004, "Sqrt"},
        {"Sqrt(-1)+1", 0, 0, 5008, "adding"},
        {"1-Sqrt(-1)", 0, 0, 5008, "substructing"},
        {"Sqrt(-1)*2", 0, 0, 5008, "multiplying"},
        {"Sqrt(-1)/2", 0, 0, 5008, "dividing"},
        {"2/Sqrt(-1)", 0, 0, 5009, nullptr},
        {"1+2*Sqrt(-1)", 0, 0, 5008, "adding"},
        {"(1/0)+1", 0, 0, 5008, "adding"},
        {"-Sqrt(-1)", 0, 0, 5004, "Sqrt"},
        {"Sqrt(-1) > 1", 0, 0, 5004, "Sqrt"},
        {"If(1, 2, 1/0)", 0, 0, 5009, nullptr},
    };
    for (const Case& c : cases)
        Check(&root.list, c);
}

TEST(AParseNodeTest, TolerantComputationAbsorbsFailures)
{
    MathRoot root;
    // The last text does not even parse, yet it ends like the computed failures: value 0 with
    // status 1, which stays distinct from the status 2 of $N/A.
    const char* texts[] = {"1/0", "Sqrt(-1)+1", "ACos(2)", "1+"};
    for (const char* text : texts) {
        Outcome outcome = RunText(&root.list, text, 1);
        EXPECT_FALSE(outcome.failed) << text;
        EXPECT_EQ(outcome.status, 1) << text;
        EXPECT_EQ(outcome.value, 0.0) << text;
        EXPECT_EQ(outcome.kind, 0) << text; // the pending error was cleared
        EXPECT_EQ(outcome.message, 0) << text;
    }
}

TEST(AParseNodeTest, MathFunctions)
{
    MathRoot root;
    const double pi = std::acos(-1.0);
    // Index counts from 1, drops the fraction and clamps: 2.9 picks the second value, 7 the last
    // of three, -5 the first. Div cuts towards zero and Mod takes the sign of the dividend, so -7
    // is -3 * 2 + -1. Power answers 0 for a zero base even with exponent 0 or -1, where std::pow
    // gives 1 and infinity. Abs and the condition of If read $N/A as a plain 0, while a chosen
    // argument of If or Index keeps its status.
    const Case cases[] = {
        {"Abs(-3)", 3, 0, kOk, nullptr},
        {"abs(-2)", 2, 0, kOk, nullptr},
        {"ABS(-2)", 2, 0, kOk, nullptr},
        {"Abs($N/A)", 0, 0, kOk, nullptr},
        {"Power(0, -1)", 0, 0, kOk, nullptr},
        {"Power(0, 0)", 0, 0, kOk, nullptr},
        {"Power(2, 0.5)", std::sqrt(2.0), 0, kOk, nullptr},
        {"Power(2, 3)", 8, 0, kOk, nullptr},
        {"Sqrt(0)", 0, 0, kOk, nullptr},
        {"Sqrt(9)", 3, 0, kOk, nullptr},
        {"Sqrt(-0.5)", 0, 0, 5004, "Sqrt"},
        {"Div(7, 2)", 3, 0, kOk, nullptr},
        {"Div(-7, 2)", -3, 0, kOk, nullptr},
        {"Div(1, 3)", 0, 0, kOk, nullptr},
        {"Div(1, 0)", 0, 0, 5006, "second"},
        {"Mod(-7, 2)", -1, 0, kOk, nullptr},
        {"Mod(7.5, 2)", 1.5, 0, kOk, nullptr},
        {"Mod(1, 0)", 0, 0, 5006, "second"},
        {"Exp(0)", 1, 0, kOk, nullptr},
        {"Log(1)", 0, 0, kOk, nullptr},
        {"Log(0)", -HUGE_VAL, 0, kOk, nullptr},
        {"Log(-1)", 0, 0, 5004, "Log"},
        {"Log10(1)", 0, 0, kOk, nullptr},
        {"Log10(1000)", 3, 0, kOk, nullptr},
        {"Log10(-2)", 0, 0, 5004, "Log10"},
        {"Sin(0)", 0, 0, kOk, nullptr},
        {"Cos(0)", 1, 0, kOk, nullptr},
        {"Tan(0)", 0, 0, kOk, nullptr},
        {"ASin(1)", pi / 2, 0, kOk, nullptr},
        {"ASin(1.5)", 0, 0, 5005, "ASin"},
        {"ACos(-1)", pi, 0, kOk, nullptr},
        {"ACos(-1.0001)", 0, 0, 5005, "ACos"},
        {"ATan(1)", pi / 4, 0, kOk, nullptr},
        {"ATan2(1, 0)", pi / 2, 0, kOk, nullptr},
        {"ATan2(0, -1)", pi, 0, kOk, nullptr},
        {"ATan2(0, 0)", 0, 0, 5007, nullptr},
        {"SinH(0)", 0, 0, kOk, nullptr},
        {"CosH(0)", 1, 0, kOk, nullptr},
        {"TanH(0)", 0, 0, kOk, nullptr},
        {"Exp(1000)", HUGE_VAL, 0, kOk, nullptr},
        {"If(0, 1, 2)", 2, 0, kOk, nullptr},
        {"If(0.5, 1, 2)", 1, 0, kOk, nullptr},
        {"If($N/A, 1, 2)", 2, 0, kOk, nullptr},
        {"If(1, $N/A, 2)", 0, 2, kOk, nullptr},
        {"Index(0, 10, 20, 30)", 10, 0, kOk, nullptr},
        {"Index(2.9, 10, 20, 30)", 20, 0, kOk, nullptr},
        {"Index(7, 10, 20, 30)", 30, 0, kOk, nullptr},
        {"Index(-5, 10, 20)", 10, 0, kOk, nullptr},
        {"Index(1e300, 10, 20)", 20, 0, kOk, nullptr},
        {"Index(-1e300, 10, 20)", 10, 0, kOk, nullptr},
        {"Index(Exp(1000) - Exp(1000), 10, 20)", 10, 0, kOk, nullptr},
        {"If(Exp(1000) - Exp(1000), 1, 2)", 2, 0, kOk, nullptr},
        {"Index(2, 10, $N/A)", 0, 2, kOk, nullptr},
        {"Index(9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)", 9, 0, kOk, nullptr},
        {"Interpolate(5)", 5, 0, kOk, nullptr},
        {"Interpolate($N/A)", 0, 2, kOk, nullptr},
    };
    // Exp(1000) overflows to infinity, and infinity minus infinity is NaN. The rows built on that
    // difference pin down that a NaN index picks the first value and a NaN condition picks the
    // third argument of If.
    for (const Case& c : cases)
        Check(&root.list, c);

    // Case has room for one parameter only. Div and Mod share message 5006 and the word "second",
    // so it is the second parameter that names the function.
    Outcome div = RunText(&root.list, "Div(1, 0)");
    EXPECT_EQ(div.parameter2, "Div");
    EXPECT_EQ(div.parameter3, "non-zero");
    Outcome mod = RunText(&root.list, "Mod(1, 0)");
    EXPECT_EQ(mod.parameter2, "Mod");
    EXPECT_EQ(mod.parameter3, "non-zero");

    // The coordinates differ in size and sign, so a swap of X and Y would show.
    Outcome x = RunText(&root.list, "X()", 0, APoint(3.5, -4));
    Outcome y = RunText(&root.list, "Y()", 0, APoint(3.5, -4));
    EXPECT_EQ(x.value, 3.5);
    EXPECT_EQ(y.value, -4);
}

// A failure of the branch not taken still happens: every argument is computed.
TEST(AParseNodeTest, IfComputesEveryArgument)
{
    MathRoot root;
    Outcome outcome = RunText(&root.list, "If(1, 2, Sqrt(-1))");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.message, 5004);
}

namespace {

// Answers the bare name Mode with the evaluation mode of the context it receives.
class ModeProbe : public AFunCx {
public:
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle, AValueType*& type,
                         String&) override
    {
        // A null answer means the name is not known here. Mode matches in any letter case but only
        // without brackets.
        if (brackets || name.ToUpper() != "MODE")
            return nullptr;
        handle = this;
        type = ARealType::Instance();
        return this;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void*, AEvalContext& context) override
    {
        // Reads the mode when the node is computed, not when it is parsed, so the value shows what
        // the surrounding functions did to the context.
        return GeneralValue(double(context.GetEvaluationMode()));
    }
};

} // namespace

TEST(AParseNodeTest, InterpolateSetsAndRestoresTheMode)
{
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    list.AddContext(A_NEW ModeProbe);
    // A new context has mode -1 and Interpolate sets 2 while its argument is computed. The last
    // row is therefore (2 + 2) * 10 + -1 = 39; had the mode stayed at 2, the final Mode would make
    // it 42.
    struct ModeCase {
        const char* text;
        double value;
    } cases[] = {
        {"Mode", -1},
        {"Interpolate(Mode)", 2},
        {"Interpolate(Interpolate(Mode)) + Mode", 1},
        {"Interpolate(Mode + Interpolate(Mode)) * 10 + Mode", 39},
    };
    for (const ModeCase& c : cases) {
        // A fresh expression and context for each row keep a mode left behind by one row from
        // changing the next.
        AExpression expression(&list);
        expression.SetText(String(c.text));
        AEvalContext context;
        context.SetErrorTolerant(0);
        Outcome outcome = RunExpression(expression, context);
        EXPECT_EQ(outcome.value, c.value) << c.text;
        EXPECT_EQ(context.GetEvaluationMode(), -1) << c.text;
        EXPECT_EQ(AMathFunCx::SavedModeCount(), 0) << c.text;
    }
}

// A failing argument of Interpolate still restores the mode and leaves no
// saved mode behind.
TEST(AParseNodeTest, InterpolateRestoresTheModeOnFailure)
{
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    for (int32_t tolerant = 0; tolerant <= 1; ++tolerant) {
        AExpression expression(&list);
        // Two nested calls mean that two saved modes are pending when the division fails, and both
        // must be unwound.
        expression.SetText(String("Interpolate(Interpolate(1/0))"));
        AEvalContext context;
        context.SetErrorTolerant(tolerant);
        // 7 is neither the initial -1 nor the 2 set by Interpolate, so only a real restore of the
        // caller's mode passes.
        context.SetEvaluationMode(7);
        Outcome outcome = RunExpression(expression, context);
        EXPECT_EQ(outcome.failed, tolerant == 0);
        EXPECT_EQ(context.GetEvaluationMode(), 7);
        EXPECT_EQ(AMathFunCx::SavedModeCount(), 0);
    }
}

TEST(AParseNodeTest, ConstantAndUniform)
{
    MathRoot root;
    // A sum is not constant even when both operands are, while negation and ! take the answer from
    // their operand: -3 is constant, !(1+2) is not. A function call with a constant argument is
    // constant but not uniform.
    struct ShapeCase {
        const char* text;
        bool constant;
        bool uniform;
    } cases[] = {
        {"3", true, true},       {"1+2", false, true}, {"-3", true, true},
        {"!(1+2)", false, true}, {"$N/A", true, true}, {"Abs(1)", true, false},
    };
    for (const ShapeCase& c : cases) {
        ParseResult result = ParseText(&root.list, c.text);
        // ASSERT rather than EXPECT, as the lines below dereference the tree.
        ASSERT_NE(result.tree, nullptr) << c.text;
        EXPECT_EQ(result.tree->IsConstant(), c.constant) << c.text;
        EXPECT_EQ(result.tree->IsUniform(), c.uniform) << c.text;
        EXPECT_EQ(result.tree->IsFunctionCall(), std::string(c.text) == "Abs(1)") << c.text;
        // The tree belongs to the caller of ParseText, so each round deletes its own.
        A_DELETE(result.tree);
    }
}

TEST(AParseNodeTest, BaseOperationsReportAndAnswerIntegerZero)
{
    AParseNode node;
    AEvalContext context;
    // Capturing has to start before both calls, because their reports are compared as one text, in
    // call order.
    testing::internal::CaptureStderr();
    GeneralValue set = node.Set(GeneralValue(5.0));
    GeneralValue eval = node.Eval(context);
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "Error: AParseNode::Set(GeneralValue) undefined\nError: AParseNode::Eval() undefined\n");
    // Set was given 5.0, so the zero shows that it does not hand its argument back.
    EXPECT_EQ(set.GetReal(), 0.0);
    EXPECT_EQ(eval.GetLong(), 0);
    EXPECT_TRUE(eval.IsValid());
}

namespace {

// Hands on the whole argument value, status included. It reads args[0] unchecked, which relies on
// Leak being called with one argument.
void PassFirst(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues& args, AFunctionRecord*,
               intptr_t, AFunCx*)
{
    result = args[0];
}

// 9 differs from the initial -1 and from the 2 of Interpolate, so a mode of 9 can only come from
// this hook.
void SetModeNine(AEvalContext& context, AArgumentList*, AFunCx*)
{
    context.SetEvaluationMode(9);
}

// Leak(v): an aggregate whose begin hook changes the mode and whose end hook
// does not put it back.
class LeakFunCx : public AStringMapFunCx {
public:
    LeakFunCx()
    {
        SetKindMask(0xffff);
        // The null after SetModeNine is the end hook. One that restored the mode would make a
        // shared context look the same as a copied one in the tests below.
        AddAggregate("Leak", PassFirst, SetModeNine, nullptr, ARealType::Instance(), 1, nullptr, nullptr);
    }
};

} // namespace

// Every argument is computed in a copy of the caller's context: what one
// argument's hooks change, the next argument and the caller do not see.
TEST(AParseNodeTest, ArgumentsSeeCopiesOfTheContext)
{
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    list.AddContext(A_NEW ModeProbe);
    list.AddContext(A_NEW LeakFunCx);
    // In Index(2, Leak(0), Mode) the 9 stays in the copy made for the first argument, so Mode
    // still reads -1. Leak(Mode) gives 9 because the begin hook runs before Leak's own argument is
    // computed. In the last row the left operand is computed first and changes the shared context,
    // so Mode adds 9 to 0.
    struct CopyCase {
        const char* text;
        double value;
        int32_t modeAfter;
    } cases[] = {
        {"Index(2, Leak(0), Mode)", -1, -1},
        {"Index(2, Abs(Leak(0)), Mode)", -1, -1},
        {"Index(1, Leak(Mode), Mode)", 9, -1},
        {"Leak(0) + Mode", 9, 9}, // operators pass the caller's own context on
    };
    for (const CopyCase& c : cases) {
        AExpression expression(&list);
        expression.SetText(String(c.text));
        AEvalContext context;
        context.SetErrorTolerant(0);
        Outcome outcome = RunExpression(expression, context);
        EXPECT_EQ(outcome.value, c.value) << c.text;
        EXPECT_EQ(context.GetEvaluationMode(), c.modeAfter) << c.text;
    }
}

namespace {

// Again: computes a given tree once more from inside itself, then answers the
// depth at which it was asked.
class AgainFunCx : public AFunCx {
public:
    // Not owned: the test sets it after parsing, since the tree contains the call to Again, and
    // deletes the tree itself.
    AParseNode* tree = nullptr;
    // Number of Evaluate calls now running on this object, one inside the other.
    int depth = 0;
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle, AValueType*& type,
                         String&) override
    {
        if (brackets || name != "Again")
            return nullptr;
        handle = this;
        type = ARealType::Instance();
        return this;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void*, AEvalContext& context) override
    {
        ++depth;
        // The bound ends the recursion: the calls at depth 1 and 2 compute the tree again, the one
        // at depth 3 takes 0 and answers 1.
        GeneralValue inner = depth < 3 ? tree->Eval(context) : GeneralValue(0.0);
        // Needed because the tree calls Again twice; without it the second call would start deeper
        // than the first and stop too early.
        --depth;
        return GeneralValue(inner.GetReal() + 1.0);
    }
};

} // namespace

// A tree computed again while it computes (outside an expression's guard)
// gives each computation its own working context.
TEST(AParseNodeTest, ReenteredCall)
{
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    list.AddContext(A_NEW LeakFunCx);
    AgainFunCx* again = A_NEW AgainFunCx;
    list.AddContext(again);
    ParseResult result = ParseText(&list, "Leak(Again) * 10 + Interpolate(Again)");
    ASSERT_NE(result.tree, nullptr) << result.errors;
    // Must be set before Eval, as the first call of Again dereferences it.
    again->tree = result.tree;
    AEvalContext context;
    GeneralValue value = result.tree->Eval(context);
    // f(d) = 11 * a(d), a(d) = f(d + 1) + 1 below depth 3, else 1: f(0) = 1463.
    EXPECT_TRUE(value.IsValid());
    // From the inside out: f(2) = 11 * 1 = 11, f(1) = 11 * 12 = 132, f(0) = 11 * 133 = 1463.
    // Arguments mixed up between the nested computations would change the sum.
    EXPECT_EQ(value.GetReal(), 1463.0);
    EXPECT_EQ(AMathFunCx::SavedModeCount(), 0);
    // Leak stands under operators only, which share the caller's context, so its 9 reaches this
    // context; Interpolate then puts back the 9 it found.
    EXPECT_EQ(context.GetEvaluationMode(), 9);
    A_DELETE(result.tree);
}
