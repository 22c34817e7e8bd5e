/*
 * Evaluates a "less than" comparison on doubles through EvalComparison.
 */
#include "ALessNode.h"

#include <functional>

GeneralValue ALessNode::Eval(AEvalContext& context)
{
    return EvalComparison(context, std::less<double>());
}
