/*
 * Checks the bytes AStreamBase gives to numbers, flags, characters, texts, points, rectangles and
 * object references, and how it reads them back. Most tests write into a MemoryStream, compare its
 * bytes with text built by the field helpers or by printf, then open a second MemoryStream on
 * those bytes and read in the order of writing. That order matters because a field carries no type
 * tag: a read simply takes the next bytes of its own width. Other tests feed hand-made or
 * truncated fields to the readers, and the golden table runs a second time under a German locale.
 */
#include "AStreamBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "StreamTestSupport.h"

namespace {

using namespace std::string_literals;

// Pads on the right up to the width, with NULs by default: Field("29", 7) is "29" and five NULs.
// The text must not be longer than the width, since the unsigned subtraction would wrap to a count
// for which std::string throws.
std::string Field(const std::string& text, size_t width, char fill = '\0')
{
    return text + std::string(width - text.size(), fill);
}

// Twelve bytes hold the longest 32-bit number, "-2147483648" with its 11 characters, and still
// leave one NUL.
std::string LongField(const std::string& text)
{
    return Field(text, 12);
}
// Seven bytes hold "-32768" and one NUL.
std::string ShortField(const std::string& text)
{
    return Field(text, 7);
}
// Doubles stand at the right end of their field behind blanks, where integers stand at the left
// before NULs. The longest text expected here, "-1.7976931348623157E+308", has 24 characters and
// so keeps one leading blank.
std::string DoubleField(const std::string& text)
{
    return std::string(25 - text.size(), ' ') + text;
}

// One row of the table. The reader gets a stream made from `bytes`, not from what `write`
// produced, so a writer and a reader that are wrong in the same way cannot cover for each other. A
// row's `readBack` must consume exactly what its `write` puts out, because the locale test runs
// all rows back to back on one stream.
struct GoldenCase {
    const char* name;
    std::function<void(AStreamBase&)> write;
    std::string bytes;
    std::function<void(AStreamBase&)> readBack; // asserts the value read
};

// Unsigned numbers are stored as the signed number with the same bits: 4294967295 becomes "-1" and
// 40000 becomes 40000 - 65536 = -25536, and the unsigned read has to undo this. Expected bytes
// with a NUL inside need the s suffix, or the literal would end at the NUL.
std::vector<GoldenCase> GoldenCases()
{
    // The double rows pin where the notation changes, which follows printf's %G. With 15 digits,
    // an exponent of 15 or more, or below -4, gives the E form: 1e15 is "1E+15" while
    // 123456789012345, exponent 14, stays plain, and 1e-4 is "0.0001" while 1e-5 is "1E-05".
    return {
        {"long 0", [](AStreamBase& s) { s.WriteLong(0); }, LongField("0"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadLong(), 0); }},
        {"long -1", [](AStreamBase& s) { s.WriteLong(-1); }, LongField("-1"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadLong(), -1); }},
        {"long max", [](AStreamBase& s) { s.WriteLong(2147483647); }, LongField("2147483647"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadLong(), 2147483647); }},
        {"long min", [](AStreamBase& s) { s.WriteLong(std::numeric_limits<int32_t>::min()); }, LongField("-2147483648"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadLong(), std::numeric_limits<int32_t>::min()); }},
        {"unsigned long max", [](AStreamBase& s) { s.WriteULong(4294967295u); }, LongField("-1"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadULong(), 4294967295u); }},
        {"unsigned long 2^31", [](AStreamBase& s) { s.WriteULong(2147483648u); }, LongField("-2147483648"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadULong(), 2147483648u); }},
        {"short 29", [](AStreamBase& s) { s.WriteShort(29); }, ShortField("29"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadShort(), 29); }},
        {"short min", [](AStreamBase& s) { s.WriteShort(-32768); }, ShortField("-32768"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadShort(), -32768); }},
        {"unsigned short 65535", [](AStreamBase& s) { s.WriteUShort(65535); }, ShortField("-1"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadUShort(), 65535); }},
        {"unsigned short 40000", [](AStreamBase& s) { s.WriteUShort(40000); }, ShortField("-25536"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadUShort(), 40000); }},
        // Value-type codes are shorts: Integer 1, Real 2, Boolean 5.
        {"value types",
         [](AStreamBase& s) {
             s.WriteShort(1);
             s.WriteShort(2);
             s.WriteShort(5);
         },
         ShortField("1") + ShortField("2") + ShortField("5"),
         [](AStreamBase& s) {
             EXPECT_EQ(s.ReadShort(), 1);
             EXPECT_EQ(s.ReadShort(), 2);
             EXPECT_EQ(s.ReadShort(), 5);
         }},
        {"double 0.5", [](AStreamBase& s) { s.WriteDouble(0.5); }, std::string(22, ' ') + "0.5",
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 0.5); }},
        {"double 1e20", [](AStreamBase& s) { s.WriteDouble(1e20); }, DoubleField("1E+20"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 1e20); }},
        {"double 0", [](AStreamBase& s) { s.WriteDouble(0.0); }, DoubleField("0"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 0.0); }},
        {"double -1234.5", [](AStreamBase& s) { s.WriteDouble(-1234.5); }, DoubleField("-1234.5"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), -1234.5); }},
        {"double 1e-5", [](AStreamBase& s) { s.WriteDouble(1e-5); }, DoubleField("1E-05"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 1e-5); }},
        {"double 1e-4", [](AStreamBase& s) { s.WriteDouble(1e-4); }, DoubleField("0.0001"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 1e-4); }},
        {"double 15 digits", [](AStreamBase& s) { s.WriteDouble(3.14159265358979); }, DoubleField("3.14159265358979"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 3.14159265358979); }},
        {"double pi", [](AStreamBase& s) { s.WriteDouble(M_PI); }, DoubleField("3.141592653589793"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), M_PI); }},
        {"double 1e15", [](AStreamBase& s) { s.WriteDouble(1e15); }, DoubleField("1E+15"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 1e15); }},
        {"double 123456789012345", [](AStreamBase& s) { s.WriteDouble(123456789012345.0); },
         DoubleField("123456789012345"), [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 123456789012345.0); }},
        {"double widest", [](AStreamBase& s) { s.WriteDouble(-1.23456789012345e-300); },
         DoubleField("-1.23456789012345E-300"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), -1.23456789012345e-300); }},
        // 15 digits would round these past the range or to a neighbour: the fewest
        // digits up to 17 that read back the same double, in the same field.
        {"double -max", [](AStreamBase& s) { s.WriteDouble(-std::numeric_limits<double>::max()); },
         DoubleField("-1.7976931348623157E+308"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), -std::numeric_limits<double>::max()); }},
        {"double min", [](AStreamBase& s) { s.WriteDouble(std::numeric_limits<double>::min()); },
         DoubleField("2.2250738585072014E-308"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), std::numeric_limits<double>::min()); }},
        {"double largest denormal",
         [](AStreamBase& s) { s.WriteDouble(-std::nextafter(std::numeric_limits<double>::min(), 0.0)); },
         DoubleField("-2.225073858507201E-308"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), -std::nextafter(std::numeric_limits<double>::min(), 0.0)); }},
        {"double smallest denormal", [](AStreamBase& s) { s.WriteDouble(-std::numeric_limits<double>::denorm_min()); },
         DoubleField("-4.94065645841247E-324"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), -std::numeric_limits<double>::denorm_min()); }},
        {"double 16 digits", [](AStreamBase& s) { s.WriteDouble(1.0 / 3.0); }, DoubleField("0.3333333333333333"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 1.0 / 3.0); }},
        {"double 0.1", [](AStreamBase& s) { s.WriteDouble(0.1); }, DoubleField("0.1"),
         [](AStreamBase& s) { EXPECT_EQ(s.ReadDouble(), 0.1); }},
        {"bool",
         [](AStreamBase& s) {
             s.WriteBool(true);
             s.WriteBool(false);
             // A nonzero value other than 1 still has to become the single byte 'T'.
             s.WriteBool(7);
         },
         "TFT",
         [](AStreamBase& s) {
             EXPECT_TRUE(s.ReadBool());
             EXPECT_FALSE(s.ReadBool());
             EXPECT_TRUE(s.ReadBool());
         }},
        {"char",
         [](AStreamBase& s) {
             s.WriteChar('\0');
             // With NUL before it, this covers both ends of the byte range: neither may be
             // dropped, widened or taken for an end.
             s.WriteChar('\xff');
         },
         "\0\xff"s,
         [](AStreamBase& s) {
             EXPECT_EQ(s.ReadChar(), '\0');
             EXPECT_EQ(s.ReadChar(), '\xff');
         }},
        {"empty text", [](AStreamBase& s) { s.WriteString(String()); }, LongField("0"),
         [](AStreamBase& s) {
             // Starts with contents so that a ReadString that left its target alone on length 0
             // would be noticed.
             String text("previous");
             s.ReadString(text);
             EXPECT_EQ(text.Length(), 0);
         }},
        {"text with NUL", [](AStreamBase& s) { s.WriteString(String("a\0b", 3)); }, LongField("3") + "a\0b"s,
         [](AStreamBase& s) {
             String text;
             s.ReadString(text);
             ASSERT_EQ(text.Length(), 3);
             // The explicit length is needed because a plain C string would stop at the NUL and
             // compare only "a".
             EXPECT_EQ(std::string(text.CStr(), 3), "a\0b"s);
         }},
        {"short point",
         [](AStreamBase& s) {
             // The casts give the braced list 16-bit elements; bare literals would be ints, as in
             // the long point below.
             s.WriteShortPoint({int16_t(12), int16_t(-3)});
         },
         ShortField("12") + ShortField("-3"),
         [](AStreamBase& s) {
             int16_t p[2];
             s.ReadShortPoint(p);
             EXPECT_EQ(p[0], 12);
             EXPECT_EQ(p[1], -3);
         }},
        {"long point",
         [](AStreamBase& s) {
             s.WriteLongPoint({70000, -1});
         },
         LongField("70000") + LongField("-1"),
         [](AStreamBase& s) {
             int32_t p[2];
             s.ReadLongPoint(p);
             EXPECT_EQ(p[0], 70000);
             EXPECT_EQ(p[1], -1);
         }},
        {"short rect",
         [](AStreamBase& s) {
             s.WriteShortRect({int16_t(1), int16_t(2), int16_t(3), int16_t(4)});
         },
         ShortField("1") + ShortField("2") + ShortField("3") + ShortField("4"),
         [](AStreamBase& s) {
             int16_t r[4];
             s.ReadShortRect(r);
             EXPECT_EQ(r[0], 1);
             EXPECT_EQ(r[3], 4);
         }},
        {"long rect",
         [](AStreamBase& s) {
             s.WriteLongRect({-5, 6, 100000, 8});
         },
         LongField("-5") + LongField("6") + LongField("100000") + LongField("8"),
         [](AStreamBase& s) {
             int32_t r[4];
             s.ReadLongRect(r);
             EXPECT_EQ(r[0], -5);
             EXPECT_EQ(r[2], 100000);
             EXPECT_EQ(r[3], 8);
         }},
    };
}

