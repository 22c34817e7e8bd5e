#pragma once
// Writes the value of an expression for every block of the grid, one text
// line per row.

#include "AExportExpressionCache.h"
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
    void Execute(AExportTemplate& run) override;
    void SetupContext(AExportTemplate& run, AEvalContext& context) override;
    void ShowPanel(AExportDialog& editor) override;
    void ReadPanel(AExportDialog& editor) override;

    // The run of a Matrix or List item: one value per block of the current
    // layer's grid, nothing without a grid.
    static void WriteBlocks(AExportTemplate& run, AExportFormattedItem& item, const String& text,
                            AExportExpressionCache& expressions, int16_t& row, int16_t& column);
    // The context of block (column, row) of the current layer's grid.
    static void SetupBlockContext(AExportTemplate& run, AEvalContext& context, int16_t row, int16_t column);

private:
    String exprText;
    AExportExpressionCache expressions_;
    int16_t currentRow_ = 0;
    int16_t currentColumn_ = 0;
};
