/*
 * Turns zero into 1 and other valid values into 0.
 */
#include "ANotNode.h"

GeneralValue ANotNode::Eval(AEvalContext& context)
{
    GeneralValue value = operand_->Eval(context);
    if (!value.IsValid())
        return value;
    return GeneralValue(value.GetReal() == 0.0 ? 1.0 : 0.0);
}
