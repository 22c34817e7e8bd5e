// The flattened program against the parse tree it comes from: the same value
// bits and status, the same failure and the same pending-error record, for a
// table of formulas over many points, strict and tolerant.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "AFlatProgram.h"
#include "ExpressionFixture.h"

namespace {

// The outcome of one evaluation, in a form that compares exactly. The value is kept as its bit
// pattern because == on doubles calls 0.0 and -0.0 equal and a NaN unequal to itself. After a
// failure bits and status stay 0, and failed tells this apart from a computed 0.
struct Result {
    uint64_t bits = 0;
    int32_t status = 0;
    bool failed = false;
    int32_t kind = 0;
    int32_t error = 0;
    int32_t message = 0;
    std::string parameters[4];

    bool operator==(const Result& other) const
    {
        return bits == other.bits && status == other.status && failed == other.failed && kind == other.kind &&
               error == other.error && message == other.message && parameters[0] == other.parameters[0] &&
               parameters[1] == other.parameters[1] && parameters[2] == other.parameters[2] &&
               parameters[3] == other.parameters[3];
    }
};

// Runs compute inside an error frame and records either its value or its failure, with the pending
// error in both cases. The error record is cleared before the run and again at the end, so an
// error from the tree cannot show up in the program's Result, nor one formula's error in the next.
template <class Compute>
Result Capture(Compute compute)
{
    APendingError::Clear();
    Result result;
    ERR_FRAME(frame, "AFlatProgramTest") {
        GeneralValue value = compute();
        double number = value.GetReal();
        std::memcpy(&result.bits, &number, sizeof number);
        result.status = value.GetStatus();
    }
    ERR_ON_FAILURE(frame) {
        result.failed = true;
        ERR_Recover(&frame);
    }
    result.kind = APendingError::Kind();
    result.error = APendingError::ErrorNumber();
    result.message = APendingError::MessageNumber();
    for (int n = 0; n < 4; ++n)
        result.parameters[n] = ToStd(APendingError::Parameter(n + 1));
    APendingError::Clear();
    return result;
}

// Math functions, and a layer of parameters: K and L compute for the point,
// NAV is not available, ERRP divides by zero, V is a plain number.
struct World {
    AFunCxList list;
    // The argument true matters: formulas with V, K and the other names must compile in the table
    // test, while a context made with false has its variable turned down by Compile in the last
    // test.
    TestNameFunCx* names = A_NEW TestNameFunCx(true);
    // These take the address of list, so list is declared before them and destroyed after them. At
    // the point (0.25, 5), K is 0.25 + 5 * 3 = 15.25 and L is 5 / 2 - 0.25 = 2.25. The divisor of
    // ERRP is 0 for a finite X, but NaN when X is NaN or infinite.
    AExpression k{&list}, l{&list}, nav{&list}, errp{&list};
    World()
    {
        list.AddContext(A_NEW AMathFunCx);
        list.AddContext(names);
        k.SetText(String("X() + Y() * 3"));
        l.SetText(String("Y() / 2 - X()"));
        nav.SetText(String("$NA"));
        errp.SetText(String("1 / (X() - X())"));
        names->AddParameter("K", &k);
        names->AddParameter("L", &l);
        names->AddParameter("NAV", &nav);
        names->AddParameter("ERRP", &errp);
        names->AddVariable("V", 2.5);
    }
};

// A new row needs no other change, but it must parse and compile, since the test stops at the
// first formula that does not. Points can sit on a row's limits: with X at 0.3 the nested If finds
// 0.3 < 0.3 false, then 0.3 < 0.6 true, and takes Y() * 2.
const char* const kFormulas[] = {
    // the benchmark's ten
    "(X() + 2) * (Y() - 1) / 3 + 0.5",
    "If(X() > 0.5, X() * 2, Y() / 2)",
    "Sqrt(Abs(Sin(X()) * Cos(Y()))) + Power(X(), 2)",
    "K * 2 + 1",
    "(X() > 0.25 & Y() < 5) | X() > 0.9",
    "-X() * 3 - -(Y() - 4) / -2",
    "Exp(-Power(X() - 0.5, 2) / 0.1) * Log(Y() + 1)",
    "Sqrt(Abs(K - L)) * 2",
    "(X() >= 0.3) + (Y() <= 2) * 2 + (X() = Y()) + (X() <> 0.5)",
    "If(X() < 0.3, 1, If(X() < 0.6, Y() * 2, ATan(Y())))",
    // constants and shapes
    "3",
    "$NA",
    "X()",
    "-(-X())",
    "!!X()",
    "!X() + !Y()",
    "X() & Y()",
    "X() | 0",
    "X() = X()",
    "X() <> X()",
    "Power(X() - X(), Y())",
    "Power(X(), Y())",
    "Tan(X()) + SinH(Y()) - CosH(X()) * TanH(Y())",
    "V * X() - V",
    "If(X(), Y(), -Y())",
    // choices that skip a quiet branch, and choices that must compute both
    "If(X(), If(Y(), 1, 2), If(Y() - 1, 3, ATan(X()))) * 2",
    "If(If(X() > 0.5, 1, 0), Y(), -Y()) + If(Y() > 2, Power(X(), Y()), Exp(X()))",
    "If(X() > 1, If(Y() > 0, X(), Y()), If(Y() < 2, 1 / Y(), -X()))",
    "If(X() > 0.5, Sqrt(X() - 1), 1) + 1",
    "If(X() > 0.5, K, Y() / 2) - If(Y() > 0, 1, L)",
    "If(X() > 0.5, NAV, ERRP) * 3",
    "If($NA, X(), Y()) + If(X() - X(), 1, If(Y() * 0, 2, 3))",
    // failures, and the names the arithmetic on the way gives them
    "1 / X()",
    "X() / 0",
    "X() / -0",
    "X() / 3",
    "(X() + 1) * (2 / (Y() - Y()))",
    "Sqrt(X() - 0.5) + 1",
    "1 + 2 * (3 - 4 / Sqrt(X() - 1))",
    "Sqrt(X() - 1) / 2",
    "Sqrt(X() - 1) / NAV",
    "Log(X()) - Log10(-X())",
    "ASin(X() * 2) * 2",
    "ACos(Y()) + 1",
    "ATan2(Y() - Y(), X() - X()) - 1",
    "Div(X(), Y() - Y()) * 2",
    "Mod(Y(), X()) + Div(Y(), X())",
    "Index(X() * 4, 1, 2, 3) + 1",
    "ERRP + 1",
    "2 * ERRP",
    "(1 / X()) / ERRP",
    "ERRP / (X() - X())",
    // not available
    "$NA + X()",
    "-$NA",
    "!$NA",
    "If($NA, 1, 2)",
    "Sin($NA) + Abs($NA)",
    "If(X() > 0.5, $NA, X())",
    "NAV * 2",
    "-NAV",
    "!NAV",
    "NAV / 0",
    "X() / NAV",
    "NAV / (X() - X())",
    "NAV > 1 | X() > 1",
    "Sqrt(NAV) + Log(NAV)",
    "If(NAV, X(), Y()) * ERRP",
};

// Returns 313 points: 13 fixed ones, then 300 random ones. The fixed ones bring in NaN, the
// infinities and -0.0, and hit constants that X() is compared with, such as 0.25, 0.3, 0.5 and
// 0.6. 1e308 is finite but overflows when doubled.
std::vector<APoint> Points()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<APoint> points = {APoint(0, 0),     APoint(0.5, 0.5), APoint(nan, 1),  APoint(1, nan), APoint(inf, -inf),
                                  APoint(-0.0, 0),  APoint(2, 2),     APoint(1, 1),    APoint(-1, 4),  APoint(0.25, 5),
                                  APoint(0.3, 2.0), APoint(0.6, -1),  APoint(1e308, 3)};
    // The fixed seed repeats the points from run to run of one build. Another standard library or
    // compiler may give others, since neither the distribution's algorithm nor the order in which
    // the two coordinates draw is fixed by the language.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> x(-1.0, 2.0), y(-5.0, 10.0);
    for (int i = 0; i < 300; ++i)
        points.push_back(APoint(x(random), y(random)));
    return points;
}

} // namespace

