/*
 * Checks the decimal number scanner through its two entries: ScanText reads a buffer of given
 * length and returns the characters used, or -1, while Scan reads a stream and returns success,
 * with the count set separately. Most tests send the same text through both and expect the same
 * value. Too small a number is accepted as 0, whereas one too large fails, also with 0.
 */
#include "ANumberScanner.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// Forms the number scanner accepts and the characters it leaves unread.
TEST(ANumberScannerTest, AcceptedForms)
{
    struct Case {
        const char* text;
        double value;
        int32_t length;
    } cases[] = {
        {"12", 12, 2},      {"1.", 1, 2},  {".5", 0.5, 2},    {"1e3", 1000, 3},  {"1E-3", 0.001, 4},
        {"2.5e+2", 250, 6}, {"007", 7, 3}, {"1.2.3", 1.2, 3}, {"1e5.5", 1e5, 3}, {"0x1A", 0, 1},
        {"12abc", 12, 2},   {"3+4", 3, 1}, {"1.e2", 100, 4},  {"1e-400", 0, 6},  {"0.1", 0.1, 3},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the scanner itself wrote the value, even where 0 is
        // expected.
        double value = -1;
        EXPECT_EQ(ANumberScanner::ScanText(c.text, int32_t(std::strlen(c.text)), value), c.length) << c.text;
        EXPECT_EQ(value, c.value) << c.text;

        std::istringstream in(c.text);
        int32_t consumed = -1;
        value = -1;
        EXPECT_TRUE(ANumberScanner::Scan(in, value, consumed)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(consumed, c.length) << c.text;
        std::string rest;
        // With '\0' as the delimiter, getline takes the whole remainder, so 12abc must leave abc
        // in the stream, with no character lost to looking ahead.
        std::getline(in, rest, '\0');
        EXPECT_EQ(rest, std::string(c.text + c.length)) << c.text;
    }
}

// Forms that begin like a number but do not complete, and overflow, fail with 0.
TEST(ANumberScannerTest, FailedForms)
{
    // An exponent that has begun must be completed: 2E fails as a whole and is not read as 2 with
    // E left over, unlike 1.2.3, which stops after 1.2.
    const char* texts[] = {".", "2E", "2e+", "1e-x", ".e5", "1e400", "99999e99999"};
    for (const char* text : texts) {
        double value = -1;
        EXPECT_EQ(ANumberScanner::ScanText(text, int32_t(std::strlen(text)), value), -1) << text;
        EXPECT_EQ(value, 0.0) << text;
        std::istringstream in(text);
        int32_t consumed = 0;
        value = -1;
        EXPECT_FALSE(ANumberScanner::Scan(in, value, consumed)) << text;
        EXPECT_EQ(value, 0.0) << text;
    }
}

TEST(ANumberScannerTest, ExactDecimalConversion)
{
    double value = 0;
    ASSERT_EQ(ANumberScanner::ScanText("0.1", 3, value), 3);
    EXPECT_EQ(value, 0.1);
    // This is the largest finite double, so a conversion that rounds up even slightly would
    // overflow.
    ASSERT_EQ(ANumberScanner::ScanText("1.7976931348623157e308", 22, value), 22);
    EXPECT_EQ(value, 1.7976931348623157e308);
}

// Numbers of about a million digits, and exponents of many digits: the
// position of the first digit and the exponent together decide between
// overflow (failure) and underflow (0), whatever their sizes.
TEST(ANumberScannerTest, OverflowAndUnderflowOfLongNumbers)
{
    const std::string millionZeros(1000000, '0');
    const std::string tinyFraction = "0." + millionZeros.substr(1) + "1"; // 1e-1000000
    const std::string hugeInteger = "1" + millionZeros;                   // 1e1000000
    // The exponent is added to the position of the first digit. The tiny fraction with e1000310 is
    // 1e310 and fails, but with e1000300 it is 1e300; the huge integer with e-1000400 is 1e-400
    // and gives 0. A zero stays 0 under a huge exponent.
    struct Case {
        std::string text;
        bool ok;
        double value;
    } cases[] = {
        {tinyFraction, true, 0.0},
        {tinyFraction + "e1000310", false, 0.0},
        {tinyFraction + "e1000300", true, 1e300},
        {hugeInteger, false, 0.0},
        {hugeInteger + "e-1000400", true, 0.0},
        {hugeInteger + "e-1000300", true, 1e-300},
        {"1e1000310", false, 0.0},
        {"1e-1000310", true, 0.0},
        {"0.001e99999999999999999999999999", false, 0.0},
        {"1000e-99999999999999999999999999", true, 0.0},
        {"0e99999999999999999999999999", true, 0.0},
    };
    for (const Case& c : cases) {
        // Shortens the texts of a million digits to their first 8 and last 12 characters for the
        // failure message.
        const std::string shown =
            c.text.size() > 40 ? c.text.substr(0, 8) + "..." + c.text.substr(c.text.size() - 12) : c.text;
        double value = -1;
        int32_t length = ANumberScanner::ScanText(c.text.data(), int32_t(c.text.size()), value);
        EXPECT_EQ(length, c.ok ? int32_t(c.text.size()) : -1) << shown;
        EXPECT_EQ(value, c.value) << shown;

        std::istringstream in(c.text);
        int32_t consumed = 0;
        value = -1;
        EXPECT_EQ(ANumberScanner::Scan(in, value, consumed), c.ok) << shown;
        EXPECT_EQ(value, c.value) << shown;
    }
}