TEST(AStreamBaseTest, FieldsHaveTheirExactBytesAndReadBack)
{
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        MemoryStream out;
        c.write(out);
        // The bytes are compared whole, padding included, so a number with the right digits in the
        // wrong place or with the wrong fill fails too.
        EXPECT_EQ(out.Bytes(), c.bytes);
        MemoryStream in(c.bytes);
        c.readBack(in);
        // Shows that the read took the entire field, even where the number's text ended well
        // before the padding.
        EXPECT_EQ(in.BytesLeft(), 0);
    }
}

// Against the C library's own "%25.<p>G": the text of 15 digits wherever it
// reads back the same double, else of the fewest digits up to 17 that do.
TEST(AStreamBaseTest, DoublesAreTheFewestPrintfDigitsFromFifteenThatReadBack)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated from the
    // index it prints.
    std::mt19937_64 random(20251227);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int widened = 0;
    int kept = 0;
    for (int i = 0; i < 20000; ++i) {
        double value;
        // Even turns take any 64-bit pattern, which spreads the values over all exponents; odd
        // turns take ordinary magnitudes from 0 to 1000.
        if (i % 2 == 0) {
            uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // Patterns with all exponent bits set are infinities or NaNs, about one in 2048, and
            // have no digits to compare.
            if (!std::isfinite(value))
                continue;
        } else {
            value = unit(random) * 1000.0;
        }
        char expected[32];
        // The loop leaves `expected` at the first text that strtod turns back into the value. For
        // 1.0/3 the 15 digits give another double and the 16 digits match, so it stops at 16.
        // Seventeen digits identify any finite double, so the loop does not run out without a
        // match.
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(expected, sizeof expected, "%25.*G", precision, value);
            if (std::strtod(expected, nullptr) == value) {
                (precision == 15 ? kept : widened) += 1;
                break;
            }
        }
        MemoryStream out;
        out.WriteDouble(value);
        ASSERT_EQ(out.Bytes(), std::string(expected)) << i;
        MemoryStream in(out.Bytes());
        double back = in.ReadDouble();
        // Compares bits because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << expected;
    }
    // Guards the sample itself: if either kind of value became rare, the comparisons above would
    // still pass while hardly testing one side of the rule.
    EXPECT_GT(kept, 1000);
    EXPECT_GT(widened, 1000);
}

