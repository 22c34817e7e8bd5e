/*
 * Evaluates a "less or equal" comparison on doubles through EvalComparison.
 */
#include "ALessEqualNode.h"

#include <functional>

GeneralValue ALessEqualNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::less_equal<double>());
}
