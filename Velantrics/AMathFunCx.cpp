/*
 * Implements the mathematical functions of expressions as callbacks and registers them by name in
 * the constructor. A callback gets its arguments already computed, plus the current point, and
 * writes its answer to result. Interpolate works through a pair of hooks that switch the context's
 * evaluation mode and later restore it from a stack shared by the whole process. BuiltinOf goes
 * the other way, from a callback back to a known function.
 */
#include "AMathFunCx.h"

#include <cmath>

#include "AEvalContext.h"
#include "AExpressionError.h"
#include "ARealType.h"
#include "YBlock.h"

namespace {

// Gives the callbacks one signature, so that their addresses can be registered and compared as
// AEvaluationCallback.
#define MATH_CALLBACK(name)                                                                                \
    void name(GeneralValue& result, APoint point, GeneralValue, GeneralValue, const AArgumentValues& args, \
              AFunctionRecord*, intptr_t, AFunCx*)

// The evaluation modes saved by the Interpolate calls in progress.
YBlock<int32_t>& SavedModes()
{
    static YBlock<int32_t> modes;
    return modes;
}

// A and B do not check the argument count; they rely on the count given at registration.
double A(const AArgumentValues& args)
{
    return args[0].GetReal();
}
double B(const AArgumentValues& args)
{
    return args[1].GetReal();
}

MATH_CALLBACK(Abs)
{
    (void)point;
    result = GeneralValue(std::fabs(A(args)));
}

MATH_CALLBACK(Power)
{
    (void)point;
    double a = A(args);
    // A zero base never reaches pow, so Power(0, -1) is 0 and not an infinity.
    result = GeneralValue(a == 0.0 ? 0.0 : std::pow(a, B(args)));
}

MATH_CALLBACK(Sqrt)
{
    (void)point;
    // Negative input is refused here, before sqrt could turn it into a NaN.
    if (A(args) < 0.0)
        AExpressionError::Raise(AExpressionError::kNegativeArgument, "Sqrt");
    result = GeneralValue(std::sqrt(A(args)));
}

MATH_CALLBACK(Div)
{
    (void)point;
    if (B(args) == 0.0)
        AExpressionError::Raise(AExpressionError::kZeroArgument, "second", "Div", "non-zero");
    // The quotient is cut toward zero: Div(-7, 2) is -3, not -4.
    result = GeneralValue(std::trunc(A(args) / B(args)));
}

MATH_CALLBACK(Mod)
{
    (void)point;
    if (B(args) == 0.0)
        AExpressionError::Raise(AExpressionError::kZeroArgument, "second", "Mod", "non-zero");
    // The remainder takes the sign of the first argument, which matches Div: Mod(-7, 2) is -1, and
    // -3 * 2 - 1 gives -7 again.
    result = GeneralValue(std::fmod(A(args), B(args)));
}

MATH_CALLBACK(Exp)
{
    (void)point;
    result = GeneralValue(std::exp(A(args)));
}

MATH_CALLBACK(Log)
{
    (void)point;
    if (A(args) < 0.0)
        AExpressionError::Raise(AExpressionError::kNegativeArgument, "Log");
    result = GeneralValue(std::log(A(args)));
}

MATH_CALLBACK(Log10)
{
    (void)point;
    if (A(args) < 0.0)
        AExpressionError::Raise(AExpressionError::kNegativeArgument, "Log10");
    result = GeneralValue(std::log10(A(args)));
}

MATH_CALLBACK(Sin)
{
    (void)point;
    result = GeneralValue(std::sin(A(args)));
}
MATH_CALLBACK(Cos)
{
    (void)point;
    result = GeneralValue(std::cos(A(args)));
}
MATH_CALLBACK(Tan)
{
    (void)point;
    result = GeneralValue(std::tan(A(args)));
}

MATH_CALLBACK(ASin)
{
    (void)point;
    double a = A(args);
    // Both ends of the range are allowed; beyond them asin has no real result.
    if (a < -1.0 || a > 1.0)
        AExpressionError::Raise(AExpressionError::kArgumentOutOfRange, "ASin");
    result = GeneralValue(std::asin(a));
}

MATH_CALLBACK(ACos)
{
    (void)point;
    double a = A(args);
    if (a < -1.0 || a > 1.0)
        AExpressionError::Raise(AExpressionError::kArgumentOutOfRange, "ACos");
    result = GeneralValue(std::acos(a));
}

MATH_CALLBACK(ATan)
{
    (void)point;
    result = GeneralValue(std::atan(A(args)));
}

MATH_CALLBACK(ATan2)
{
    (void)point;
    double y = A(args), x = B(args);
    // The vertical part comes first, so ATan2(1, 0) is a quarter turn. The origin has no direction
    // and is refused, although atan2 itself would return a number for it.
    if (y == 0.0 && x == 0.0)
        AExpressionError::Raise(AExpressionError::kUndefinedAngle);
    result = GeneralValue(std::atan2(y, x));
}

MATH_CALLBACK(SinH)
{
    (void)point;
    result = GeneralValue(std::sinh(A(args)));
}
MATH_CALLBACK(CosH)
{
    (void)point;
    result = GeneralValue(std::cosh(A(args)));
}
MATH_CALLBACK(TanH)
{
    (void)point;
    result = GeneralValue(std::tanh(A(args)));
}

MATH_CALLBACK(If)
{
    (void)point;
    // An unordered condition counts as 0, like one equal to 0.
    double condition = A(args);
    bool zero = !(condition < 0.0 || condition > 0.0);
    // Both branches were computed before this call; the chosen value is passed on as it is,
    // without a conversion to a real.
    result = zero ? args[2] : args[1];
}

MATH_CALLBACK(Index)
{
    (void)point;
    // The selector is cut toward zero and clamped to the values present; one
    // beyond any integer range, or not a number, is clamped too.
    int32_t last = args.Count() - 1;
    double selector = A(args);
    int32_t k;
    // args[0] is the selector, so choices run from 1 to last and at least one must be present.
    // Index(2.9, 10, 20, 30) takes k = 2 and gives 20, a selector of 9 gives 30 and one of -1
    // gives 10. The negated test also catches a NaN, and the cast below sees only values that fit.
    if (!(selector >= 1.0))
        k = 1;
    else if (selector >= double(last))
        k = last;
    else
        k = int32_t(selector);
    result = args[k];
}

MATH_CALLBACK(Interpolate)
{
    (void)point;
    // The value passes through unchanged; the effect lies in the mode that the hooks set while the
    // argument is computed.
    result = args[0];
}

void BeginInterpolate(AEvalContext& context, AArgumentList*, AFunCx*)
{
    // Saving the mode on a stack lets calls nest: an inner call saves the outer call's 2 and puts
    // it back, then the outer call restores the mode from before both.
    SavedModes().InsertAt(context.GetEvaluationMode(), -1);
    context.SetEvaluationMode(2);
}

void EndInterpolate(AEvalContext& context, AArgumentList*, AFunCx*)
{
    YBlock<int32_t>& modes = SavedModes();
    // An end without a matching begin leaves the mode as it is.
    if (modes.Count() == 0)
        return;
    context.SetEvaluationMode(modes.Last());
    modes.RemoveAt(modes.Count() - 1);
}

MATH_CALLBACK(X)
{
    (void)args;
    result = GeneralValue(point.x);
}
MATH_CALLBACK(Y)
{
    (void)args;
    result = GeneralValue(point.y);
}

#undef MATH_CALLBACK

} // namespace