// The same rule on the values a document holds most: decimals of few digits, integers,
// powers of ten and their neighbours, and every power of two, below which the doubles stand
// closer (2^-24's nearest 16-digit text reads back as the double below it).
TEST(AStreamBaseTest, ShortDecimalsAndPowersOfTwoAreTheFewestPrintfDigitsThatReadBack)
{
    std::vector<double> values;
    std::mt19937_64 random(20261228);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 15);
        // The second remainder limits the number to `digits` digits: with digits 3, a draw of
        // 123456 leaves 456. Powers of ten up to 10^15 are exact as doubles, so the cast loses
        // nothing.
        const long long mantissa = (long long)(random() % 1000000000000000ull) % (long long)std::pow(10.0, digits);
        char text[64];
        // A minus before a mantissa of 0 yields -0.0, which the bit comparison below tells from
        // 0.0.
        std::snprintf(text, sizeof text, "%s%lldE%d", random() % 2 ? "-" : "", mantissa, int(random() % 60) - 30);
        values.push_back(std::strtod(text, nullptr));
    }
    // Runs from 1e-323, already a denormal, to 1e308, whose upper neighbour is still finite, so no
    // infinity gets into the list.
    for (int e = -323; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    // 2^-1074 is the smallest denormal, with 0.0 as its neighbour towards zero; 2^1023 is the
    // largest power of two a double holds.
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(), {power, -power, std::nextafter(power, 0.0)});
    }
    // Steps through 1, 4, 13, 40 and so on. The last term below 2^62 is about 2.03e18 and its
    // successor about 6.08e18, which still fits int64_t, so the loop ends without overflow. Terms
    // beyond 2^53 may be rounded when they become doubles.
    for (int64_t n = 1; n < (int64_t(1) << 62); n = n * 3 + 1) {
        values.push_back(double(n));
    }
    int tookMore = 0;
    for (double value : values) {
        char expected[32];
        int precision = 15;
        // Only 15 and 16 digits are tried; 17 is the fallback that needs no test. The text must be
        // printed again after the loop, because in that case the buffer still holds the 16-digit
        // attempt.
        for (; precision < 17; ++precision) {
            std::snprintf(expected, sizeof expected, "%25.*G", precision, value);
            if (std::strtod(expected, nullptr) == value)
                break;
        }
        std::snprintf(expected, sizeof expected, "%25.*G", precision, value);
        tookMore += precision > 15 ? 1 : 0;
        MemoryStream out;
        out.WriteDouble(value);
        // Hexfloat shows the exact value in the message, where the default six digits would make
        // neighbouring doubles look alike.
        ASSERT_EQ(out.Bytes(), std::string(expected)) << std::hexfloat << value;
        MemoryStream in(out.Bytes());
        const double back = in.ReadDouble();
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << expected;
    }
    EXPECT_GT(tookMore, 1000);
}

