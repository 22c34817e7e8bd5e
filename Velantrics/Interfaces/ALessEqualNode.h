/*
 * Computes a two-operand comparison in Eval, overriding nothing else; AFlatProgram's kLessEqual
 * must agree with it.
 */
#pragma once

#include "ABinaryNode.h"

// The operator <=.
class ALessEqualNode : public ABinaryNode {
public:
    ALessEqualNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