TEST(AFlatProgramTest, GivesTheTreesResultsAndFailures)
{
    World world;
    const std::vector<APoint> points = Points();
    for (const char* formula : kFormulas) {
        SCOPED_TRACE(formula);
        ParseResult parsed = ParseText(&world.list, formula);
        ASSERT_NE(parsed.tree, nullptr) << parsed.errors;
        std::unique_ptr<AFlatProgram> program = AFlatProgram::Compile(parsed.tree);
        ASSERT_NE(program, nullptr);
        for (int32_t tolerant : {0, 1}) {
            for (const APoint& point : points) {
                // A new context for each point keeps what an evaluation may leave in it from
                // reaching the next point. The tree and the program share it, and the tree goes
                // first, so the program sees it as the tree left it.
                AEvalContext context;
                context.SetErrorTolerant(tolerant);
                context.SetPoint(point);
                Result tree = Capture([&] { return parsed.tree->Eval(context); });
                Result flat = Capture([&] { return program->Run(context); });
                // The comparison covers the whole Result, but the text leaves out kind, error and
                // the parameters after the first. When both halves of a message look the same, the
                // difference is in one of these.
                EXPECT_TRUE(tree == flat) << "at (" << point.x << ", " << point.y << "), tolerant " << tolerant
                                          << ": tree " << tree.bits << " status " << tree.status << " failed "
                                          << tree.failed << " message " << tree.message << " "
                                          << tree.parameters[0] << "; program " << flat.bits << " status "
                                          << flat.status << " failed " << flat.failed << " message " << flat.message
                                          << " " << flat.parameters[0];
            }
        }
        // The tree is deleted while program still exists, because the unique_ptr lets go at the
        // end of the loop body. The program's destructor therefore must not touch the tree.
        A_DELETE(parsed.tree);
    }
}