// Points and rectangles need not be arrays, as they are in the golden table: structs of two
// int16_t or four int32_t work too. The fields follow the members as they lie in memory, so
// reordering the members of such a struct would change the bytes written.
TEST(AStreamBaseTest, StructuredPointsAndRectanglesUseTheirFieldsInMemoryOrder)
{
    struct Point16 {
        int16_t x, y;
    };
    struct Rect32 {
        int32_t x, y, width, height;
    };
    MemoryStream out;
    out.WriteShortPoint(Point16{7, -8});
    out.WriteLongRect(Rect32{1, 2, 3, 4});
    EXPECT_EQ(out.Bytes(),
              ShortField("7") + ShortField("-8") + LongField("1") + LongField("2") + LongField("3") + LongField("4"));
    MemoryStream in(out.Bytes());
    Point16 p{};
    Rect32 r{};
    in.ReadShortPoint(p);
    in.ReadLongRect(r);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, -8);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 4);
}

// A malformed number is not a read failure. The number ends at the first character that cannot
// continue it, and a field without any digits reads as zero.
TEST(AStreamBaseTest, NumberTextsAreReadLeniently)
{
    struct LongCase {
        std::string field;
        int32_t value;
    };
    // The "-99999999999" and "123456789012" fields fill all twelve bytes with no terminator, so
    // the reader has to stop at the field's width. Values outside the 32-bit range are held at its
    // limits.
    const LongCase longs[] = {
        {LongField("  42"), 42},
        {LongField("+7"), 7},
        {LongField("12abc"), 12},
        {LongField("abc"), 0},
        {LongField(""), 0},
        {LongField("-"), 0},
        {"99999999999\0"s, 2147483647},
        {"-99999999999"s, std::numeric_limits<int32_t>::min()},
        {"123456789012"s, 2147483647},
        {LongField("1 2"), 1},
    };
    for (const LongCase& c : longs) {
        SCOPED_TRACE(c.field);
        MemoryStream in(c.field);
        EXPECT_EQ(in.ReadLong(), c.value);
    }

    struct ShortCase {
        std::string field;
        int16_t value;
    };
    // Shorts wrap where longs saturate, keeping the low 16 bits: 70000 - 65536 = 4464, and 1234567
    // is 18 * 65536 + 54919, which as a signed short is 54919 - 65536 = -10617.
    const ShortCase shorts[] = {
        {ShortField("65535"), -1},
        {ShortField("32768"), -32768},
        {ShortField("70000"), 4464},
        {"1234567"s, -10617},
    };
    for (const ShortCase& c : shorts) {
        SCOPED_TRACE(c.field);
        MemoryStream in(c.field);
        EXPECT_EQ(in.ReadShort(), c.value);
    }

    struct DoubleCase {
        std::string field;
        double value;
    };
    // Hexadecimal is not recognised, so "0x10" stops after its 0; an exponent without digits is
    // dropped; a comma ends the number. The literals are split after \0 because a following octal
    // digit would join the escape: "\0123" is the character \012 and then '3'.
    const DoubleCase doubles[] = {
        {DoubleField("1E+20"), 1e20},      {DoubleField("1E+020"), 1e20},
        {DoubleField("1.5E-007"), 1.5e-7}, {DoubleField("-2.5E-3xyz"), -0.0025},
        {DoubleField("garbage"), 0.0},     {Field("3.25", 25), 3.25},
        {DoubleField("0x10"), 0.0},        {DoubleField("1E"), 1.0},
        {DoubleField("+.5"), 0.5},         {DoubleField("1,5"), 1.0},
        // A terminator inside the field ends the number, whatever follows it.
        {Field("12.5\0" "99"s, 25), 12.5}, {Field("-2\0" "E5"s, 25), -2.0},
        {Field("  7.25E1\0" "5"s, 25), 72.5}, {Field("\0" "123"s, 25), 0.0},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.field);
        MemoryStream in(c.field);
        EXPECT_EQ(in.ReadDouble(), c.value);
    }

    // Neither byte is 'T', and both read as false without failing.
    MemoryStream in("x?"s);
    EXPECT_FALSE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
}

