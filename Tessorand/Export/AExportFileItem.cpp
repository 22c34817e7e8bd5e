#include "AExportFileItem.h"

String AExportFileItem::GetOutlineText() const
{
    return String("Redirect output to: ") + fileName;
}

String AExportFileItem::GetFileName(const String* base) const
{
    static const String key("@BaseName@");
    int32_t at = base ? fileName.FindString(key, 0) : -1;
    if (at < 0)
        return fileName;
    String name = fileName.Mid(0, at);
    name += *base;
    name += fileName.Suffix(at + key.Length());
    return name;
}
