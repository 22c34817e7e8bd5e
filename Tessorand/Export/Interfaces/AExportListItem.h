#pragma once
// The Matrix item's run with a list text; made only in the editor. Its
// condition is kept and shown but never evaluated.

#include "AExportExpressionCache.h"
#include "AExportFormattedItem.h"

class AExportListItem : public AExportFormattedItem {
public:
    int32_t GetTypeCode() const override { return ExportTypeCode("mtrx"); }
    int32_t GetContextKinds() const override { return 0x80; }
    void ParseArgument(const String& text) override;
    String GetOutlineText() const override;
    virtual int SetListText(const String& text);
    virtual int SetConditionText(const String& text);
    virtual String GetListText() const { return listText; }
    virtual String GetConditionText() const { return conditionText; }
    // The Matrix item's run with the list text.
    void Execute(AExportTemplate& run) override;
    void SetupContext(AExportTemplate& run, AEvalContext& context) override;
    void ShowPanel(AExportDialog& editor) override;
    // Reads the list text only: what the condition should select is not settled.
    void ReadPanel(AExportDialog& editor) override;

private:
    String listText;
    String conditionText;
    AExportExpressionCache expressions_;
    int16_t currentRow_ = 0;
    int16_t currentColumn_ = 0;
};
