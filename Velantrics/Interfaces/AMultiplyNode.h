/*
 * Computes a product in Eval; AFlatProgram's kMultiply must reproduce its value, status and
 * failures.
 */
#pragma once

#include "ABinaryNode.h"

// The operator *.
class AMultiplyNode : public ABinaryNode {
public:
    AMultiplyNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
