#include "AExportCommentItem.h"

void AExportCommentItem::ParseArgument(const String& text)
{
    SetText(text.Length() > 3 ? text.Suffix(3) : String());
}
