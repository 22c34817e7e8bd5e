#pragma once
// Opens an If block: its items run when the condition's number is not 0.

#include "AExportBlockItem.h"
#include "AExportExpressionCache.h"

class AExportIfItem : public AExportBlockItem {
public:
    explicit AExportIfItem(const String& condition = String()) : conditionText(condition) {}

    int32_t GetTypeCode() const override { return ExportTypeCode("if  "); }
    void ParseArgument(const String& text) override { SetConditionText(AfterColon(text)); }
    String GetOutlineText() const override { return String("If: ") + conditionText; }

    virtual void SetEndIndex(int32_t position) { endIndex = position; }
    virtual void SetConditionText(const String& text) { conditionText = text; }
    virtual String GetConditionText() const { return conditionText; }
    int32_t GetEndIndex() const { return endIndex; }
    // Skips to End if when the condition's number is 0; its validity is not looked at.
    void Execute(AExportTemplate& run) override;
    void ShowPanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;

private:
    String conditionText;
    int32_t endIndex = 0;
    AExportExpressionCache expressions_;
};
