/*
 * Declares the division node; its operands go straight to the owning base.
 */
#pragma once

#include "ABinaryNode.h"

// The operator /.
class ADivideNode : public ABinaryNode {
public:
    ADivideNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