// What a long field says: blanks, a sign, digits up to the field's end or the first other
// character, saturated at the 32-bit limits.
int32_t ScannedValue(const std::string& field)
{
    size_t at = 0;
    // strchr also finds the NUL that ends its own set, so without the last test a NUL would be
    // skipped as if it were a blank.
    while (at < field.size() && std::strchr(" \t\n\v\f\r", field[at]) != nullptr && field[at] != '\0') {
        ++at;
    }
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
        // Takes one sign only: in "--12" the second minus is no digit, so the loop below ends at
        // once and the value is 0.
        negative = field[at++] == '-';
    }
    // Twelve digits, the most a field can hold, are exact in a long double, so the limits can be
    // applied after the scan with no overflow on the way.
    long double magnitude = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (field[at] - '0');
    }
    const long double value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

// Every width of number, both signs, every way a field's digits can end, and fields of
// random characters: each reads as its characters say, long and short.
TEST(AStreamBaseTest, NumberFieldsOfAnyCharactersReadAsTheirDigitsSay)
{
    // '/' and ':' are the ASCII neighbours of '0' and '9', and 0xb9 is '9' with the high bit set,
    // so a digit test that is off by one or masks bits would accept them. The s suffix keeps the
    // leading NUL as one of the ends.
    const std::string ends = "\0 \t+-x:/.\x7f\x80\xb9\xff"s;
    std::vector<std::string> fields;
    for (const char* sign : {"", "-", "+", " ", " -", "\t+"}) {
        for (int digits = 0; digits <= 12; ++digits) {
            for (char end : ends) {
                std::string text = sign;
                for (int d = 0; d < digits; ++d) {
                    // The digits run 9, 6, 3, 0, 7, 4 and so on. Ten of them, 9630741852, already
                    // pass the 32-bit limit, so the longest runs exercise saturation.
                    text += char('0' + (d * 7 + 9) % 10);
                }
                text += end;
                // Digits after the end show whether the scan really stopped: three digits and ':'
                // make "963:12555555", which must read as 963. With twelve digits the end
                // character is cut off and the field has no terminator at all.
                text += "12";
                fields.push_back(text.substr(0, std::min<size_t>(text.size(), 12)));
                fields.back().resize(12, '5');
            }
        }
    }
    std::mt19937 random(57);
    // Forty of the 48 characters are digits, so runs are long enough to reach the limits while
    // most fields are still interrupted somewhere.
    const std::string alphabet = "0123456789012345678901234567890123456789 -+\0x\xff:/"s;
    for (int i = 0; i < 20000; ++i) {
        std::string field(12, '\0');
        for (char& c : field) {
            c = alphabet[random() % alphabet.size()];
        }
        fields.push_back(field);
    }
    std::string all;
    for (const std::string& field : fields) {
        all += field;
    }
    // All fields share one stream, so a read that takes more or fewer than twelve bytes throws off
    // every later one, and an unterminated field is followed directly by its neighbour's
    // characters.
    MemoryStream in(all);
    for (const std::string& field : fields) {
        SCOPED_TRACE(::testing::PrintToString(field));
        ASSERT_EQ(in.ReadLong(), ScannedValue(field));
        MemoryStream shortIn(field.substr(0, 7));
        // Seven characters give at most 9999999, which never saturates, so the cast alone decides
        // the result by keeping the low 16 bits.
        ASSERT_EQ(shortIn.ReadShort(), int16_t(ScannedValue(field.substr(0, 7))));
    }
}

