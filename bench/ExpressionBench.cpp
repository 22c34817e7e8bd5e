// Typical parameter expressions computed for a million objects: the expression
// language against muparser on the same expressions.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <muParser.h>

#include "AEvalContext.h"
#include "AExpression.h"
#include "AFunCx.h"
#include "AFunCxList.h"
#include "AMathFunCx.h"
#include "ARealType.h"

namespace {

constexpr int kObjects = 1000000;

struct Objects {
    std::vector<double> x, y;
    Objects() : x(kObjects), y(kObjects)
    {
        uint32_t seed = 12345;
        for (int i = 0; i < kObjects; ++i) {
            seed = seed * 1103515245u + 12345u;
            x[i] = double(seed >> 8) / double(1 << 24);
            seed = seed * 1103515245u + 12345u;
            y[i] = double(seed >> 8) / double(1 << 24) * 10.0;
        }
    }
};

const Objects& TheObjects()
{
    static Objects objects;
    return objects;
}

// A layer's parameters as bare names: K and L compute their expressions for the same object.
class BenchParameters : public AFunCx {
public:
    AExpression* k = nullptr;
    AExpression* l = nullptr;
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle, AValueType*& type,
                         String&) override
    {
        if (brackets)
            return nullptr;
        String upper = name.ToUpper();
        if (upper == "K")
            handle = k;
        else if (upper == "L")
            handle = l;
        else
            return nullptr;
        type = ARealType::Instance();
        return this;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context) override
    {
        return static_cast<AExpression*>(handle)->Eval(context);
    }
    // A parameter has no hooks, and computing it leaves the context as it was.
    int32_t HasAggregateHooks(void*) override { return 0; }
    int32_t EvaluateChangesContext(void*) override { return 0; }
};

struct Case {
    const char* ours;
    const char* muparser;
    // The parameters the formula reads, computed before it on muparser's side.
    bool k = false;
    bool l = false;
};

// Ten formulas of varied shape. Our * and / group to the right: the muparser texts bracket the
// same way, so both compute the same operations in the same order.
const Case kCases[] = {
    // arithmetic
    {"(X() + 2) * (Y() - 1) / 3 + 0.5", "(x + 2) * ((y - 1) / 3) + 0.5"},
    // a comparison choosing a branch
    {"If(X() > 0.5, X() * 2, Y() / 2)", "x > 0.5 ? x * 2 : y / 2"},
    // math functions
    {"Sqrt(Abs(Sin(X()) * Cos(Y()))) + Power(X(), 2)", "sqrt(abs(sin(x) * cos(y))) + x^2"},
    // a parameter reference
    {"K * 2 + 1", "k * 2 + 1", true},
    // Boolean And / Or over comparisons
    {"(X() > 0.25 & Y() < 5) | X() > 0.9", "(x > 0.25 && y < 5) || x > 0.9"},
    // negation
    {"-X() * 3 - -(Y() - 4) / -2", "(-x) * 3 - (-(y - 4)) / (-2)"},
    // nested calls
    {"Exp(-Power(X() - 0.5, 2) / 0.1) * Log(Y() + 1)", "exp((-((x - 0.5)^2)) / 0.1) * ln(y + 1)"},
    // two parameters inside functions
    {"Sqrt(Abs(K - L)) * 2", "sqrt(abs(k - l)) * 2", true, true},
    // every comparison as a number
    {"(X() >= 0.3) + (Y() <= 2) * 2 + (X() = Y()) + (X() <> 0.5)", "(x >= 0.3) + (y <= 2) * 2 + (x == y) + (x != 0.5)"},
    // nested choices
    {"If(X() < 0.3, 1, If(X() < 0.6, Y() * 2, ATan(Y())))", "x < 0.3 ? 1 : (x < 0.6 ? y * 2 : atan(y))"},
};
constexpr int kCaseCount = int(sizeof kCases / sizeof kCases[0]);
const char* const kParameterK[] = {"X() + Y() * 3", "x + y * 3"};
const char* const kParameterL[] = {"Y() / 2 - X()", "y / 2 - x"};

void Ours(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    const Objects& objects = TheObjects();
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    BenchParameters* parameters = A_NEW BenchParameters;
    list.AddContext(parameters);
    AExpression k(&list), l(&list);
    k.SetText(String(kParameterK[0]));
    l.SetText(String(kParameterL[0]));
    parameters->k = &k;
    parameters->l = &l;
    AExpression expression(&list);
    expression.SetText(String(c.ours));
    String errors;
    if (!expression.Check(errors)) {
        state.SkipWithError(errors.CStr());
        return;
    }
    AEvalContext context;
    context.SetErrorTolerant(1);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kObjects; ++i) {
            context.SetPoint(APoint(objects.x[i], objects.y[i]));
            context.SetObjectIndex(i);
            sum += expression.Eval(context).GetReal();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel(c.ours);
}

// muparser as its users run it: variables bound once, the bytecode of SetExpr evaluated per
// object; a parameter is its own parser, computed once per object before the formula.
void Muparser(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    const Objects& objects = TheObjects();
    double x = 0, y = 0, kValue = 0, lValue = 0;
    mu::Parser k, l, parser;
    for (mu::Parser* p : {&k, &l, &parser}) {
        p->DefineVar("x", &x);
        p->DefineVar("y", &y);
        p->DefineVar("k", &kValue);
        p->DefineVar("l", &lValue);
    }
    k.SetExpr(kParameterK[1]);
    l.SetExpr(kParameterL[1]);
    parser.SetExpr(c.muparser);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kObjects; ++i) {
            x = objects.x[i];
            y = objects.y[i];
            if (c.k)
                kValue = k.Eval();
            if (c.l)
                lValue = l.Eval();
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel(c.muparser);
}

} // namespace

// Each formula's two runs side by side, so that both meet the same load of the machine.
[[maybe_unused]] const bool gRegistered = [] {
    for (int i = 0; i < kCaseCount; ++i) {
        benchmark::RegisterBenchmark("Ours", Ours)->Arg(i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Muparser", Muparser)->Arg(i)->Unit(benchmark::kMillisecond);
    }
    return true;
}();
