/*
 * Compares two subtrees in Eval; a change there needs kLess in AFlatProgram changed too.
 */
#pragma once

#include "ABinaryNode.h"

// The operator <.
class ALessNode : public ABinaryNode {
public:
    ALessNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
