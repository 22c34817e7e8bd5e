// The segment index returns every segment that a rectangle's relation can see, also across a
// cell boundary that falls between them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AContour.h"
#include "AContourSegmentIndex.h"

namespace {

struct Owned {
    std::vector<std::unique_ptr<AContour>> all;
    std::vector<AContour*> list;
    void Add(std::initializer_list<APoint> points)
    {
        APointList l;
        for (const APoint& p : points)
            l.Append(p);
        all.push_back(std::make_unique<AContour>(l));
        list.push_back(all.back().get());
    }
};

APointList Rectangle(double x0, double y0, double x1, double y1)
{
    APointList r;
    for (const APoint& p : {APoint(x0, y0), APoint(x1, y0), APoint(x1, y1), APoint(x0, y1), APoint(x0, y0)})
        r.Append(p);
    return r;
}

// Wells on a lattice that fix the index's extent and cell, and two lines.
Owned Make(const APoint& a, const APoint& b, const APoint& c, const APoint& d)
{
    Owned owned;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j)
            owned.Add({APoint(2.5 * i, 2.5 * j)});
    owned.Add({a, b});
    owned.Add({c, d});
    return owned;
}

bool Finds(const AContourSegmentIndex& index, const APointList& rect, int32_t id)
{
    bool found = false;
    index.QuerySegments(rect.GetBounds(), [&](int32_t contour, int32_t vertex) {
        found = found || (contour == id && vertex == 1);
    });
    return found;
}

TEST(AContourSegmentIndex, ARectangleFindsTheSegmentsWithinTheirToleranceOfIt)
{
    // The cell is known before the lines are placed: the same extent and number of points.
    const double cell = AContourSegmentIndex(Make({1, 1}, {2, 2}, {3, 3}, {4, 4}).list, true).CellSize();
    const double boundary = cell * std::floor(50 / cell);
    ASSERT_GT(boundary, 30);
    // A long line ending short of the boundary by less than its tolerance, a millionth of its
    // length, and a rectangle starting just past the boundary.
    const double tolerance = 1e-6 * (boundary - 0.5);
    const APoint a(0.5, 50.3), b(boundary - 0.6 * tolerance, 50.3);
    const APointList touched = Rectangle(boundary + 0.3 * tolerance, 50, boundary + 1.3, 51);
    Owned owned = Make(a, b, {70, 1}, {70, 2});
    const AContourSegmentIndex index(owned.list, true);
    ASSERT_EQ(index.CellSize(), cell);
    const int32_t line = int32_t(owned.list.size()) - 2;
    ASSERT_EQ(touched.RelationToSegment(ALine(a, b)), APointList::kSegmentMeets);
    EXPECT_TRUE(Finds(index, touched, line));
}

} // namespace
