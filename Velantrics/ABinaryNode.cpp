/*
 * Common ground of the two-operand nodes: it owns both operand subtrees, deletes them with itself
 * and answers questions by asking each side. A null operand is allowed; it counts as uniform,
 * refers to no name and changes no context. The constructor notes constant operands and their
 * values once, so they are at hand without another cast.
 */
#include "ABinaryNode.h"

#include <algorithm>

#include "AConstantNode.h"

ABinaryNode::ABinaryNode(AParseNode* left, AParseNode* right) : left_(left), right_(right)
{
    // The deeper side decides: when DepthOver gives 2 and 4, this node's depth is 5.
    SetDepth(1 + std::max(DepthOver(left), DepthOver(right)));
    if (auto* constant = dynamic_cast<AConstantNode*>(left)) {
        leftConstant_ = true;
        leftValue_ = constant->GetValue();
    }
    if (auto* constant = dynamic_cast<AConstantNode*>(right)) {
        rightConstant_ = true;
        rightValue_ = constant->GetValue();
    }
}

ABinaryNode::~ABinaryNode()
{
    if (left_ != nullptr)
        A_DELETE(left_);
    if (right_ != nullptr)
        A_DELETE(right_);
}

bool ABinaryNode::IsUniform()
{
    bool right = right_ == nullptr || right_->IsUniform();
    bool left = left_ == nullptr || left_->IsUniform();
    return right && left;
}

bool ABinaryNode::ReferencesName(const String& text, const String& name, void* record)
{
    if (right_ != nullptr && right_->ReferencesName(text, name, record))
        return true;
    return left_ != nullptr && left_->ReferencesName(text, name, record);
}

void ABinaryNode::RenameReference(String& text, const String& oldText, const String& newText,
                                  const YBlock<void*>& records)
{
    // The right operand stands later in the text: renaming it first keeps the
    // positions of the left operand's names valid.
    if (right_ != nullptr)
        right_->RenameReference(text, oldText, newText, records);
    if (left_ != nullptr)
        left_->RenameReference(text, oldText, newText, records);
}

bool ABinaryNode::MayChangeContext()
{
    return (left_ != nullptr && left_->MayChangeContext()) || (right_ != nullptr && right_->MayChangeContext());
}
