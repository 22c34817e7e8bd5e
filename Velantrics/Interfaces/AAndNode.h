/*
 * Declares the node for &, leaving operand ownership and tree queries to ABinaryNode.
 */
#pragma once

#include "ABinaryNode.h"

// The operator &.
class AAndNode : public ABinaryNode {
public:
    AAndNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
