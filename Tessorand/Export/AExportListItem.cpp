#include "AExportListItem.h"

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