AMathFunCx::AMathFunCx()
{
    // The array is static because its pointer is passed to each registration. Three entries cover
    // If, which has the most fixed arguments.
    static AValueType* const realArguments[] = {ARealType::Instance(), ARealType::Instance(), ARealType::Instance(),
                                                nullptr};
    AValueType* const* types = realArguments;
    AValueType* real = ARealType::Instance();
    SetKindMask(0xffff);
    AddFunction("Abs", Abs, real, 1, types, nullptr);
    AddFunction("Power", Power, real, 2, types, nullptr);
    AddFunction("Sqrt", Sqrt, real, 1, types, nullptr);
    AddFunction("Div", Div, real, 2, types, nullptr);
    AddFunction("Mod", Mod, real, 2, types, nullptr);
    AddFunction("Exp", Exp, real, 1, types, nullptr);
    AddFunction("Log", Log, real, 1, types, nullptr);
    AddFunction("Log10", Log10, real, 1, types, nullptr);
    AddFunction("Sin", Sin, real, 1, types, nullptr);
    AddFunction("Cos", Cos, real, 1, types, nullptr);
    AddFunction("Tan", Tan, real, 1, types, nullptr);
    AddFunction("ASin", ASin, real, 1, types, nullptr);
    AddFunction("ACos", ACos, real, 1, types, nullptr);
    AddFunction("ATan", ATan, real, 1, types, nullptr);
    AddFunction("ATan2", ATan2, real, 2, types, nullptr);
    AddFunction("SinH", SinH, real, 1, types, nullptr);
    AddFunction("CosH", CosH, real, 1, types, nullptr);
    AddFunction("TanH", TanH, real, 1, types, nullptr);
    AddFunction("If", If, real, 3, types, nullptr);
    AddFunction("Index", Index, real, -2, types, nullptr);
    // Interpolate is registered with its hooks, which must run as a pair around the argument's
    // evaluation.
    AddAggregate("Interpolate", Interpolate, BeginInterpolate, EndInterpolate, real, 1, types, nullptr);
    AddFunction("X", X, real, 0, types, nullptr);
    AddFunction("Y", Y, real, 0, types, nullptr);
}

int32_t AMathFunCx::SavedModeCount()
{
    // The count is 0 when each begin hook has been matched by its end hook.
    return SavedModes().Count();
}

AMathFunCx::Builtin AMathFunCx::BuiltinOf(AEvaluationCallback callback, int32_t count)
{
    static const struct {
        AEvaluationCallback callback;
        Builtin builtin;
        int32_t count;
    } kBuiltins[] = {{Abs, kAbs, 1},   {Power, kPower, 2}, {Sqrt, kSqrt, 1}, {Exp, kExp, 1},
                     {Log, kLog, 1},   {Log10, kLog10, 1}, {Sin, kSin, 1},   {Cos, kCos, 1},
                     {Tan, kTan, 1},   {ATan, kATan, 1},   {SinH, kSinH, 1}, {CosH, kCosH, 1},
                     {TanH, kTanH, 1}, {If, kIf, 3},       {X, kX, 0},       {Y, kY, 0}};
    // The callback's address decides, not the registered name, and the count must agree too: Power
    // with 1 argument is kNotBuiltin. Functions absent from the table, such as Div, Mod, ASin and
    // Index, also give kNotBuiltin.
    for (const auto& entry : kBuiltins)
        if (entry.callback == callback)
            return entry.count == count ? entry.builtin : kNotBuiltin;
    return kNotBuiltin;
}
