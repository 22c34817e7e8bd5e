/*
 * Reads a decimal number from a stream or from a text and reports how many characters it took.
 * Collect gathers the characters and checks their form, and Convert turns them into a double.
 * Collect also tracks the decimal magnitude, which Convert needs to tell a number that is too
 * large from one that is too small. A failed scan sets the value to 0.
 */
#include "ANumberScanner.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Exponent digits saturate here: far beyond the digits any text can hold, so
// the sign of the magnitude stays right however long the number is.
constexpr int64_t kExponentLimit = 100000000000000000; // 1e17

// Collects the characters of a number from any character source with
// peek() and get(). Answers whether the form is complete.
template <class Source>
bool Collect(Source& source, std::string& digits, int64_t& magnitude)
{
    bool mantissa = false;
    bool nonZeroSeen = false;
    int64_t leadingPosition = 0; // decimal exponent of the first non-zero digit + 1
    int64_t integerDigits = 0;
    int c = source.peek();
    while (IsDigit(c)) {
        digits += char(source.get());
        mantissa = true;
        if (c != '0' && !nonZeroSeen)
            nonZeroSeen = true;
        // Leading zeros do not count: 007 has one integer digit.
        if (nonZeroSeen)
            ++integerDigits;
        c = source.peek();
    }
    leadingPosition = integerDigits;
    if (c == '.') {
        digits += char(source.get());
        c = source.peek();
        while (IsDigit(c)) {
            digits += char(source.get());
            mantissa = true;
            if (!nonZeroSeen) {
                if (c != '0')
                    nonZeroSeen = true;
                else
                    --leadingPosition;
            }
            c = source.peek();
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." does not.
    if (!mantissa)
        return false;
    int64_t exponent = 0;
    if (c == 'e' || c == 'E') {
        digits += char(source.get());
        c = source.peek();
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            digits += char(source.get());
            c = source.peek();
        }
        // An exponent without digits, as in "1e+", fails; the characters already taken are not put
        // back.
        if (!IsDigit(c))
            return false;
        while (IsDigit(c)) {
            digits += char(source.get());
            // Stopping at the limit keeps the next multiplication by ten within 64 bits.
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + (c - '0');
            c = source.peek();
        }
        if (negative)
            exponent = -exponent;
    }
    // 123.4e5 gives 3 + 5 = 8. A mantissa of zeros gives 0, whatever its exponent.
    magnitude = nonZeroSeen ? leadingPosition + exponent : 0;
    return true;
}

bool Convert(const std::string& digits, int64_t magnitude, double& value)
{
    double result = 0.0;
    auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), result, std::chars_format::general);
    // from_chars reports the same error in both directions, so the magnitude decides: 1e400 has
    // 401 and fails, 1e-400 has -399 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no number.
        if (magnitude > 0)
            return false;
        result = 0.0;
    } else if (error != std::errc() || end != digits.data() + digits.size() || std::isinf(result)) {
        return false;
    }
    value = result;
    return true;
}

struct StreamSource {
    std::istream& in;
    int32_t consumed = 0;
    int peek() { return in.peek(); }
    int get()
    {
        ++consumed;
        return in.get();
    }
};

struct TextSource {
    const char* text;
    int32_t length;
    int32_t position = 0;
    // The cast keeps bytes above 127 from turning negative and being taken for the end mark -1.
    int peek() const { return position < length ? (unsigned char)text[position] : -1; }
    int get() { return (unsigned char)text[position++]; }
};

} // namespace

bool ANumberScanner::Scan(std::istream& in, double& value, int32_t& consumed)
{
    StreamSource source{in};
    std::string digits;
    int64_t magnitude = 0;
    bool ok = Collect(source, digits, magnitude) && Convert(digits, magnitude, value);
    // Looking for one more digit at the end of the input sets eofbit; clearing it lets the caller
    // go on using the stream. Other state bits stay.
    if (in.eof())
        in.clear(in.rdstate() & ~std::ios::eofbit);
    consumed = source.consumed;
    if (!ok)
        value = 0.0;
    return ok;
}

int32_t ANumberScanner::ScanText(const char* text, int32_t length, double& value)
{
    TextSource source{text, length};
    std::string digits;
    int64_t magnitude = 0;
    if (!Collect(source, digits, magnitude) || !Convert(digits, magnitude, value)) {
        value = 0.0;
        return -1;
    }
    // Trailing characters are allowed: "12abc" gives 12 and returns 2.
    return source.position;
}
