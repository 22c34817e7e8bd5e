#pragma once
// Writes a quoted literal or the value of an expression.

#include "AExportExpressionCache.h"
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
    // Leading and trailing ";" become delimiters; a quoted text is written as
    // it stands, anything else computed and formatted.
    void Execute(AExportTemplate& run) override;
    void ShowPanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;

private:
    // The text split at its leading and trailing ";", a literal's quotes taken off.
    struct Parts {
        int32_t before = 0;
        int32_t after = 0;
        String body;
        bool literal = false;
    };
    static void Split(const String& text, Parts& parts);

    String exprText;
    Parts parts_;
    AExportExpressionCache expressions_;
};
