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

// A layer's parameters as bare names: K computes its expression for the same object.
class BenchParameters : public AFunCx {
public:
    AExpression* k = nullptr;
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle, AValueType*& type,
                         String&) override
    {
        if (brackets || name.ToUpper() != "K")
            return nullptr;
        handle = k;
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
};

const Case kCases[] = {
    {"(X() + 2) * (Y() - 1) / 3 + 0.5", "(x + 2) * (y - 1) / 3 + 0.5"},
    {"If(X() > 0.5, X() * 2, Y() / 2)", "x > 0.5 ? x * 2 : y / 2"},
    {"Sqrt(Abs(Sin(X()) * Cos(Y()))) + Power(X(), 2)", "sqrt(abs(sin(x) * cos(y))) + x^2"},
    {"K * 2 + 1", "k * 2 + 1"},
};
const char* const kParameterK[] = {"X() + Y() * 3", "x + y * 3"};

void Ours(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    const Objects& objects = TheObjects();
    AFunCxList list;
    list.AddContext(A_NEW AMathFunCx);
    BenchParameters* parameters = A_NEW BenchParameters;
    list.AddContext(parameters);
    AExpression k(&list);
    k.SetText(String(kParameterK[0]));
    parameters->k = &k;
    AExpression expression(&list);
    expression.SetText(String(c.ours));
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

void Muparser(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    const Objects& objects = TheObjects();
    double x = 0, y = 0, kValue = 0;
    mu::Parser k, parser;
    for (mu::Parser* p : {&k, &parser}) {
        p->DefineVar("x", &x);
        p->DefineVar("y", &y);
        p->DefineVar("k", &kValue);
    }
    k.SetExpr(kParameterK[1]);
    parser.SetExpr(c.muparser);
    bool usesK = std::string(c.muparser).find('k') != std::string::npos;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kObjects; ++i) {
            x = objects.x[i];
            y = objects.y[i];
            if (usesK)
                kValue = k.Eval();
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel(c.muparser);
}

} // namespace

BENCHMARK(Ours)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(Muparser)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
