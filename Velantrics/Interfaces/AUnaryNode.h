#pragma once

#include "AParseNode.h"

// Base of the one-operand operators. The operand is owned and may be null.
class AUnaryNode : public AParseNode {
public:
    explicit AUnaryNode(AParseNode* operand);
    ~AUnaryNode() override;

    bool IsConstant() override;
    bool IsUniform() override;
    bool MayChangeContext() override;
    bool ReferencesName(const String& text, const String& name, void* record) override;
    void RenameReference(String& text, const String& oldText, const String& newText,
                         const YBlock<void*>& records) override;

    AParseNode* Operand() const { return operand_; }

protected:
    AParseNode* operand_;
};
