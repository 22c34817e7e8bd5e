/*
 * Reads, shows and applies the number format of an export item: a kind, a width and a number of
 * decimals. ParseFormat takes them from a bracketed suffix such as [F10.3], and FormatText writes
 * them back. FormatValue and FormatValueInto print values with them. Both try FastDigits first;
 * FormatValue falls back on snprintf under the C locale, while FormatValueInto answers -1 instead.
 */
#include "AExportFormattedItem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "ARealType.h"

namespace {

// Reads a number as "%ld" does from text + *at; on success stores it, clamped
// to 32 bits, and moves *at past it. Answers whether a number was read.
constexpr long kMaxFieldWidth = 1000;

// Leading blanks and a sign are accepted as strtol accepts them. The clamp keeps the value from
// -1000 to 1000, so "5000" stores 1000, yet *at still moves past all four digits. On failure both
// outputs stay untouched.
bool ReadNumber(const String& text, int32_t* at, int32_t* value)
{
    const char* start = text.CStr() + *at;
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(start, &end, 10);
    if (end == start)
        return false;
    // A field wider than any line a simulation code reads is a slip of the keyboard: the
    // output would take gigabytes.
    number = std::clamp<long>(number, -kMaxFieldWidth, kMaxFieldWidth);
    *value = int32_t(number);
    *at += int32_t(end - start);
    return true;
}

// Appends the last digit of each position, so 1 to 12 gives 123456789012. When from is greater
// than to, nothing is appended.
void AppendDigits(String& text, int32_t from, int32_t to)
{
    for (int32_t position = from; position <= to; ++position)
        text += char('0' + position % 10);
}

// The fast path's limits: the digits of a fixed text stay within its buffer.
constexpr int32_t kFastPrecision = 40;
// Below this limit a fixed text has at most 40 digits before the point. With a sign, the point and
// 40 decimals that makes 82 characters, within the 104 of kDigitsCapacity.
constexpr double kFastFixedLimit = 1e40;

locale_t CLocale()
{
    // Created on the first call and kept for the life of the process, so no caller may free it.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// The digits of a finite value of a usual precision, written by to_chars as printf writes them
// in the C locale, without the locale switch: their length, or -1 where printf must write them.
constexpr int32_t kDigitsCapacity = kFastPrecision + 64;

int32_t FastDigits(bool exponential, int32_t precision, double value, char (&digits)[kDigitsCapacity])
{
    // Infinities, NaN and negative precisions are left to printf, which has its own spelling for
    // the first two and takes a negative precision as none given.
    if (!std::isfinite(value) || precision < 0 || precision > kFastPrecision ||
        !(exponential || std::fabs(value) < kFastFixedLimit))
        return -1;
    const auto result =
        std::to_chars(digits, digits + kDigitsCapacity, value,
                      exponential ? std::chars_format::scientific : std::chars_format::fixed, precision);
    return result.ec == std::errc() ? int32_t(result.ptr - digits) : -1;
}

// FastDigits in the width, into text: the length, or -1 without the digits or the room.
int32_t PrintFastNumber(bool exponential, int32_t width, int32_t precision, double value, char* text,
                        int32_t capacity)
{
    char digits[kDigitsCapacity];
    const int32_t length = FastDigits(exponential, precision, value, digits);
    if (length < 0)
        return -1;
    // A negative width left-aligns, as printf's "*" does.
    const int32_t field = width < 0 ? -width : width;
    const int32_t total = std::max(length, field);
    // Checked before anything is written, so a result of -1 leaves the caller's text unchanged. On
    // success no terminating zero is added; the returned length marks the end.
    if (total > capacity)
        return -1;
    if (width < 0 || length >= field) {
        std::memcpy(text, digits, size_t(length));
        std::memset(text + length, ' ', size_t(total - length));
    } else {
        std::memset(text, ' ', size_t(total - length));
        std::memcpy(text + total - length, digits, size_t(length));
    }
    return total;
}

// printf with width and precision passed as numbers, in the C locale, into a
// text as long as the result needs.
String PrintNumber(const char* format, int32_t width, int32_t precision, double value)
{
    // The last letter of the format picks the fast path's notation, so a format passed here must
    // end in its conversion letter: "%*.*e" is exponential, "%*.*f" fixed.
    const bool exponential = format[std::strlen(format) - 1] == 'e';
    char digits[kDigitsCapacity];
    const int32_t digitsLength = FastDigits(exponential, precision, value, digits);
    if (digitsLength >= 0) {
        const int32_t length = digitsLength;
        const int32_t field = width < 0 ? -width : width;
        String text;
        if (length >= field) {
            text = String(digits, length);
        } else if (width < 0) {
            text = String(digits, length);
            text.AppendFill(field - length, ' ');
        } else {
            text.AppendFill(field - length, ' ');
            text.Append(digits, length);
        }
        return text;
    }
    // uselocale changes the calling thread alone. The C locale makes the decimal point a period
    // whatever the user's settings are.
    locale_t previous = uselocale(CLocale());
    char small[64];
    int length = std::snprintf(small, sizeof small, format, int(width), int(precision), value);
    String text;
    // snprintf returns the length the whole result needs, without the final zero. Up to 63
    // characters fit here; a longer result is printed again into a buffer of exactly the right
    // size.
    if (length >= 0 && size_t(length) < sizeof small) {
        text = String(small, length);
    } else if (length > 0) {
        std::string large(size_t(length) + 1, '\0');
        std::snprintf(large.data(), large.size(), format, int(width), int(precision), value);
        text = String(large.data(), length);
    }
    // The thread's former locale must come back on the way out, or later formatting in this thread
    // would keep using the C locale.
    uselocale(previous);
    return text;
}

} // namespace

// For "conc [F10.3]" this sets kind fixed, width 10 and 3 decimals, and leaves "conc" in text.
// Without a closing bracket after the opening one, both the text and the format stay as they were.
void AExportFormattedItem::ParseFormat(String& text)
{
    int32_t open = text.IndexOf('[');
    int32_t close = text.IndexOf(']');
    if (open < 0 || close <= open)
        return;
    String format = text.Mid(open + 1, close - open - 1);
    char letter = format.IsEmpty() ? '\0' : format.CharAt(0);
    int32_t at = 1;
    int32_t number = 0;
    if (letter == 'I' || letter == 'i') {
        if (ReadNumber(format, &at, &number))
            width = number;
        formatKind = kInteger;
        decimals = 0;
    } else if (letter == 'F' || letter == 'f' || letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        bool exponential = letter != 'F' && letter != 'f';
        if (exponential)
            formatKind = kExponential;
        // The width is held back until a period follows. "E12" therefore sets the kind but keeps
        // the former width, and "F12" changes nothing.
        bool hasWidth = ReadNumber(format, &at, &number);
        if (at < format.Length() && format.CharAt(at) == '.') {
            if (hasWidth)
                width = number;
            formatKind = exponential ? kExponential : kFixed;
            ++at;
            if (ReadNumber(format, &at, &number))
                decimals = number;
        }
    }
    // The cut also takes the character before the bracket, which is the blank that FormatSuffix
    // puts there.
    if (open > 0)
        text.Truncate(open - 1);
}

void AExportFormattedItem::SetFormat(int32_t kind, int32_t newWidth, int32_t newDecimals)
{
    formatKind = kind;
    width = newWidth;
    decimals = newDecimals;
}

String AExportFormattedItem::FormatText() const
{
    String text;
    char buffer[32];
    if (formatKind == kInteger)
        std::snprintf(buffer, sizeof buffer, "I%ld", long(width));
    else if (formatKind == kFixed || formatKind == kExponential)
        std::snprintf(buffer, sizeof buffer, "%c%ld.%ld", formatKind == kFixed ? 'F' : 'E', long(width),
                      long(decimals));
    else
        return text;
    text = buffer;
    return text;
}

// Width 10 with 3 decimals gives "%10.3lf" for the fixed kind and "%10.3le" for the exponential
// one; an integer of width 10 gives "%10ld".
String AExportFormattedItem::PrintfFormat() const
{
    char buffer[40];
    if (formatKind == kInteger)
        std::snprintf(buffer, sizeof buffer, "%%%ldld", long(width));
    else if (formatKind == kFixed || formatKind == kExponential)
        std::snprintf(buffer, sizeof buffer, "%%%ld.%ld%s", long(width), long(decimals),
                      formatKind == kFixed ? "lf" : "le");
    else
        return String("%");
    return String(buffer);
}

// Builds a picture of the field whose digits count the columns. F10.3 gives "123456.890", where
// the point stands in column 7.
String AExportFormattedItem::FormatSample() const
{
    String sample;
    if (formatKind == kInteger) {
        AppendDigits(sample, 1, width);
    } else if (formatKind == kFixed) {
        AppendDigits(sample, 1, width - decimals - 1);
        sample += '.';
        AppendDigits(sample, width - decimals + 1, width);
    } else if (formatKind == kExponential) {
        // Four columns are kept for the exponent. E12.4 puts the point in column 4 and gives
        // "123.5678E+12", 12 characters in all.
        int32_t point = width - decimals - 4;
        AppendDigits(sample, 1, point - 1);
        sample += '.';
        AppendDigits(sample, point + 1, point + decimals);
        sample += "E+12";
    }
    return sample;
}

String AExportFormattedItem::FormatSuffix(const String& text) const
{
    // Text that starts with a quote is shown without a format.
    if (!text.IsEmpty() && text.CharAt(0) == '"')
        return String();
    return String(" [") + FormatText() + "]";
}

// Writes the same characters as FormatValue, but into the caller's buffer and without building a
// String. A result of -1 means the caller has to use FormatValue: the value is invalid, the kind
// is none of the three, or the digits or the room are lacking.
int32_t AExportFormattedItem::FormatValueInto(const GeneralValue& value, char* text, int32_t capacity) const
{
    if (!value.IsValid())
        return -1;
    if (formatKind == kInteger) {
        // Truncating -0.4 gives a negative zero, which would print as "-0"; the comparison
        // replaces it with a plain zero.
        double whole = std::trunc(value.GetReal());
        return PrintFastNumber(false, width, 0, whole == 0 ? 0.0 : whole, text, capacity);
    }
    if (formatKind == kFixed)
        return PrintFastNumber(false, width, decimals, value.GetReal(), text, capacity);
    if (formatKind == kExponential)
        return PrintFastNumber(true, width, decimals, value.GetReal(), text, capacity);
    return -1;
}

String AExportFormattedItem::FormatValue(const GeneralValue& value) const
{
    if (!value.IsValid()) {
        String text = ARealType::Instance()->FormatValue(value, nullptr);
        // An invalid value still fills its column: longer text is cut to the width and shorter
        // text is padded on the right, whereas numbers of positive width are padded on the left.
        if (width > 0 && text.Length() > width)
            text.Truncate(width);
        else if (text.Length() < width)
            text.AppendFill(width - text.Length(), ' ');
        return text;
    }
    if (formatKind == kInteger) {
        // Truncated toward zero and printed whole, without the sign of a zero.
        double whole = std::trunc(value.GetReal());
        return PrintNumber("%*.*f", width, 0, whole == 0 ? 0.0 : whole);
    }
    if (formatKind == kFixed)
        return PrintNumber("%*.*f", width, decimals, value.GetReal());
    if (formatKind == kExponential)
        return PrintNumber("%*.*e", width, decimals, value.GetReal());
    return String();
}
