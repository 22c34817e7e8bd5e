#include "AExportListItem.h"

#include "AExportMatrixItem.h"

void AExportListItem::ParseArgument(const String& text)
{
    String copy(text);
    ParseFormat(copy);
    SetListText(AfterColon(copy));
}

String AExportListItem::GetOutlineText() const
{
    String line = String("Export List: ") + listText;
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
