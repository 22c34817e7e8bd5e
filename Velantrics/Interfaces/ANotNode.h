/*
 * Computes from one operand in Eval; AFlatProgram's kNot must give the same result.
 */
#pragma once

#include "AUnaryNode.h"

// The operator !.
class ANotNode : public AUnaryNode {
public:
    explicit ANotNode(AParseNode* operand) : AUnaryNode(operand) {}

    GeneralValue Eval(AEvalContext& context) override;
};
