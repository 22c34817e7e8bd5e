/*
 * Hands exact double equality, without any tolerance, to the shared comparison.
 */
#include "AEqualNode.h"

#include <functional>

GeneralValue AEqualNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::equal_to<double>());
}
