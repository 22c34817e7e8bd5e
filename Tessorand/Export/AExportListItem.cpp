/*
 * Exports an expression over the blocks of a grid layer, sharing the block loop of
 * AExportMatrixItem. Execute lends that loop this item's expression cache and its current row and
 * column. SetupContext reads the same two members, so an evaluation sees the block being written.
 */
#include "AExportListItem.h"
#include "AExportDialog.h"

#include "AExportMatrixItem.h"

void AExportListItem::ParseArgument(const String& text)
{
    // ParseFormat shortens its argument, so it works on a copy. It runs first, leaving AfterColon
    // just the expression.
    String copy(text);
    ParseFormat(copy);
    SetListText(AfterColon(copy));
}

String AExportListItem::GetOutlineText() const
{
    String line = String("Export List: ") + listText;
    // Quoted text shows neither format nor condition. Otherwise a line reads like "Export List:
    // conc [F10.3] If:x>0".
    if (listText.IsEmpty() || listText.CharAt(0) != '"')
        line += FormatSuffix(listText) + " If:" + conditionText;
    return line;
}

int AExportListItem::SetListText(const String& text)
{
    listText = text;
    return 1;
}

int AExportListItem::SetConditionText(const String& text)
{
    conditionText = text;
    return 1;
}

void AExportListItem::Execute(AExportTemplate& run)
{
    AExportMatrixItem::WriteBlocks(run, *this, listText, expressions_, currentRow_, currentColumn_);
}

void AExportListItem::SetupContext(AExportTemplate& run, AEvalContext& context)
{
    AExportMatrixItem::SetupBlockContext(run, context, currentRow_, currentColumn_);
}

void AExportListItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("ListItem*Panel");
    editor.SetTextField(String("ListExpr"), listText);
    editor.SetTextField(String("ListCond"), conditionText);
    editor.SetTextArea(String("ListFormat"), FormatText());
    editor.SelectAllTextField(String("ListExpr"));
    editor.FocusWidget(String("ListExpr*TField"));
}

void AExportListItem::ReadPanel(AExportDialog& editor)
{
    String text;
    editor.GetTextField(String("ListExpr"), &text);
    SetListText(text);
    editor.RefreshCurrentItem();
}
