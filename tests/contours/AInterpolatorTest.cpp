/*
 * Checks how the contours of a family become tagged point samples, and how the value at a point is
 * worked out from those samples by weights of one over the squared distance. Most tests fill a
 * table family with contours and values and then query it, which brings the interpolator up to
 * date; others drive an interpolator directly to pin the order, equality and spacing of its
 * samples. The last tests compare the family's answer with a plain reference walk and count how
 * often contours are asked for their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "AInterpolator.h"
#include "ContourFixtures.h"
#include "LiteralLoops.h"

namespace {

struct Valued {
    AContour* contour;
    double value;
};

// The value table is keyed by the contour's pointer, so each contour needs its entry before the
// first query asks for it. No rebuild is made here; tests that read the interpolator before
// querying call RebuildInterpolator themselves.
void Fill(TableFamily& family, std::initializer_list<Valued> contours)
{
    for (const Valued& v : contours) {
        family.AddContour(v.contour);
        family.values[v.contour] = v.value;
    }
}

double ValueAt(AContourFamily& family, double x, double y)
{
    return family.ValueAt(ContextAt(x, y));
}

TEST(AInterpolator, NoneAndOneSample)
{
    TableFamily empty;
    EXPECT_EQ(ValueAt(empty, 1, 2), 0);
    TableFamily one;
    Fill(one, {{MakeWell(0, 0), 7}});
    one.RebuildInterpolator();
    EXPECT_EQ(one.GetInterpolator()->GetRadius(), 1e10);
    EXPECT_DOUBLE_EQ(ValueAt(one, 3, 4), 7);
    // 1e5 squared is exactly 1e10, so this point lies on the radius itself, which is a bound on
    // the squared distance.
    EXPECT_EQ(ValueAt(one, 1e5, 0), 7);
    // Beyond the squared distance 1e10 the nearest sample still answers.
    EXPECT_EQ(ValueAt(one, 1e6, 0), 7);
}

TEST(AInterpolator, AnExactHitAnswersThatSample)
{
    TableFamily family;
    Fill(family, {{MakeWell(0, 0), 1}, {MakeWell(0.001, 0), 2}, {MakeWell(5, 5), 3}, {MakeWell(-5, 5), 4}});
    // A weight of one over the squared distance has no value at distance 0, so a hit must return
    // the sample's own value. The neighbour only 0.001 away must not be blended in, hence the
    // exact comparison.
    EXPECT_EQ(ValueAt(family, 0.001, 0), 2);
    EXPECT_EQ(ValueAt(family, 0, 0), 1);
}

// Nine samples around (100, 100): the first pass finds none, then the radius
// grows by 80 %, 60 %, 40 % and 20 % as one more sample joins each pass.
TEST(AInterpolator, TheRadiusWidensUntilFourSamplesTakePart)
{
    TableFamily family;
    Fill(family, {{MakeWell(0, 0), 1000},
                  {MakeWell(200, 0), 1000},
                  {MakeWell(0, 200), 1000},
                  {MakeWell(200, 200), 1000},
                  {MakeWell(117, 101), 1},
                  {MakeWell(80, 110), 2},
                  {MakeWell(120, 80), 3},
                  {MakeWell(71, 107), 4},
                  {MakeWell(131, 105), 100}});
    family.RebuildInterpolator();
    EXPECT_DOUBLE_EQ(family.GetInterpolator()->GetRadius(), 200);
    // Squared distances 290, 500, 800 and 890; the radii 200, 360, 576, 806.4, 967.68.
    double w[] = {1 / 290.0, 1 / 500.0, 1 / 800.0, 1 / 890.0};
    // The sample at (131, 105) has the squared distance 31 * 31 + 5 * 5 = 986, just outside the
    // last radius 967.68, so its value 100 must stay out. The corners, at 20,000, would pull the
    // result far off if they took part.
    double expected = (w[0] * 1 + w[1] * 2 + w[2] * 3 + w[3] * 4) / (w[0] + w[1] + w[2] + w[3]);
    EXPECT_NEAR(ValueAt(family, 100, 100), expected, 1e-12);
}

TEST(AInterpolator, TwoOrThreeSamplesOutsideTheRadiusGiveTheNearest)
{
    TableFamily family;
    Fill(family, {{MakeWell(0, 0), 1}, {MakeWell(100, 0), 2}, {MakeWell(0, 100), 3}});
    EXPECT_EQ(ValueAt(family, 50, 40), 1); // equally near: the first in order
    // Squared distances are 3200 to (100, 0), 5200 to the origin and 7200 to (0, 100). A blend
    // would give a fraction, so the whole number shows that a single sample answered.
    EXPECT_EQ(ValueAt(family, 60, 40), 2);
    EXPECT_EQ(ValueAt(family, 10, 60), 3);
    TableFamily two;
    Fill(two, {{MakeWell(0, 0), 1}, {MakeWell(100, 0), 2}});
    EXPECT_EQ(ValueAt(two, 70, 30), 2);
}

TEST(AInterpolator, TheTwoAnswersLeftOpen)
{
    // All three beyond the bound of 1e10: the nearest without it.
    TableFamily far;
    Fill(far, {{MakeWell(0, 0), 1}, {MakeWell(1e6, 0), 2}, {MakeWell(0, 1e6), 3}});
    // The squared distance to the origin is 1.8e11 and to each of the others 5.8e11, all above
    // 1e10.
    EXPECT_EQ(ValueAt(far, 3e5, 3e5), 1);
    EXPECT_EQ(ValueAt(far, 7e5, 2e5), 2);
    // A point that is not finite answers 0 at once.
    TableFamily family;
    Fill(family, {{MakeWell(0, 0), 1}, {MakeWell(1, 0), 2}, {MakeWell(0, 1), 3}, {MakeWell(1, 1), 4}});
    double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ValueAt(family, nan, 0), 0);
    EXPECT_EQ(ValueAt(family, 0, inf), 0);
    EXPECT_EQ(ValueAt(family, -inf, 0), 0);
}

TEST(AInterpolator, SegmentSamplesAndTags)
{
    // The segment is cut into one part more than the whole spacings it holds, and each part's
    // start is sampled: length 2.5 gives three parts, at 0, 0.833 and 1.667. The segment's end is
    // left out. A sample takes the tag of the nearer vertex, and the exact middle goes to the
    // second, as length 1 shows at 0.5.
    struct Case {
        double length;
        std::vector<double> xs;
        std::vector<int32_t> vertices;
    } cases[] = {
        {0.5, {0}, {0}},
        {1, {0, 0.5}, {0, 1}},
        {2.5, {0, 2.5 / 3, 5.0 / 3}, {0, 0, 1}},
        {0, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        AInterpolator in;
        in.SetSpacing(1);
        in.AddSegmentSamples(APoint(0, 0), APoint(c.length, 0), ATaggedPoint::MakeTag(7, 0),
                             ATaggedPoint::MakeTag(7, 1));
        ASSERT_EQ(in.SampleCount(), static_cast<int32_t>(c.xs.size()));
        for (int32_t i = 0; i < in.SampleCount(); ++i) {
            EXPECT_NEAR(in.SampleAt(i).x, c.xs[i], 1e-12);
            EXPECT_EQ(in.SampleAt(i).tag, ATaggedPoint::MakeTag(7, c.vertices[i]));
        }
    }
}

TEST(AInterpolator, EqualRecordsAreKeptOnceAndRemovedByValue)
{
    AInterpolator in;
    uint64_t t1 = ATaggedPoint::MakeTag(1, 0), t2 = ATaggedPoint::MakeTag(2, 0);
    in.AddSample(APoint(1, 1), t1);
    in.AddSample(APoint(1, 1), t1);
    in.AddSample(APoint(1, 1), t2);
    in.AddSample(APoint(0, 5), t1);
    ASSERT_EQ(in.SampleCount(), 3);
    // Samples are ordered by x, then y, then tag, so (0, 5) comes before (1, 1) although it was
    // added last.
    EXPECT_EQ(in.SampleAt(0).y, 5);
    // Position and tag must both match; a tag that is not there removes nothing.
    in.RemoveSample(APoint(1, 1), ATaggedPoint::MakeTag(3, 0));
    EXPECT_EQ(in.SampleCount(), 3);
    in.RemoveSample(APoint(1, 1), t1);
    ASSERT_EQ(in.SampleCount(), 2);
    EXPECT_EQ(in.SampleAt(1).tag, t2);
    // The replaced record moves to its sorted place: x = 9 puts it behind the remaining (1, 1).
    in.ReplaceSample(APoint(0, 5), t1, APoint(9, 9), t1);
    ASSERT_EQ(in.SampleCount(), 2);
    EXPECT_EQ(in.SampleAt(1).x, 9);
    // Serials from 65,536 on order after every lower one at the same position,
    // and below that the signed 32-bit tag decides.
    in.Clear();
    in.AddSample(APoint(0, 0), ATaggedPoint::MakeTag(65536, 0));
    in.AddSample(APoint(0, 0), ATaggedPoint::MakeTag(0x8000, 0));
    in.AddSample(APoint(0, 0), ATaggedPoint::MakeTag(1, 0));
    ASSERT_EQ(in.SampleCount(), 3);
    // The tag of serial 0x8000 is negative when read as signed 32 bits, so it sorts ahead of
    // serial 1.
    EXPECT_EQ(in.SampleAt(0).tag, ATaggedPoint::MakeTag(0x8000, 0));
    EXPECT_EQ(in.SampleAt(1).tag, ATaggedPoint::MakeTag(1, 0));
    EXPECT_EQ(in.SampleAt(2).tag, ATaggedPoint::MakeTag(65536, 0));
}

TEST(AInterpolator, SamplesOfAFamily)
{
    TableFamily family;
    // Coincident one-point contours keep both samples.
    AContour* square = MakeContour({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    Fill(family, {{MakeWell(1, 1), 1}, {MakeWell(1, 1), 2}, {square, 3}, {MakeContour({{10, 0}, {10, 2}}), 4}});
    // The query builds the samples; the interpolator is read only after it.
    family.ValueAt(ContextAt(0, 0));
    AInterpolator* in = family.GetInterpolator();
    EXPECT_EQ(in->GetSpacing(), 2);
    // Two wells, three samples on each side of the square, the line's two ends and middle.
    EXPECT_EQ(in->SampleCount(), 2 + 12 + 3);
    EXPECT_EQ(in->SampleAt(0).x, 0);
    EXPECT_EQ(in->SampleAt(0).tag, ATaggedPoint::MakeTag(square->GetSerial(), 0));
    EXPECT_FALSE(family.IsDirty());
    family.MarkDirty();
    EXPECT_TRUE(family.IsDirty());
}

TEST(AInterpolator, FourCoincidentSamplesAnswer)
{
    TableFamily family;
    Fill(family, {{MakeWell(1, 1), 1}, {MakeWell(1, 1), 2}, {MakeWell(1, 1), 3}, {MakeWell(1, 1), 4}});
    family.RebuildInterpolator();
    EXPECT_EQ(family.GetInterpolator()->GetRadius(), 1e10);
    // All four squared distances are 32, so the weights are equal and exact in binary, and the
    // mean 10 / 4 can be compared without a tolerance.
    EXPECT_EQ(ValueAt(family, 5, 5), 2.5);
    // Four samples are hit at once; the first in order, from the contour added first, answers.
    EXPECT_EQ(ValueAt(family, 1, 1), 1);
}

TEST(AInterpolator, AZeroLengthSegmentIsSampled)
{
    TableFamily family;
    Fill(family, {{MakeContour({{0, 0}, {0, 0}, {4, 0}}), 5}});
    EXPECT_EQ(ValueAt(family, 1, 1), 5);
    AInterpolator* in = family.GetInterpolator();
    // The zero-length segment must not bring the spacing down to 0. It gives one sample at its
    // start, the segment of length 4 gives x = 0 and x = 2, and the end is the fourth. The two
    // samples at the origin are both kept because their tags name different vertices.
    EXPECT_EQ(in->GetSpacing(), 4);
    ASSERT_EQ(in->SampleCount(), 4);
    EXPECT_EQ(in->SampleAt(2).x, 2);
}

// 16-bit serials would repeat after 65,536 additions.
TEST(AInterpolator, SerialsStayUniqueForTheFamilysLife)
{
    TableFamily family;
    AContour* a = MakeWell(0, 0);
    Fill(family, {{a, 1}});
    for (int i = 0; i < 70000; ++i) {
        AContour* c = MakeWell(50, 50);
        family.AddContour(c);
        family.RemoveContour(c);
        A_DELETE(c);
        // By now 65,535 contours have followed the first, so the next one is 65,536 serials after
        // it and shares its low 16 bits.
        if (i == 65534) {
            AContour* b = MakeWell(10, 0);
            Fill(family, {{b, 2}});
            EXPECT_EQ(b->GetSerial() & 0xFFFF, a->GetSerial() & 0xFFFF);
            EXPECT_NE(b->GetSerial(), a->GetSerial());
        }
    }
    // Both queries hit a sample exactly, so a tag leading to the wrong contour would show the
    // other's value.
    EXPECT_EQ(ValueAt(family, 0, 0), 1);
    EXPECT_EQ(ValueAt(family, 10, 0), 2);
}

// The grid search must give the band walk's sums bit for bit.
TEST(AInterpolator, TheFastQueryEqualsTheBandWalk)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        TableFamily family;
        double size = seed % 2 ? 10000 : 3; // metres, and a model of a few units
        // Single points, short lines and closed triangles take turns, so each way of sampling a
        // contour is present.
        for (int i = 0; i < 300; ++i) {
            double x = uniform(0, size), y = uniform(0, size), s = uniform(0.001, 0.02) * size;
            AContour* c = i % 3 == 0   ? MakeWell(x, y)
                          : i % 3 == 1 ? MakeContour({{x, y}, {x + s, y + s / 2}})
                                       : MakeContour({{x, y}, {x + s, y}, {x + s, y + s}, {x, y}});
            family.AddContour(c);
            family.values[c] = uniform(-10, 10);
        }
        family.ValueAt(ContextAt(0, 0));
        AInterpolator* in = family.GetInterpolator();
        ASSERT_GT(in->SampleCount(), 1000);
        for (int q = 0; q < 400; ++q) {
            // Queries reach 10 % beyond the samples on every side, where the search starts outside
            // the data.
            APoint p(uniform(-0.1, 1.1) * size, uniform(-0.1, 1.1) * size);
            // Every fourth query is put on a sample to cover exact hits among the blended answers.
            if (q % 4 == 0) {
                const ATaggedPoint& s = in->SampleAt(q % in->SampleCount());
                p = APoint(s.x, s.y);
            }
            AEvalContext context = ContextAt(p.x, p.y);
            double fast = family.ValueAt(context);
            // Floating-point sums depend on the order of their terms, so equality without a
            // tolerance also requires both searches to add the samples in the same order.
            EXPECT_EQ(fast, literal::ValueAt(*in, family, context)) << p.x << "," << p.y;
        }
    }
}

TEST(AInterpolator, AQueryAsksEachContourOnce)
{
    TableFamily family;
    Fill(family, {{MakeContour({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 3}, {MakeWell(0.5, 0.5), 1}});
    family.asked = 0;
    // The wide tolerance only bounds the answer; what counts is the number of value requests it
    // caused.
    EXPECT_NEAR(ValueAt(family, 0.25, 0.5), 0, 4);
    // The square has many samples but one value, so a query must reuse a contour's value and not
    // ask again for each sample.
    EXPECT_LE(family.asked, 2);
}

} // namespace
