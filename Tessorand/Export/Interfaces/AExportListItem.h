#pragma once
// The Matrix item's run with a list text; made only in the editor. Its
// condition is kept and shown but never evaluated.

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

private:
    String listText;
    String conditionText;
};