// Longs of every width and both signs are their decimal text, the field's rest zeros.
TEST(AStreamBaseTest, LongFieldsAreTheDecimalTextPaddedWithZeros)
{
    std::vector<int32_t> values = {0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                   std::numeric_limits<int32_t>::min() + 1};
    // The text changes length around powers of ten; for 100 the values are 99, 100, 101, 199 and
    // 901. The arithmetic is 64-bit because 9 * 10^9 + 1 exceeds int32_t; such values are left
    // out, and the negative of any kept value fits.
    for (int64_t power = 1; power <= 1000000000; power *= 10) {
        for (int64_t near : {power - 1, power, power + 1, 2 * power - 1, 9 * power + 1}) {
            if (near <= std::numeric_limits<int32_t>::max()) {
                values.push_back(int32_t(near));
                values.push_back(int32_t(-near));
            }
        }
    }
    std::mt19937 random(57);
    for (int i = 0; i < 100000; ++i) {
        const int32_t value = int32_t(random());
        values.push_back(value);
        // Uniform 32-bit draws mostly have nine or ten digits; shifting by 0 to 30 bits brings in
        // the shorter widths, with both signs.
        values.push_back(value >> (random() % 31));
    }
    MemoryStream out;
    std::string expected;
    for (int32_t value : values) {
        out.WriteLong(value);
        expected += LongField(std::to_string(value));
    }
    ASSERT_EQ(out.Bytes(), expected);
    MemoryStream in(out.Bytes());
    for (int32_t value : values) {
        ASSERT_EQ(in.ReadLong(), value);
    }
}

