/*
 * Subtraction as a parse-tree node; both operands are handed to ABinaryNode.
 */
#pragma once

#include "ABinaryNode.h"

// The operator -.
class ASubtractNode : public ABinaryNode {
public:
    ASubtractNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
