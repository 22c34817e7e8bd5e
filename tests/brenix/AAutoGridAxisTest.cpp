// The automatic grid's line positions along one axis.
#include "AAutoGridAxis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Positions(const AAutoGridAxis& axis)
{
    YBlock<double> out;
    axis.ComputePositions(out);
    std::vector<double> v;
    for (int32_t i = 0; i < out.Count(); ++i) {
        v.push_back(out.At(i));
    }
    EXPECT_EQ(axis.CountPositions(), int64_t(v.size()));
    return v;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
}

TEST(AAutoGridAxisTest, StepsFollowTheDensityOfEachStretch)
{
    struct Case {
        double high, density;
        std::vector<double> positions;
    };
    const Case cases[] = {
        {100, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {100, 30, {0, 100.0 / 3, 200.0 / 3, 100}}, // 3 steps
        {50, 30, {0, 25, 50}},                     // 1 step becomes 2
        {50, 60, {0, 50}},                         // shorter than the density: one step
    };
    for (const Case& c : cases) {
        ExpectNear(Positions(AAutoGridAxis(0, c.high, c.density)), c.positions);
    }
}

TEST(AAutoGridAxisTest, ADensityIntervalAddsItsBoundsAndFinerSteps)
{
    AAutoGridAxis axis(0, 100, 10);
    axis.ApplyDensityInterval(20, 40, 5);
    axis.AddBound(20);
    axis.AddBound(40);
    ExpectNear(Positions(axis), {0, 10, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100});
    // A coarser interval changes nothing; one outside the profile neither.
    axis.ApplyDensityInterval(0, 100, 50);
    axis.ApplyDensityInterval(200, 300, 1);
    ExpectNear(Positions(axis), {0, 10, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100});
    axis.AddBound(-5);
    EXPECT_EQ(axis.GetBounds().At(0), 0) << "a bound before the first is not added";
}

TEST(AAutoGridAxisTest, ABreakpointAHairBeyondAPositionEndsTheWalk)
{
    AAutoGridAxis axis(0, 100, 10);
    axis.ApplyDensityInterval(50, 50 + 1e-12, 10);
    ASSERT_EQ(axis.GetBreakpoints().Count(), 4);
    // The tiny step adds nothing; the walk goes on from the breakpoint to the bound.
    ExpectNear(Positions(axis), {0, 10, 20, 30, 40, 50, 62.5, 75, 87.5, 100});
}

TEST(AAutoGridAxisTest, CountsBeyond32BitsWithoutMakingThePositions)
{
    AAutoGridAxis axis(0, 1e7, 0.001);
    EXPECT_GT(axis.CountPositions(), int64_t(9999999000));
}

} // namespace

TEST(AAutoGridAxisTest, TheEndStopsThePositionsAtItsBound)
{
    AAutoGridAxis axis(0, 100, 10);
    axis.ApplyDensityInterval(90, 1e9, 0.001);
    axis.AddBound(90);
    axis.AddBound(1e9);
    axis.SetEnd(100);
    std::vector<double> want{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (int i = 1; i <= 10000; ++i) {
        want.push_back(90 + i * 0.001);
    }
    const std::vector<double> got = Positions(axis);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got.back(), 100) << "the end bound is the last position";
    EXPECT_NEAR(got[got.size() - 2], 100 - 0.001, 1e-9);
}

TEST(AAutoGridAxisTest, ABoundRepeatedAtZeroAddsNoSecondPosition)
{
    // An outline's own box at 0: its corner repeats the first bound, where the
    // tolerance |c| x 1e-6 is 0.
    AAutoGridAxis axis(0, 30, 10);
    axis.AddBound(0);
    axis.AddBound(30);
    ExpectNear(Positions(axis), {0, 10, 20, 30});
}
