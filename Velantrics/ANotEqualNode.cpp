/*
 * Evaluates a "not equal" comparison on doubles through EvalComparison.
 */
#include "ANotEqualNode.h"

#include <functional>

GeneralValue ANotEqualNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::not_equal_to<double>());
}
