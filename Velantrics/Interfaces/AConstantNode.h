/*
 * Declares a leaf of the expression tree whose value is set at construction and has no setter.
 */
#pragma once

#include "AParseNode.h"

class AConstantNode : public AParseNode {
public:
    explicit AConstantNode(const GeneralValue& value) : value_(value) {}

    GeneralValue Eval(AEvalContext& context) override;
    bool IsConstant() override;

    const GeneralValue& GetValue() const { return value_; }

private:
    GeneralValue value_;
};
