#include "FormatRealRoundTrip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// snprintf follows the thread's locale: the C locale is set around the call.
int FormatAt(char* text, size_t size, int precision, double value)
{
    locale_t previous = uselocale(CLocale());
    int length = std::snprintf(text, size, "%.*g", precision, value);
    uselocale(previous);
    return length;
}

} // namespace

int32_t FormatRealRoundTrip(double value, char (&text)[64])
{
    if (!std::isfinite(value)) {
        return FormatAt(text, sizeof text, 6, value);
    }
    // The shortest text that reads back has as many significant digits as the
    // smallest precision that does; to_chars writes as printf's "%.*g" does in
    // the C locale. The loop stays for what that first guess misses.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    int counted = 0, digits = 0;
    for (const char* c = text; c < end && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9' || (counted == 0 && *c == '0')) {
            continue;
        }
        ++counted;
        if (*c != '0') {
            digits = counted;
        }
    }
    // Without reading back where the answer is known: a normal number's rounding to at most
    // 15 digits that the shortest form fits is that form (the 15-digit spacing exceeds twice
    // the double's spacing), and 17 digits end the loop whatever they give.
    const bool normal = std::isnormal(value);
    int32_t length = 0;
    for (int precision = std::clamp(digits, 6, 17); precision <= 17; ++precision) {
        length =
            int32_t(std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr - text);
        if (precision == 17 || (normal && precision <= 15)) {
            break;
        }
        double back = 0;
        std::from_chars(text, text + length, back);
        if (back == value) {
            break;
        }
    }
    return length;
}

String FormatRealRoundTrip(double value)
{
    char text[64];
    const int32_t length = FormatRealRoundTrip(value, text);
    return String(text, length);
}
