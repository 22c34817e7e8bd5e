/*
 * Declares the addition node; the base class stores and owns both operands.
 */
#pragma once

#include "ABinaryNode.h"

// The operator +.
class AAddNode : public ABinaryNode {
public:
    AAddNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
