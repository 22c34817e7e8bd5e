#pragma once

#include "AParseNode.h"

// Base of the two-operand operators. Both operands are owned; either may be null.
class ABinaryNode : public AParseNode {
public:
    ABinaryNode(AParseNode* left, AParseNode* right);
    ~ABinaryNode() override;

    bool IsUniform() override;
    bool MayChangeContext() override;
    bool ReferencesName(const String& text, const String& name, void* record) override;
    void RenameReference(String& text, const String& oldText, const String& newText,
                         const YBlock<void*>& records) override;

    AParseNode* Left() const { return left_; }
    AParseNode* Right() const { return right_; }

protected:
    // A constant operand is read here rather than asked: parameter expressions
    // are full of them.
    GeneralValue EvalLeft(AEvalContext& context) { return leftConstant_ ? leftValue_ : left_->Eval(context); }
    GeneralValue EvalRight(AEvalContext& context) { return rightConstant_ ? rightValue_ : right_->Eval(context); }
    // The comparisons: both operands are always computed; an invalid one makes
    // the result invalid; else 1 where holds (left, right), else 0.
    template <class Compare>
    GeneralValue EvalComparison(AEvalContext& context, Compare holds)
    {
        GeneralValue left = EvalLeft(context);
        GeneralValue right = EvalRight(context);
        if (!left.IsValid() || !right.IsValid())
            return GeneralValue::Combine(left, right);
        double l = left.GetReal(), r = right.GetReal();
        return GeneralValue(holds(l, r) ? 1.0 : 0.0);
    }

    AParseNode* left_;
    AParseNode* right_;

private:
    bool leftConstant_ = false;
    bool rightConstant_ = false;
    GeneralValue leftValue_;
    GeneralValue rightValue_;
};
