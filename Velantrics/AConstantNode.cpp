/*
 * A leaf that answers its stored value, whatever the context.
 */
#include "AConstantNode.h"

GeneralValue AConstantNode::Eval(AEvalContext&)
{
    return value_;
}
bool AConstantNode::IsConstant()
{
    return true;
}
