#include "AExportItem.h"

String AExportItem::AfterColon(const String& text)
{
    int32_t colon = text.IndexOf(':');
    return colon < 0 ? text : text.Suffix(colon + 1);
}
