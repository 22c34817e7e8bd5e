#pragma once
// Writes the value of an expression for every block of the grid, one text
// line per row.

#include "AExportFormattedItem.h"

class AExportMatrixItem : public AExportFormattedItem {
public:
    AExportMatrixItem() = default;
    // An argument with an optional format in brackets at its end.
    explicit AExportMatrixItem(const String& argument);

    int32_t GetTypeCode() const override { return ExportTypeCode("mtrx"); }
    int32_t GetContextKinds() const override { return 0x80; }
    void ParseArgument(const String& text) override;
    String GetOutlineText() const override;
    virtual int SetText(const String& text);
    virtual String GetText() const { return exprText; }

private:
    String exprText;
};
