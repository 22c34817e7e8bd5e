/*
 * FormatRealRoundTrip is checked for writing a double as "%.*g" does at the smallest precision,
 * from 6 to 17, whose text reads back as the same value. A table of fixed texts comes first, then
 * a run under a German locale. Two larger tests compare the buffer form with slower references: a
 * loop over snprintf and strtod, and a search built on to_chars and from_chars. Both compare texts
 * rather than values, so differences in layout count as well.
 */
#include "FormatRealRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "StreamTestSupport.h"

namespace {

// Built from pointer and length, so it does not depend on a terminating null.
std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

struct Case {
    double value;
    const char* text;
};

// Six digits are the least tried, so 1234567 needs a seventh, and 0.1 + 0.2 needs all 17 to differ
// from 0.3. The smallest subnormal already reads back from six.
const Case kCases[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {1.0, "1"},
    {30.0, "30"},
    {20.5, "20.5"},
    {0.1, "0.1"},
    {1.0 / 3.0, "0.3333333333333333"},
    {28.346456692913385, "28.346456692913385"},
    {0.035277777777777776, "0.035277777777777776"},
    {123456.0, "123456"},
    {1234567.0, "1234567"},
    {1e21, "1e+21"},
    {-2.5e-7, "-2.5e-07"},
    {0.1 + 0.2, "0.30000000000000004"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

} // namespace

TEST(FormatRealRoundTripTest, SmallestPrecisionThatReadsBack)
{
    for (const Case& c : kCases) {
        std::string text = Std(FormatRealRoundTrip(c.value));
        EXPECT_EQ(text, c.text) << c.text;
        if (std::isfinite(c.value)) {
            // Negative zero equals zero here, so its sign is checked by the text comparison alone.
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << c.text;
        }
    }
    // NaN is kept out of the table because it does not equal itself and could not pass a
    // read-back.
    EXPECT_EQ(Std(FormatRealRoundTrip(std::numeric_limits<double>::quiet_NaN())), "nan");
}

// The system may lack the locale, in which case the test is skipped rather than passed without
// checking anything.
TEST(FormatRealRoundTripTest, DecimalPointWhateverTheLocale)
{
    ScopedGermanLocale german;
    if (!german.Active()) {
        GTEST_SKIP() << "no German locale";
    }
    EXPECT_EQ(Std(FormatRealRoundTrip(20.5)), "20.5");
    EXPECT_EQ(Std(FormatRealRoundTrip(1.0 / 3.0)), "0.3333333333333333");
}

TEST(FormatRealRoundTripTest, TheBufferFormIsThePrintfLoopsText)
{
    // The reference: "%.*g" from precision 6 up until the text reads back.
    auto reference = [](double v) {
        char text[64];
        // If no shorter text reads back, the loop ends with the 17-digit text in the buffer, which
        // is enough for a finite double.
        for (int p = 6; p <= 17; ++p) {
            std::snprintf(text, sizeof text, "%.*g", p, v);
            if (std::strtod(text, nullptr) == v)
                break;
        }
        return std::string(text);
    };
    uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        // The state advances before anything is skipped, so a non-finite pattern does not come up
        // again in the next round.
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        double v;
        if (i % 2) {
            // Any bit pattern that is a finite number.
            std::memcpy(&v, &state, sizeof v);
            if (!std::isfinite(v))
                continue;
        } else {
            // Coordinates with few decimals, as drawings hold them.
            v = double(int64_t(state % 100000000000ull) - 50000000000ll) / std::pow(10.0, double(state % 9));
        }
        char text[64];
        // The buffer has room to spare: the longest text at 17 digits, such as
        // -2.2250738585072014e-308, takes 24 characters.
        const int32_t length = FormatRealRoundTrip(v, text);
        ASSERT_EQ(std::string(text, size_t(length)), reference(v)) << i;
    }
}

namespace {

// The formatting by search, as it was before the text was laid out from the shortest
// digits: "%.*g" through to_chars from the shortest form's digit count up, read back
// where the digits alone do not settle it.
std::string SearchedText(double value)
{
    char text[64];
    if (!std::isfinite(value)) {
        // The arguments are evaluated before the string is constructed, so snprintf has filled the
        // buffer by the time it is read.
        return std::string(text, size_t(std::snprintf(text, sizeof text, "%g", value)));
    }
    // Without a precision, to_chars writes the fewest digits that read back; only their number is
    // used below.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    int counted = 0, digits = 0;
    for (const char* c = text; c < end && *c != 'e'; ++c) {
        // Skips the sign, the point and leading zeros, so zero itself ends with no digits counted.
        if (*c < '0' || *c > '9' || (counted == 0 && *c == '0')) {
            continue;
        }
        ++counted;
        // Remembers the position of the last nonzero digit: 20.5 arrives as 2.05e+01, and the
        // inner zero counts because the 5 follows it, giving 3.
        if (*c != '0') {
            digits = counted;
        }
    }
    const bool normal = std::isnormal(value);
    size_t length = 0;
    // Starting at the digit count skips precisions that cannot read back. For 20.5 the 3 is raised
    // to 6, and the general format drops the trailing zeros again.
    for (int precision = std::clamp(digits, 6, 17); precision <= 17; ++precision) {
        length = size_t(std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr - text);
        // A normal double keeps 15 decimal digits, so at that precision or below the shortest
        // digits come out again and need no read-back. Subnormals have fewer bits and are read
        // back; 17 digits are always enough.
        if (precision == 17 || (normal && precision <= 15)) {
            break;
        }
        // from_chars leaves its target alone when the text is out of range, so back needs a
        // defined value.
        double back = 0;
        std::from_chars(text, text + length, back);
        if (back == value) {
            break;
        }
    }
    return std::string(text, length);
}

// strtod's value, also where it overflows or underflows.
double Read(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// The state starts from the same nonzero constant in each new object, so the table is identical on
// every run; from zero it would yield only zeros.
struct Xorshift {
    uint64_t state = 0x9e3779b97f4a7c15ull;
    uint64_t operator()()
    {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    }
};

// Values of every kind the layout treats apart, each with its neighbours and negation.
std::vector<double> Table()
{
    // Several seeds sit where "%g" switches between plain and exponent form, such as 1e-4 and
    // 9.9999e-5, or where rounding carries into a new digit, such as 999999.5.
    std::vector<double> seeds = {0.0,     1.0,      9.99999e-5, 1e-4,   9.9999e-5, 0.0001,  99999.95, 999999.5,
                                 1e15,    1e16,     1e17,       1e21,   1e22,      1e23,    123456.0, 1234567.0,
                                 0.1,     0.2,      0.3,        1.0 / 3, 2.0 / 3,  1e-5,    1e-11,    1e-12,
                                 1e300,   1e-300,   5e-324,     2.2250738585072014e-308,
                                 std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                 9007199254740993.0, 4503599627370497.5, 0.30000000000000004, 2.0500000000000003};
    // The range goes past both ends on purpose or not at all harmful to the table: 1e-325 reads as
    // zero and 9.5e308 as infinity, and both are compared like other values.
    for (int p = -325; p <= 308; ++p) {
        seeds.push_back(Read("1e" + std::to_string(p)));
        seeds.push_back(Read("9.5e" + std::to_string(p)));
        seeds.push_back(Read("9.999999999999999e" + std::to_string(p)));
        seeds.push_back(Read("9.9999999999999999e" + std::to_string(p)));
    }
    // From the smallest subnormal to the largest power of two a double can hold.
    for (int p = -1074; p <= 1023; ++p)
        seeds.push_back(std::ldexp(1.0, p));
    // Binary fractions with many exact digits: halfway cases for 16 and 17 digits.
    for (int n = 1; n <= 64; ++n)
        for (int k : {1, 3, 5, 7, 11, 12345, 999999, 1234567})
            for (double whole : {0.0, 1.0, 3.0, 7.0, 20.0, 1000.0, 123456.0})
                seeds.push_back(whole + std::ldexp(double(k), -n));
    Xorshift next;
    for (int i = 0; i < 100000; ++i) {
        // Decimals of 1 to 17 digits at any scale the layout switches on.
        const int digits = 1 + int(next() % 17);
        // The first digit is never zero, so the number has exactly the chosen count of digits; 17
        // of them fit easily in 64 bits.
        uint64_t mantissa = 1 + next() % 9;
        for (int d = 1; d < digits; ++d)
            mantissa = mantissa * 10 + next() % 10;
        const int scale = int(next() % 60) - 35;
        seeds.push_back(Read(std::to_string(mantissa) + "e" + std::to_string(scale)));
        // Integers, and coordinates of a mesh from a text file.
        seeds.push_back(double(int64_t(next() % 20000000000000000ull)));
        // Dividing by a power of two is exact here, which leaves up to 12 binary places.
        seeds.push_back(double(next() % 100000000) / 4096.0);
        // Any bit pattern.
        const uint64_t bits = next();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // NaN and infinity patterns stay in, as SearchedText handles them too.
        seeds.push_back(v);
    }
    std::vector<double> values;
    for (double v : seeds) {
        // For a positive seed these are the value and the doubles directly below and above it,
        // where the shortest digits can change completely.
        for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, std::numeric_limits<double>::infinity())}) {
            values.push_back(w);
            values.push_back(-w);
        }
    }
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(std::numeric_limits<double>::infinity());
    return values;
}

} // namespace

TEST(FormatRealRoundTripTest, LaidOutFromTheShortestDigitsAsTheSearchWritesIt)
{
    int differing = 0;
    for (double v : Table()) {
        char text[64];
        const std::string ours(text, size_t(FormatRealRoundTrip(v, text)));
        const std::string searched = SearchedText(v);
        // The counter rises only on a mismatch, so the first 20 are reported and the check after
        // the loop still shows the total.
        if (ours != searched && ++differing <= 20) {
            ADD_FAILURE() << "for " << SearchedText(v) << " (bits " << std::bit_cast<uint64_t>(v) << ") we write "
                          << ours;
        }
    }
    EXPECT_EQ(differing, 0);
}
