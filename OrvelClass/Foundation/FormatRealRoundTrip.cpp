#include "FormatRealRoundTrip.h"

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

String FormatRealRoundTrip(double value)
{
    char text[64];
    if (!std::isfinite(value)) {
        return String(text, FormatAt(text, sizeof text, 6, value));
    }
    int length = 0;
    for (int precision = 6; precision <= 17; ++precision) {
        length = FormatAt(text, sizeof text, precision, value);
        if (strtod_l(text, nullptr, CLocale()) == value) {
            break;
        }
    }
    return String(text, length);
}
