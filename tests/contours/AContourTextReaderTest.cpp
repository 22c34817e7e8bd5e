// The contour text reader's numbers read as the stream's own reading of a double reads them:
// the same value to the bit, the same characters consumed and the same stream state, for
// exponents, signs, hex-like and overlong text, and text that is no number.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AContourTextReader.h"

namespace {

struct Outcome {
    bool read;
    uint64_t bits;
    std::streamoff at;
    std::ios_base::iostate state;
    bool operator==(const Outcome&) const = default;
};

uint64_t Bits(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::streamoff Position(std::istream& in)
{
    const std::ios_base::iostate state = in.rdstate();
    in.clear();
    const std::streamoff at = in.tellg();
    in.setstate(state);
    return at;
}

// Two numbers in a row, as a vertex line holds them, by the stream's operator>>.
std::vector<Outcome> ByTheStream(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::vector<Outcome> out;
    for (int i = 0; i < 2; ++i) {
        double v = 0;
        const bool read = bool(in >> v);
        out.push_back({read, read ? Bits(v) : 0, Position(in), in.rdstate()});
    }
    return out;
}

std::vector<Outcome> ByTheReader(const std::string& text)
{
    std::istringstream in(text);
    AContourTextReader reader(in, false);
    std::vector<Outcome> out;
    for (int i = 0; i < 2; ++i) {
        double v = 0;
        const bool read = reader.ReadNumber(&v);
        out.push_back({read, read ? Bits(v) : 0, Position(in), in.rdstate()});
    }
    return out;
}

// The last vertex of a block by the stream's operator>>, and where the line's end leaves it.
std::pair<APoint, std::streamoff> VertexByTheStream(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    APoint p(0, 0);
    double x = 0, y = 0;
    if (in >> x) {
        p.x = x;
        const int c = in.peek();
        if (c != std::char_traits<char>::eof() && !std::isdigit(c))
            in.get();
        if (in >> y)
            p.y = y;
    }
    in.clear();
    in.ignore(32767, '\n');
    return {p, Position(in)};
}

void ExpectAsTheStream(const std::string& text)
{
    EXPECT_EQ(ByTheReader(text), ByTheStream(text)) << '"' << text << '"';
    std::istringstream in(text);
    AContourTextReader reader(in, false);
    const APoint p = reader.ReadVertex(true);
    const auto [expected, at] = VertexByTheStream(text);
    EXPECT_EQ(Bits(p.x), Bits(expected.x)) << '"' << text << '"';
    EXPECT_EQ(Bits(p.y), Bits(expected.y)) << '"' << text << '"';
    EXPECT_EQ(Position(in), at) << '"' << text << '"';
}

TEST(AContourTextReader, NumbersReadAsTheStreamReadsThem)
{
    const char* cases[] = {
        "1.5 2.5", "-3.25,7", "+1.5,+2.5", "+-1 2", "-+1 2", "512345.1234\t6012345.5678\r\n",
        // Exponents, whole and broken.
        "1e5 2E-3", "1.e5 .5e+2", "1e 5", "1e+ 5", "1e-\n5", "1e5e5 1", "1E+308 1e308", "2e308 1", "-1e400 1",
        // Below the smallest doubles: rounded to one, or to zero with its sign.
        "4e-320 1", "2.4703282292062328e-324 1", "2.4703282292062327e-324 1", "-1e-400 1", "0e999999 1",
        // Hex-like text, names of numbers and stray characters.
        "0x1A 3", "0X10,4", "inf 1", "nan 2", "1.2.3 4", "., 1", "- 1", "+ 1", ". 1", "e5 1", "$N/A 1",
        // Leading zeros, signed zeros and digits beyond a double's precision.
        "00012.5000 007", "-0 -0.0", "000 .000", "9007199254740993 1", "0.1000000000000000055511151231257827 1",
        "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890.5 1",
        // White space, line ends and the end of the text.
        "", "   ", "\n\n 1\n 2", "12\n34 5", "1", "1 ", "-", "1e", "7 8\n9 10",
    };
    for (const char* text : cases)
        ExpectAsTheStream(text);
}

TEST(AContourTextReader, RandomTextReadsAsTheStreamReadsIt)
{
    const std::string alphabet = "0123456789000+-..eE xX\t\n\r,;#$ainf";
    std::mt19937 random(5);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 24);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (size_t n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        ExpectAsTheStream(text);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
