/*
 * Negates its operand's value, handing an invalid one on unchanged.
 */
#include "ANegateNode.h"

GeneralValue ANegateNode::Eval(AEvalContext& context)
{
    GeneralValue value = operand_->Eval(context);
    if (!value.IsValid())
        return value;
    return GeneralValue(-value.GetReal());
}