TEST(AStreamBaseTest, EveryReadShortOfItsBytesFailsSilently)
{
    struct ReadCase {
        const char* name;
        size_t size;
        std::function<void(AStreamBase&)> read;
    };
    // `size` is the exact number of bytes the read needs. The loop also uses 15 to recognise the
    // text row, whose bytes are a length field and three characters, so another row of 15 bytes
    // would be given those bytes as well.
    const ReadCase reads[] = {
        {"double", 25, [](AStreamBase& s) { s.ReadDouble(); }},
        {"long", 12, [](AStreamBase& s) { s.ReadLong(); }},
        {"unsigned long", 12, [](AStreamBase& s) { s.ReadULong(); }},
        {"short", 7, [](AStreamBase& s) { s.ReadShort(); }},
        {"unsigned short", 7, [](AStreamBase& s) { s.ReadUShort(); }},
        {"bool", 1, [](AStreamBase& s) { s.ReadBool(); }},
        {"char", 1, [](AStreamBase& s) { s.ReadChar(); }},
        {"short point", 14,
         [](AStreamBase& s) {
             int16_t p[2];
             s.ReadShortPoint(p);
         }},
        {"long point", 24,
         [](AStreamBase& s) {
             int32_t p[2];
             s.ReadLongPoint(p);
         }},
        {"short rect", 28,
         [](AStreamBase& s) {
             int16_t r[4];
             s.ReadShortRect(r);
         }},
        {"long rect", 48,
         [](AStreamBase& s) {
             int32_t r[4];
             s.ReadLongRect(r);
         }},
        {"text", 15,
         [](AStreamBase& s) {
             String t;
             s.ReadString(t);
         }},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.name);
        // Digits throughout, so that a text's length reads as 3.
        std::string complete = c.size == 15 ? LongField("3") + "abc" : std::string(c.size, '1');
        MemoryStream whole(complete);
        EXPECT_FALSE(FailsSilently([&] { c.read(whole); }));
        // Tries an empty stream and one that lacks only the last byte. For the text the second cut
        // leaves a valid length of 3 but two characters; for one-byte fields both cuts are the
        // same.
        for (size_t cut : {size_t(0), c.size - 1}) {
            MemoryStream truncated(complete.substr(0, cut));
            EXPECT_TRUE(FailsSilently([&] { c.read(truncated); })) << "cut at " << cut;
        }
    }
}

