/*
 * Serves both spellings with one Eval, whose results AFlatProgram's kNotEqual must reproduce
 * exactly.
 */
#pragma once

#include "ABinaryNode.h"

// The operator != and <>.
class ANotEqualNode : public ABinaryNode {
public:
    ANotEqualNode(AParseNode* left, AParseNode* right) : ABinaryNode(left, right) {}

    GeneralValue Eval(AEvalContext& context) override;
};
