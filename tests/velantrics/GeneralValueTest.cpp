/*
 * Checks the value that pairs a number with a status: its construction, its raw bytes and the
 * combining of two values. Status 0 is valid, and the others tried, 1, 2 and 7, are not.
 */
#include "GeneralValue.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(GeneralValueTest, ConstructionAndStatus)
{
    GeneralValue zero;
    EXPECT_EQ(zero.GetReal(), 0.0);
    EXPECT_TRUE(zero.IsValid());

    GeneralValue real(2.5);
    EXPECT_EQ(real.GetReal(), 2.5);
    EXPECT_EQ(real.GetStatus(), 0);

    GeneralValue integer(int32_t(-7));
    EXPECT_EQ(integer.GetLong(), -7);
    EXPECT_TRUE(integer.IsValid());

    EXPECT_EQ(GeneralValue::NotANumber().GetStatus(), 1);
    EXPECT_EQ(GeneralValue::NotAvailable().GetStatus(), 2);
    EXPECT_FALSE(GeneralValue::NotANumber().IsValid());
    EXPECT_FALSE(GeneralValue::NotAvailable().IsValid());
    EXPECT_EQ(GeneralValue::NotAvailable().GetReal(), 0.0);

    GeneralValue odd(1.0);
    odd.SetStatus(7);
    EXPECT_FALSE(odd.IsValid());
}

// An integer zero result is read as a double by callers: all 8 bytes are zero.
TEST(GeneralValueTest, IntegerZeroReadsAsRealZero)
{
    GeneralValue integerZero(int32_t(0));
    EXPECT_EQ(integerZero.GetReal(), 0.0);
    EXPECT_FALSE(std::signbit(integerZero.GetReal()));
    // Twelve bytes cover the 8 of the number and the 4 of the status; an integer fills only part
    // of the number, so the rest must be zeroed too.
    unsigned char bytes[12];
    std::memcpy(bytes, &integerZero, sizeof bytes);
    for (unsigned char b : bytes)
        EXPECT_EQ(b, 0);
}

TEST(GeneralValueTest, CombineTakesLargerStatusAndZero)
{
    struct Case {
        int32_t a, b, expected;
    } cases[] = {
        {1, 2, 2}, {2, 1, 2}, {0, 1, 1}, {1, 0, 1}, {0, 2, 2}, {3, 2, 3},
    };
    for (const Case& c : cases) {
        GeneralValue a(5.0), b(6.0);
        a.SetStatus(c.a);
        b.SetStatus(c.b);
        // The larger status wins whichever side it is on, so 1 with 2 gives 2. The numbers 5 and 6
        // are dropped and the result holds 0.
        GeneralValue combined = GeneralValue::Combine(a, b);
        EXPECT_EQ(combined.GetStatus(), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(combined.GetReal(), 0.0);
    }
}
