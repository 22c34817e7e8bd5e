/*
 * Carries what an evaluation needs besides the expression: a point, two input values and the error
 * tolerance.
 */
#include "AEvalContext.h"

AEvalContext::AEvalContext() : errorTolerant_(0) {}

AEvalContext::AEvalContext(double x, double y, const GeneralValue& input1, const GeneralValue& input2,
                           int32_t errorTolerant)
    : point_(x, y), input1_(input1), input2_(input2), errorTolerant_(errorTolerant)
{}

AEvalContext::~AEvalContext() = default;

GeneralValue AEvalContext::GetOverrideValue(AExpression* expression)
{
    // Call only after HasOverride has answered true, as AExpression::Eval does.
    return overrides_->GetValue(expression, objectKey_, *this);
}
