#include "FormatRealRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "StreamTestSupport.h"

namespace {

std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

struct Case {
    double value;
    const char* text;
};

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
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << c.text;
        }
    }
    EXPECT_EQ(Std(FormatRealRoundTrip(std::numeric_limits<double>::quiet_NaN())), "nan");
}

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
        for (int p = 6; p <= 17; ++p) {
            std::snprintf(text, sizeof text, "%.*g", p, v);
            if (std::strtod(text, nullptr) == v)
                break;
        }
        return std::string(text);
    };
    uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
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
        const int32_t length = FormatRealRoundTrip(v, text);
        ASSERT_EQ(std::string(text, size_t(length)), reference(v)) << i;
    }
}