namespace {

// A random formula over the operators, the functions the program computes
// itself and some it calls, the parameters and constants that are 0 or $NA.
std::string RandomFormula(std::mt19937_64& random, int depth)
{
    auto pick = [&](int n) { return int(random() % uint64_t(n)); };
    static const char* const kLeaves[] = {"X()", "Y()", "0", "1", "2.5", "(-0)", "$NA", "K", "L", "NAV", "ERRP", "V"};
    if (depth == 0 || pick(4) == 0)
        return kLeaves[pick(int(sizeof kLeaves / sizeof kLeaves[0]))];
    static const char* const kBinaries[] = {" + ", " - ", " * ", " / ", " = ", " <> ", " > ",
                                            " >= ", " < ", " <= ", " & ", " | "};
    static const char* const kUnaries[] = {"Abs", "Sqrt", "Exp", "Log", "Log10", "Sin", "Cos", "Tan",
                                           "ATan", "SinH", "CosH", "TanH", "ASin", "ACos"};
    static const char* const kPairs[] = {"Power", "ATan2", "Div", "Mod"};
    // Two of the six cases are binary operators, so they come up twice as often as each other
    // kind. The bounds 12, 14 and 4 below are the lengths of the three arrays and must change with
    // them, or pick reads past the end or leaves entries out.
    switch (pick(6)) {
    case 0:
    case 1:
        return "(" + RandomFormula(random, depth - 1) + kBinaries[pick(12)] + RandomFormula(random, depth - 1) + ")";
    case 2:
        return std::string(pick(2) ? "(-(" : "(!(") + RandomFormula(random, depth - 1) + "))";
    case 3:
        return std::string(kUnaries[pick(14)]) + "(" + RandomFormula(random, depth - 1) + ")";
    case 4:
        return std::string(kPairs[pick(4)]) + "(" + RandomFormula(random, depth - 1) + ", " +
               RandomFormula(random, depth - 1) + ")";
    default:
        return "If(" + RandomFormula(random, depth - 1) + ", " + RandomFormula(random, depth - 1) + ", " +
               RandomFormula(random, depth - 1) + ")";
    }
}

} // namespace

