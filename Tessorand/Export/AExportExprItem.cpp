#include "AExportExprItem.h"

AExportExprItem::AExportExprItem(const String& argument)
{
    String text(argument);
    ParseFormat(text);
    SetText(text);
}

void AExportExprItem::ParseArgument(const String& text)
{
    String copy(text);
    ParseFormat(copy);
    SetText(AfterColon(copy));
}

String AExportExprItem::GetOutlineText() const
{
    return String("Export expression: ") + exprText + FormatSuffix(exprText);
}

int AExportExprItem::SetText(const String& text)
{
    exprText = text;
    return 1;
}
