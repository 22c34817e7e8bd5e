#pragma once

#include "AParseNode.h"

class AConstantNode : public AParseNode {
public:
    explicit AConstantNode(const GeneralValue& value) : value_(value) {}

    GeneralValue Eval(AEvalContext& context) override;
    bool IsConstant() override;

private:
    GeneralValue value_;
};
