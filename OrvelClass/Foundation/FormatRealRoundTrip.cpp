#include "FormatRealRoundTrip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The general form at rising precision until the text reads back: the answer wherever
// the digits alone do not settle it.
int32_t FormatBySearch(double value, int digits, char (&text)[64])
{
    const bool normal = std::isnormal(value);
    int32_t length = 0;
    for (int precision = std::clamp(digits, 6, 17); precision <= 17; ++precision) {
        length =
            int32_t(std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr - text);
        // A normal number's rounding to at most 15 digits that the shortest form fits is that
        // form (the 15-digit spacing exceeds twice the double's spacing), and 17 digits end
        // the loop whatever they give.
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

// The text "%.*g" writes at `precision` for the significant digits `digits` (no trailing
// zeros, count <= precision) times 10^exponent, after `sign` bytes already in `text`.
int32_t LayOut(char (&text)[64], int32_t sign, const char* digits, int count, int exponent, int precision)
{
    char* out = text + sign;
    if (exponent >= 0 && exponent < precision) {
        const int whole = exponent + 1;
        if (count <= whole) {
            std::memcpy(out, digits, size_t(count));
            std::memset(out + count, '0', size_t(whole - count));
            out += whole;
        } else {
            std::memcpy(out, digits, size_t(whole));
            out[whole] = '.';
            std::memcpy(out + whole + 1, digits + whole, size_t(count - whole));
            out += count + 1;
        }
    } else if (exponent < 0 && exponent >= -4) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', size_t(-exponent - 1));
        out += -exponent - 1;
        std::memcpy(out, digits, size_t(count));
        out += count;
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, size_t(count - 1));
            out += count - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *out++ = '0';
        out = std::to_chars(out, text + sizeof text, magnitude).ptr;
    }
    return int32_t(out - text);
}

constexpr auto kPowersOfFive = [] {
    std::array<uint64_t, 27> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();

// The number that the eight digits at p write.
uint64_t EightDigits(const char* p)
{
    if constexpr (std::endian::native != std::endian::little) {
        uint64_t n = 0;
        for (int i = 0; i < 8; ++i)
            n = n * 10 + uint64_t(p[i] - '0');
        return n;
    }
    // Pairs, then fours, then the eight: three steps instead of a chain of eight.
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
            ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
           32;
}

// The significant digits of a scientific text "d.ddd..." of 16 or 17 digits as one integer.
uint64_t SixteenOrSeventeenDigits(const char* d, int count)
{
    const char* fraction = d + 2;
    const uint64_t first = uint64_t(d[0] - '0');
    if (count == 17)
        return first * 10000000000000000ull + EightDigits(fraction) * 100000000ull + EightDigits(fraction + 8);
    // Fifteen digits after the point: the last seven are the eight from the eighth on, less its first.
    return first * 1000000000000000ull + EightDigits(fraction) * 10000000ull + EightDigits(fraction + 7) -
           uint64_t(fraction[7] - '0') * 10000000ull;
}

// The scientific text "d.ddd...e+XX" after `sign` bytes of `text`, with `count` significant
// digits and -4 <= exponent < 17, rewritten in place in fixed notation as "%g" writes it.
int32_t FixedInPlace(char (&text)[64], int32_t sign, int count, int exponent)
{
    // d[0] is the first digit, d[1] the point, d[k + 1] the k-th digit after it.
    char* d = text + sign;
    if (exponent >= 0) {
        for (int i = 1; i <= exponent && i < count; ++i)
            d[i] = d[i + 1];
        if (count > exponent + 1) {
            d[exponent + 1] = '.';
            return sign + count + 1;
        }
        for (int i = count; i <= exponent; ++i)
            d[i] = '0';
        return sign + exponent + 1;
    }
    // "0." and -exponent - 1 zeros come before the first digit.
    const int first = 1 - exponent;
    for (int k = count - 1; k >= 1; --k)
        d[first + k] = d[k + 1];
    d[first] = d[0];
    d[0] = '0';
    d[1] = '.';
    for (int i = 2; i < first; ++i)
        d[i] = '0';
    return sign + first + count;
}

// A normal number with first digit at 10^exponent, scaled to value * 10^(15 - exponent) =
// a / 2^(t + 1) exactly in 128 bits; false for a range this does not cover.
struct Scaled {
    unsigned __int128 a;
    int t;
};

bool Scale(double value, int exponent, Scaled& scaled)
{
    // value * 10^j = m * 5^j * 2^(e + j), with j = 15 - exponent.
    const int j = 15 - exponent;
    if (j < 0 || j > 26)
        return false;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int e = int((bits >> 52) & 0x7ff) - 1075;
    scaled.t = -(e + j) - 1;
    if (scaled.t < 0 || scaled.t > 72)
        return false;
    scaled.a = (unsigned __int128)m * kPowersOfFive[j];
    return true;
}

// Whether the 16-digit integer s is the nearest to value * 10^j: |a / 2^(t+1) - s| < 1/2.
// A number halfway between two (-1) is left to the search.
int IsNearestOfSixteen(const Scaled& scaled, uint64_t s)
{
    const unsigned __int128 low = (unsigned __int128)(2 * s - 1) << scaled.t;
    const unsigned __int128 high = (unsigned __int128)(2 * s + 1) << scaled.t;
    if (scaled.a == low || scaled.a == high)
        return -1;
    return scaled.a > low && scaled.a < high ? 1 : 0;
}

// The nearest 17-digit integer to value * 10^(j + 1) = 5a / 2^t; false at a half, or
// where the rounding carries into an 18th digit.
bool NearestOfSeventeen(const Scaled& scaled, uint64_t& rounded)
{
    const unsigned __int128 b = scaled.a * 5;
    const int t = scaled.t;
    unsigned __int128 nearest = b;
    if (t > 0) {
        const unsigned __int128 whole = b >> t;
        const unsigned __int128 rest = b - (whole << t);
        const unsigned __int128 half = (unsigned __int128)1 << (t - 1);
        if (rest == half)
            return false;
        nearest = whole + (rest > half ? 1 : 0);
    }
    if (nearest < 10000000000000000ull || nearest >= 100000000000000000ull)
        return false;
    rounded = uint64_t(nearest);
    return true;
}

} // namespace

