/*
 * Compares two subtrees in Eval; AFlatProgram's kGreater must give identical results.
 */
#pragma once

#include "ABinaryNode.h"

// The operator >.
class AGreaterNode : public ABinaryNode {
public:
    AGreaterNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