TEST(AFlatProgramTest, GivesTheTreesResultsForRandomFormulas)
{
    World world;
    std::mt19937_64 random(8191);
    const std::vector<APoint> points = Points();
    for (int n = 0; n < 400; ++n) {
        std::string formula = RandomFormula(random, 5);
        SCOPED_TRACE(formula);
        ParseResult parsed = ParseText(&world.list, formula.c_str());
        ASSERT_NE(parsed.tree, nullptr) << parsed.errors;
        std::unique_ptr<AFlatProgram> program = AFlatProgram::Compile(parsed.tree);
        ASSERT_NE(program, nullptr);
        for (int32_t tolerant : {0, 1}) {
            // Takes 45 of the 313 points, from index 0 to 308. Of the fixed ones these are (0, 0)
            // and (1, 1); the other 43 are random.
            for (size_t i = 0; i < points.size(); i += 7) {
                AEvalContext context;
                context.SetErrorTolerant(tolerant);
                context.SetPoint(points[i]);
                Result tree = Capture([&] { return parsed.tree->Eval(context); });
                Result flat = Capture([&] { return program->Run(context); });
                EXPECT_TRUE(tree == flat) << "at (" << points[i].x << ", " << points[i].y << "), tolerant "
                                          << tolerant << ": tree " << tree.bits << " message " << tree.message
                                          << "; program " << flat.bits << " message " << flat.message;
            }
        }
        A_DELETE(parsed.tree);
    }
}

// The table reaches every way out: failures named by each arithmetic node, and
// values that are not available.
TEST(AFlatProgramTest, TableReachesFailuresAndNotAvailable)
{
    World world;
    AEvalContext context;
    context.SetErrorTolerant(0);
    context.SetPoint(APoint(0.25, 5));
    struct Expected {
        const char* formula;
        bool failed;
        int32_t message;
        const char* parameter;
    };
    // Written-out outcomes are needed because tree and program would also agree if neither failed.
    // At (0.25, 5), Sqrt(X() - 1) takes the root of -0.75 and fails. In 1 + 2 * (3 - 4 / Sqrt(X()
    // - 1)) that failure passes the division, subtraction and multiplication, and the outermost
    // node names it: adding. Divided by NAV, it stays with Sqrt.
    const Expected expected[] = {
        {"X() / 0", true, 5009, ""},
        {"(X() + 1) * (2 / (Y() - Y()))", true, 5008, "multiplying"},
        {"Sqrt(X() - 1) / 2", true, 5008, "dividing"},
        {"Sqrt(X() - 1) / NAV", true, 5009, "Sqrt"},
        {"1 + 2 * (3 - 4 / Sqrt(X() - 1))", true, 5008, "adding"},
        {"ERRP / (X() - X())", true, 5009, ""},
        {"NAV * 2", false, 0, ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.formula);
        ParseResult parsed = ParseText(&world.list, e.formula);
        std::unique_ptr<AFlatProgram> program = AFlatProgram::Compile(parsed.tree);
        ASSERT_NE(program, nullptr);
        Result flat = Capture([&] { return program->Run(context); });
        EXPECT_EQ(flat.failed, e.failed);
        EXPECT_EQ(flat.message, e.message);
        EXPECT_EQ(flat.parameters[0], e.parameter);
        if (!e.failed) {
            EXPECT_EQ(flat.status, GeneralValue::kNotAvailable);
        }
        A_DELETE(parsed.tree);
    }
}

// Calls with hooks, or through a context that may change the context, stay with the tree.
TEST(AFlatProgramTest, CallsThatNeedTheTreeDoNotCompile)
{
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    TestNameFunCx* guarded = A_NEW TestNameFunCx(false);
    guarded->AddVariable("G", 1.5);
    list.AddContext(guarded);
    // One such call refuses the whole formula, however deep it sits: in the third text it is G,
    // inside Sin, inside a branch of If. Compile reports this with a null pointer.
    for (const char* formula : {"Interpolate(X()) + 1", "G * 2", "If(X() > 0, Sin(G), 1)"}) {
        SCOPED_TRACE(formula);
        ParseResult parsed = ParseText(&list, formula);
        ASSERT_NE(parsed.tree, nullptr) << parsed.errors;
        EXPECT_EQ(AFlatProgram::Compile(parsed.tree), nullptr);
        A_DELETE(parsed.tree);
    }
    // An expression of such a call still computes, through its tree.
    EXPECT_EQ(RunText(&list, "G * 2").value, 3.0);
}
