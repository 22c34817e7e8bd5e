/*
 * Owns the single operand of an operator and answers questions about the tree by passing them on
 * to it. A missing operand counts as uniform but not as constant, refers to no name and changes no
 * context.
 */
#include "AUnaryNode.h"

AUnaryNode::AUnaryNode(AParseNode* operand) : operand_(operand)
{
    // Taken from the operand as it is now, so the operand's own depth must be set before it is
    // wrapped.
    SetDepth(1 + DepthOver(operand));
}

AUnaryNode::~AUnaryNode()
{
    if (operand_ != nullptr)
        A_DELETE(operand_);
}

bool AUnaryNode::IsConstant()
{
    return operand_ != nullptr && operand_->IsConstant();
}
bool AUnaryNode::IsUniform()
{
    return operand_ == nullptr || operand_->IsUniform();
}

bool AUnaryNode::ReferencesName(const String& text, const String& name, void* record)
{
    return operand_ != nullptr && operand_->ReferencesName(text, name, record);
}

void AUnaryNode::RenameReference(String& text, const String& oldText, const String& newText,
                                 const YBlock<void*>& records)
{
    if (operand_ != nullptr)
        operand_->RenameReference(text, oldText, newText, records);
}

bool AUnaryNode::MayChangeContext()
{
    return operand_ != nullptr && operand_->MayChangeContext();
}
