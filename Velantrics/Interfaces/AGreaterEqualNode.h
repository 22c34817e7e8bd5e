/*
 * Computes a two-operand comparison in Eval, which AFlatProgram's kGreaterEqual must match bit for
 * bit.
 */
#pragma once

#include "ABinaryNode.h"

// The operator >=.
class AGreaterEqualNode : public ABinaryNode {
public:
    AGreaterEqualNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
