/*
 * Evaluates a "greater than" comparison on doubles through EvalComparison.
 */
#include "AGreaterNode.h"

#include <functional>

GeneralValue AGreaterNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::greater<double>());
}
