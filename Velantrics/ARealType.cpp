#include "ARealType.h"

#include <cstdio>
#include <cstring>

#include "ANumberScanner.h"
#include "AStreamBase.h"

namespace {

// A format the caller gives must be plain text with exactly one conversion of
// a double: flags, width and precision as digits, an optional 'l' (but not
// 'L', which would read a long double).
bool IsDoubleFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == 'l')
            ++p;
        if (*p == '\0' || std::strchr("eEfFgGaA", *p) == nullptr)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

ARealType* ARealType::Instance()
{
    static ARealType instance;
    return &instance;
}

String ARealType::FormatValue(const GeneralValue& value, const char* format)
{
    switch (value.GetStatus()) {
    case GeneralValue::kValid:
        break;
    case GeneralValue::kError:
        return String("$NaN");
    case GeneralValue::kNotAvailable:
        return String("$N/A");
    default:
        return String("???");
    }
    char buffer[40];
    if (format != nullptr && IsDoubleFormat(format)) {
        std::snprintf(buffer, sizeof buffer, format, value.GetReal());
        return String(buffer);
    }
    // Without a usable format: six significant digits, no leading blanks.
    std::snprintf(buffer, sizeof buffer, "%20g", value.GetReal());
    const char* text = buffer;
    while (*text == ' ')
        ++text;
    return String(text);
}

// A decimal number after optional white space and sign; trailing characters
// are ignored ("12abc" reads as 12). Not-a-number, infinity and hexadecimal
// texts are not numbers.
bool ARealType::ParseValue(const String& text, GeneralValue& value)
{
    if (IsNAText(text)) {
        value = GeneralValue::NotAvailable();
        return true;
    }
    int32_t length = text.Length();
    int32_t at = 0;
    while (at < length && IsSpace(text.CharAt(at)))
        ++at;
    bool negative = false;
    if (at < length && (text.CharAt(at) == '+' || text.CharAt(at) == '-')) {
        negative = text.CharAt(at) == '-';
        ++at;
    }
    if (at + 1 < length && text.CharAt(at) == '0' && (text.CharAt(at + 1) == 'x' || text.CharAt(at + 1) == 'X'))
        return false;
    String rest = text.Mid(at, length - at);
    double number = 0.0;
    if (ANumberScanner::ScanText(rest.CStr(), rest.Length(), number) < 0)
        return false;
    value = GeneralValue(negative ? -number : number);
    return true;
}

void ARealType::WriteValue(AStreamBase& stream, const GeneralValue& value)
{
    stream.WriteDouble(value.GetReal());
    stream.WriteShort(int16_t(value.GetStatus()));
}

// Files before format version 24 hold no status.
void ARealType::ReadValue(AStreamBase& stream, GeneralValue& value)
{
    value = GeneralValue(stream.ReadDouble());
    if (stream.GetVersionRecord().GetFormatVersion() >= 24)
        value.SetStatus(stream.ReadShort());
}
