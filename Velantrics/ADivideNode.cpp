#include "ADivideNode.h"

#include "AExpressionError.h"

GeneralValue ADivideNode::Eval(AEvalContext& context)
{
    // The divisor's number stays 0 until it is known, so a failure before it
    // counts as a division by zero.
    double divisor = 0.0;
    try {
        GeneralValue right = EvalRight(context);
        divisor = right.GetReal();
        if (right.IsValid() && divisor == 0.0)
            AExpressionError::RaiseSilent();
        GeneralValue left = EvalLeft(context);
        if (!left.IsValid() || !right.IsValid())
            return GeneralValue::Combine(left, right);
        return GeneralValue(left.GetReal() / divisor);
    } catch (...) {
        if (divisor == 0.0)
            AExpressionError::Fill(AExpressionError::kDivideByZero);
        else
            AExpressionError::Fill(AExpressionError::kArithmetic, "dividing");
        throw;
    }
}
