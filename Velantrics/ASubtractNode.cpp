/*
 * Subtracts the right operand from the left. Both are computed before either status is tested, so
 * an invalid left operand does not keep the right one from running.
 */
#include "ASubtractNode.h"

#include "AExpressionError.h"

GeneralValue ASubtractNode::Eval(AEvalContext& context)
{
    try {
        GeneralValue left = EvalLeft(context);
        GeneralValue right = EvalRight(context);
        if (!left.IsValid() || !right.IsValid())
            return GeneralValue::Combine(left, right);
        return GeneralValue(left.GetReal() - right.GetReal());
    } catch (...) {
        // The outermost arithmetic node names the failure.
        AExpressionError::Fill(AExpressionError::kArithmetic, "substructing");
        throw;
    }
}
