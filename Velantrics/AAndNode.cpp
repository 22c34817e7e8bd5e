#include "AAndNode.h"

// Both operands are always computed; an invalid one makes the result invalid.
GeneralValue AAndNode::Eval(AEvalContext& context)
{
    GeneralValue left = EvalLeft(context);
    GeneralValue right = EvalRight(context);
    if (!left.IsValid() || !right.IsValid())
        return GeneralValue::Combine(left, right);
    double l = left.GetReal(), r = right.GetReal();
    return GeneralValue(l != 0.0 && r != 0.0 ? 1.0 : 0.0);
}
