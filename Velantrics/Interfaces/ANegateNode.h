/*
 * Computes from a single operand in Eval, unlike subtraction, which takes two; kNegate is its flat
 * counterpart.
 */
#pragma once

#include "AUnaryNode.h"

// The operator one-operand -.
class ANegateNode : public AUnaryNode {
public:
    explicit ANegateNode(AParseNode* operand) : AUnaryNode(operand) {}

    GeneralValue Eval(AEvalContext& context) override;
};
