/*
 * Evaluates a "greater or equal" comparison on doubles through EvalComparison.
 */
#include "AGreaterEqualNode.h"

#include <functional>

GeneralValue AGreaterEqualNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::greater_equal<double>());
}
