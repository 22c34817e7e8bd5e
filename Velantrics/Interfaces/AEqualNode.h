/*
 * Declares the equality node; its operands are held and owned by ABinaryNode.
 */
#pragma once

#include "ABinaryNode.h"

// The operator =.
class AEqualNode : public ABinaryNode {
public:
    AEqualNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
