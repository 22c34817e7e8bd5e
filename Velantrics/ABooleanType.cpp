/*
 * Converts truth values to and from text and streams through one shared instance, holding true as
 * 1 and false as 0.
 */
#include "ABooleanType.h"

#include "AStreamBase.h"

ABooleanType* ABooleanType::Instance()
{
    static ABooleanType instance;
    return &instance;
}

String ABooleanType::FormatValue(const GeneralValue& value, const char*)
{
    return String(value.GetLong() != 0 ? "True" : "False");
}

bool ABooleanType::ParseValue(const String& text, GeneralValue& value)
{
    int32_t at = 0;
    while (at < text.Length() && text.CharAt(at) == ' ')
        ++at;
    if (at >= text.Length())
        return false;
    char first = text.CharAt(at);
    // Only the first character after the blanks counts: "  yes" gives 1, while "no" and "maybe"
    // both give 0. Blank text alone is refused.
    if (first >= 'a' && first <= 'z')
        first = char(first - 'a' + 'A');
    value = GeneralValue(int32_t(first == 'T' || first == 'Y' || first == '1' ? 1 : 0));
    return true;
}

void ABooleanType::WriteValue(AStreamBase& stream, const GeneralValue& value)
{
    stream.WriteChar(value.GetLong() != 0 ? 'T' : 'F');
}

void ABooleanType::ReadValue(AStreamBase& stream, GeneralValue& value)
{
    // Any character other than 'T' reads as false.
    value = GeneralValue(int32_t(stream.ReadChar() == 'T' ? 1 : 0));
}
