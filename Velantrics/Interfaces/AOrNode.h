/*
 * Combines two subtrees in Eval; AFlatProgram's kOr must match its value and status.
 */
#pragma once

#include "ABinaryNode.h"

// The operator |.
class AOrNode : public ABinaryNode {
public:
    AOrNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
