/*
 * Converts 32-bit integer values to and from text and streams, through one shared instance.
 */
#include "AIntegerType.h"

#include <cstdio>

#include "AStreamBase.h"

AIntegerType* AIntegerType::Instance()
{
    static AIntegerType instance;
    return &instance;
}

String AIntegerType::FormatValue(const GeneralValue& value, const char*)
{
    char buffer[40];
    // The number is right-aligned in 20 columns, so 42 becomes 18 spaces and "42"; the format
    // argument is ignored.
    std::snprintf(buffer, sizeof buffer, "%20d", int(value.GetLong()));
    return String(buffer);
}

// A decimal integer after optional white space and sign; trailing characters
// are ignored. A number beyond 32 bits does not parse.
bool AIntegerType::ParseValue(const String& text, GeneralValue& value)
{
    int32_t length = text.Length();
    int32_t at = 0;
    while (at < length && (text.CharAt(at) == ' ' || (text.CharAt(at) >= '\t' && text.CharAt(at) <= '\r')))
        ++at;
    bool negative = false;
    if (at < length && (text.CharAt(at) == '+' || text.CharAt(at) == '-')) {
        negative = text.CharAt(at) == '-';
        ++at;
    }
    if (at >= length || text.CharAt(at) < '0' || text.CharAt(at) > '9')
        return false;
    int64_t number = 0;
    for (; at < length && text.CharAt(at) >= '0' && text.CharAt(at) <= '9'; ++at) {
        number = number * 10 + (text.CharAt(at) - '0');
        // One more than INT32_MAX may pass here, because 2147483648 is still valid after a minus
        // sign. Leaving the loop this early also keeps the 64-bit product from overflowing.
        if (number > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        number = -number;
    // The sign is known now: -2147483648 is accepted and +2147483648 refused. A refused text
    // leaves value unchanged.
    if (number > INT32_MAX || number < INT32_MIN)
        return false;
    value = GeneralValue(int32_t(number));
    return true;
}

void AIntegerType::WriteValue(AStreamBase& stream, const GeneralValue& value)
{
    stream.WriteLong(value.GetLong());
}

void AIntegerType::ReadValue(AStreamBase& stream, GeneralValue& value)
{
    value = GeneralValue(stream.ReadLong());
}