int32_t FormatRealRoundTrip(double value, char (&text)[64])
{
    if (!std::isfinite(value)) {
        return FormatAt(text, sizeof text, 6, value);
    }
    // The shortest text that reads back has as many significant digits as the
    // smallest precision that does; to_chars writes as printf's "%.*g" does in
    // the C locale.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    // The shortest form is "-d.ddde+XX" (or "de+XX"): its digits and exponent.
    const int32_t sign = text[0] == '-' ? 1 : 0;
    const char* e = end - 3;
    while (e > text && *e != 'e')
        --e;
    int exponent = 0;
    for (const char* c = e + 2; c < end; ++c)
        exponent = exponent * 10 + (*c - '0');
    if (e[1] == '-')
        exponent = -exponent;
    const int fraction = int(e - text) - sign - 2; // digits after the point
    int count = fraction > 0 ? fraction + 1 : 1;
    while (count > 1 && text[sign + count] == '0')
        --count;
    // Zeros and subnormals take the search, as do forms this reading does not expect.
    if (!std::isnormal(value) || count > 17 || fraction == 0 || text[sign] < '1' || text[sign] > '9')
        return FormatBySearch(value, count, text);
    if (count <= 15) {
        // The rounding to max(count, 6) digits is the shortest form itself.
        const int precision = std::max(count, 6);
        return exponent >= -4 && exponent < precision ? FixedInPlace(text, sign, count, exponent) : int32_t(end - text);
    }
    const uint64_t shortest = SixteenOrSeventeenDigits(text + sign, count);
    Scaled scaled;
    uint64_t rounded = 0;
    if (!Scale(value, exponent, scaled))
        return FormatBySearch(value, count, text);
    if (count == 17) {
        // Seventeen digits are finer than the double's spacing: the shortest form is the
        // nearest 17-digit decimal, "%.17g"'s digits, where the number is not halfway.
        if (NearestOfSeventeen(scaled, rounded) && rounded == shortest)
            return exponent >= -4 && exponent < 17 ? FixedInPlace(text, sign, count, exponent) : int32_t(end - text);
        return FormatBySearch(value, count, text);
    }
    switch (IsNearestOfSixteen(scaled, shortest)) {
    case 1:
        // "%.16g" gives the shortest form, which reads back.
        return exponent >= -4 && exponent < 16 ? FixedInPlace(text, sign, count, exponent) : int32_t(end - text);
    case 0:
        // "%.16g" is another decimal, which would be the shortest form had it read back;
        // "%.17g" follows.
        if (NearestOfSeventeen(scaled, rounded)) {
            char more[24];
            int kept = int(std::to_chars(more, more + sizeof more, rounded).ptr - more);
            while (kept > 1 && more[kept - 1] == '0')
                --kept;
            return LayOut(text, sign, more, kept, exponent, 17);
        }
        return FormatBySearch(value, count, text);
    default:
        return FormatBySearch(value, count, text);
    }
}

String FormatRealRoundTrip(double value)
{
    char text[64];
    const int32_t length = FormatRealRoundTrip(value, text);
    return String(text, length);
}
