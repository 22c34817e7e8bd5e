/*
 * Writes an expression's value for each block of a grid layer, one text line per row. WriteBlocks
 * does the work for this item and for AExportListItem, evaluating through the caller's cache and
 * formatting with the caller's format. It stores the block's position in the caller's row and
 * column, which SetupBlockContext later reads to prepare the evaluation. A layer without a grid
 * writes nothing.
 */
#include "AExportMatrixItem.h"
#include "AExportDialog.h"

#include <cstdio>

#include "ABlockId.h"
#include "AEvalContext.h"
#include "AExportTemplate.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"

// The argument is taken without its leading label, so no colon is looked for here, unlike in
// ParseArgument.
AExportMatrixItem::AExportMatrixItem(const String& argument)
{
    String text(argument);
    ParseFormat(text);
    SetText(text);
}

void AExportMatrixItem::ParseArgument(const String& text)
{
    String copy(text);
    ParseFormat(copy);
    SetText(AfterColon(copy));
}

String AExportMatrixItem::GetOutlineText() const
{
    return String("Export matrix: ") + exprText + FormatSuffix(exprText);
}

int AExportMatrixItem::SetText(const String& text)
{
    exprText = text;
    return 1;
}

namespace {

String Decimal(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%ld", long(value));
    return String(text);
}

AGraphicGrid* GridOf(ALayer* layer)
{
    auto* gridLayer = dynamic_cast<AGridLayer*>(layer);
    return gridLayer != nullptr ? gridLayer->GetGrid() : nullptr;
}

} // namespace

void AExportMatrixItem::Execute(AExportTemplate& run)
{
    WriteBlocks(run, *this, exprText, expressions_, currentRow_, currentColumn_);
}

void AExportMatrixItem::SetupContext(AExportTemplate& run, AEvalContext& context)
{
    SetupBlockContext(run, context, currentRow_, currentColumn_);
}

// The row and column are references to the item's own members. They must be set before Evaluate,
// since the context is built from them through the item's SetupContext.
void AExportMatrixItem::WriteBlocks(AExportTemplate& run, AExportFormattedItem& item, const String& text,
                                    AExportExpressionCache& expressions, int16_t& row, int16_t& column)
{
    AGraphicGrid* grid = GridOf(run.GetLayer());
    if (grid == nullptr)
        return;
    const int32_t rows = grid->GetRowCount();
    const int32_t columns = grid->GetColumnCount();
    String delimiter = run.GetDelimiter();
    run.PushLoop(String("$ROW$"), &item);
    for (int32_t r = 1; r <= rows; ++r) {
        row = int16_t(r);
        run.SetLoopValue(Decimal(r));
        // The column loop is pushed anew for each row and popped before the line ends. Each push
        // needs its pop, or later items would find a finished loop still open.
        run.PushLoop(String("$COLUMN$"), &item);
        for (int32_t c = 1; c <= columns; ++c) {
            column = int16_t(c);
            run.SetLoopValue(Decimal(c));
            // Substitution is repeated for each block because $ROW$ and $COLUMN$ change. Both
            // count from 1.
            GeneralValue value = run.Evaluate(expressions, run.Substitute(text));
            // The delimiter goes between values, so a line neither starts nor ends with one.
            if (c > 1)
                run.Write(delimiter, 0, 0);
            run.Write(item.FormatValue(value), 0, 0);
        }
        run.PopLoop();
        run.Write(String("\n"), 0, 0);
    }
    run.PopLoop();
}

void AExportMatrixItem::SetupBlockContext(AExportTemplate& run, AEvalContext& context, int16_t row, int16_t column)
{
    AGraphicGrid* grid = GridOf(run.GetLayer());
    // Rows and columns count from 1; a smaller value names no block, and the context stays as it
    // was.
    if (grid == nullptr || row < 1 || column < 1)
        return;
    context.SetPoint(grid->GetBlockCenter(ABlockId(row, column)));
    context.SetObjectIndex(ABlockIndex(row, column).ToKey(), AEvalContext::kBlockObject);
    grid->PrepareEvalContext(context);
}

void AExportMatrixItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("MatrixItem*Panel");
    editor.SetTextField(String("MatrixExpr"), exprText);
    editor.SetTextArea(String("MatrixFormat"), FormatText());
    editor.SelectAllTextField(String("MatrixExpr"));
    editor.FocusWidget(String("MatrixExpr*TField"));
}

void AExportMatrixItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("MatrixExpr"), &text);
    SetText(text);
    editor.RefreshCurrentItem();
}