TEST(AStreamBaseTest, TextLengthBeyondTheRestOfTheFileFails)
{
    // Three bytes follow the length, so 4 is too long by just one. Negative lengths must fail as
    // well, not be taken as empty.
    for (const char* length : {"4", "1000000", "2147483647", "-1", "-2147483648"}) {
        SCOPED_TRACE(length);
        MemoryStream in(LongField(length) + "abc");
        String text("kept");
        EXPECT_TRUE(FailsSilently([&] { in.ReadString(text); }));
    }
}

// The argument of ReadCount is the number of bytes one counted item takes. Two items of 25 bytes
// use up the 50 that follow and are accepted; three would need 75. For 2147483647 the product no
// longer fits 32 bits, and it still has to be refused.
TEST(AStreamBaseTest, CountsAreCheckedAgainstTheRestOfTheFile)
{
    MemoryStream fits(LongField("2") + std::string(50, '1'));
    EXPECT_EQ(fits.ReadCount(25), 2);
    for (const char* count : {"3", "-1", "2147483647"}) {
        SCOPED_TRACE(count);
        MemoryStream in(LongField(count) + std::string(50, '1'));
        EXPECT_TRUE(FailsSilently([&] { in.ReadCount(25); }));
    }
}

// A plain AStreamBase reports zero bytes written instead of failing, but a read from it fails at
// the first byte.
TEST(AStreamBaseTest, StreamWithoutMediumWritesNothingAndFailsItsFirstRead)
{
    AStreamBase bare;
    EXPECT_EQ(bare.WriteBytes("x", 1), 0);
    EXPECT_EQ(bare.GetMode(), AStreamBase::kModeNone);
    EXPECT_TRUE(FailsSilently([&] { bare.ReadBool(); }));
    EXPECT_TRUE(FailsSilently([&] { bare.ReadLong(); }));
}

// WriteRef stores 0 for null and otherwise the object's number, given in order of first
// appearance. It returns 1 only when the object is new, which tells the caller to write its
// contents next.
TEST(AStreamBaseTest, ReferencesAreNumberedOncePerObject)
{
    AStreamable a, b;
    MemoryStream out;
    EXPECT_EQ(out.WriteRef(nullptr), 0);
    EXPECT_EQ(out.WriteRef(&a), 1);
    EXPECT_EQ(out.WriteRef(&b), 1);
    EXPECT_EQ(out.WriteRef(&a), 0);
    EXPECT_EQ(out.Bytes(), LongField("0") + LongField("1") + LongField("2") + LongField("1"));

    MemoryStream in(out.Bytes());
    // Both start with values the reads must replace, so an output left untouched would show.
    AStreamable* object = &a;
    int32_t number = -5;
    EXPECT_EQ(in.ReadRef(object, number), 0);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(in.ReadRef(object, number), 1);
    EXPECT_EQ(number, 1);
    // After ReadRef returns 1 the caller has to register the object it makes under the number
    // received. Registering b as number 1, although a was written as 1, shows that the last read
    // answers from this registration.
    in.RegisterRef(number, &b);
    EXPECT_EQ(in.ReadRef(object, number), 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(in.ReadRef(object, number), 0);
    EXPECT_EQ(object, &b);
}

// A German locale writes "0,5" through printf; the file must not change with it.
TEST(AStreamBaseTest, FieldsDoNotFollowTheProcessLocale)
{
    // Writes the whole table into one stream, so a single comparison covers every kind of field.
    auto writeAll = [] {
        MemoryStream out;
        for (const GoldenCase& c : GoldenCases()) {
            c.write(out);
        }
        return out.Bytes();
    };
    const std::string inC = writeAll();

    ScopedGermanLocale german;
    if (!german.Active()) {
        GTEST_SKIP() << "no German locale can be made here";
    }
    // Proves that the locale really changes printf; without it, equal bytes below could just mean
    // that the locale had no effect.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    EXPECT_EQ(writeAll(), inC);
    // Reading must ignore the locale too: the rows are read in the order they were written, while
    // the comma is the decimal sign.
    MemoryStream in(inC);
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        c.readBack(in);
    }
}

} // namespace
