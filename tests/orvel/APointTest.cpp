// Points and the two shared tolerance tests.
#include <gtest/gtest.h>

#include "APoint.h"
#include "MemoryStream.h"
#include "StreamTestSupport.h"

#include <cmath>

// The test is |v| < t, so a tolerance of 0 accepts nothing, not even 0. NAN is not near because
// comparisons with it are false; writing the test as "not (|v| >= t)" would turn that row around.
TEST(IsNearZeroTest, BoundsAreStrict)
{
    struct Case {
        double v, t;
        bool near;
    } cases[] = {
        {0, 1e-6, true},     {0.999e-6, 1e-6, true}, {-0.999e-6, 1e-6, true}, {1e-6, 1e-6, false}, {-1e-6, 1e-6, false},
        {2e-6, 1e-6, false}, {0, 0, false},          {5, 10, true},           {NAN, 1e-6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNearZero(c.v, c.t), c.near) << c.v << " within " << c.t;
}

// The accepted area is a square, not a circle: (0.9e-6, 0.9e-6) is about 1.27e-6 away and still
// near.
TEST(APointTest, IsNearIsStrictPerAxis)
{
    APoint p(0, 0);
    struct Case {
        APoint q;
        bool near;
    } cases[] = {
        {APoint(0, 0), true},           {APoint(1e-6, 0), false}, // exactly the tolerance apart in x
        {APoint(0, -1e-6), false},                                // and in y
        {APoint(0.9e-6, 0.9e-6), true},                           // diagonal beyond 1e-6, but each axis within
        {APoint(0.5e-6, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.IsNear(c.q, 1e-6), c.near) << c.q.x << ", " << c.q.y;
}

TEST(APointTest, EqualityIsExact)
{
    EXPECT_EQ(APoint(), APoint(0, 0));
    EXPECT_NE(APoint(1, 2), APoint(1, 2 + 1e-12));
    EXPECT_NE(APoint(1, 2), APoint(1 + 1e-12, 2));
    // Checks != on equal points too, since the checks above only need it to be true.
    EXPECT_FALSE(APoint(1, 2) != APoint(1, 2));
}

TEST(APointTest, ArithmeticAndDistances)
{
    APoint p(1, 2);
    APoint q(4, 6);
    EXPECT_EQ(p + q, APoint(5, 8));
    EXPECT_EQ(q - p, APoint(3, 4));
    p += q;
    EXPECT_EQ(p, APoint(5, 8));
    p -= APoint(5, 10);
    EXPECT_EQ(p, APoint(0, -2));
    // Uses a fresh point because p has been changed by the steps above; the differences 3 and 4
    // give 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(APoint(1, 2).SquaredDistance(q), 25);
    EXPECT_DOUBLE_EQ(APoint(1, 2).Distance(q), 5);
}

TEST(APointTest, StreamsAsTwoDoubleFields)
{
    // Written field by field to fix the layout: x, then y, with nothing before or between them.
    MemoryStream expected;
    expected.WriteDouble(1.5);
    expected.WriteDouble(-2e-7);
    MemoryStream stream;
    WritePoint(stream, APoint(1.5, -2e-7));
    EXPECT_EQ(stream.Bytes(), expected.Bytes());

    APoint p;
    ReadPoint(stream, p);
    EXPECT_EQ(p, APoint(1.5, -2e-7));
    EXPECT_EQ(stream.BytesLeft(), 0);

    // The cut falls three bytes into y, so x reads in full and the failure comes from the second
    // field.
    MemoryStream truncated(expected.Bytes().substr(0, AStreamBase::kDoubleSize + 3));
    EXPECT_TRUE(FailsSilently([&] { ReadPoint(truncated, p); }));
}
