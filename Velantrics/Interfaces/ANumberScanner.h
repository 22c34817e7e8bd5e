#pragma once

#include <cstdint>
#include <istream>

// Reads a decimal number from a character stream: digits, an optional fraction
// after '.', an optional exponent ('e' or 'E', an optional sign, digits); at
// least one digit before the exponent. The same forms are accepted on every
// platform, whatever its stream extraction would take (no hexadecimal, no
// "inf" or "nan"). A form that starts as a number but cannot complete ("2E",
// "1e+", ".") or whose value overflows a double fails: the value is 0.
class ANumberScanner {
public:
    // Consumes the characters of the number and answers whether it is complete;
    // on success the character that ends the number is left unread.
    // consumed receives the number of characters taken from the stream.
    static bool Scan(std::istream& in, double& value, int32_t& consumed);

    // The same on a text; answers the number of characters of the number, or -1.
    static int32_t ScanText(const char* text, int32_t length, double& value);
};
