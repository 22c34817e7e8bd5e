#pragma once
// Writes a quoted literal or the value of an expression.

#include "AExportFormattedItem.h"

class AExportExprItem : public AExportFormattedItem {
public:
    AExportExprItem() = default;
    // An argument with an optional format in brackets at its end.
    explicit AExportExprItem(const String& argument);

    int32_t GetTypeCode() const override { return ExportTypeCode("expr"); }
    void ParseArgument(const String& text) override;
    String GetOutlineText() const override;
    virtual int SetText(const String& text);
    virtual String GetText() const { return exprText; }

private:
    String exprText;
};
