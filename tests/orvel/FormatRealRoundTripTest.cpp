#include "FormatRealRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
