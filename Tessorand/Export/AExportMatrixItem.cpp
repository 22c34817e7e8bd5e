#include "AExportMatrixItem.h"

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
