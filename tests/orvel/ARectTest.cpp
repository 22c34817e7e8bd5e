// Rectangles: construction, overlap and containment tests, growing and shrinking.
#include <gtest/gtest.h>

#include "ARect.h"
#include "MemoryStream.h"

namespace {

// Takes a width and a height, whereas the four-number ARect constructor takes the opposite corner:
// ARect(5, 6, 2, 10) is expected here as 5, 6, -3, 4. The comparison is exact, which suits the
// small whole numbers used.
void ExpectRect(const ARect& r, double x, double y, double w, double h)
{
    EXPECT_EQ(r.GetX(), x);
    EXPECT_EQ(r.GetY(), y);
    EXPECT_EQ(r.GetWidth(), w);
    EXPECT_EQ(r.GetHeight(), h);
}

} // namespace

TEST(ARectTest, Constructors)
{
    ExpectRect(ARect(), 0, 0, 0, 0);
    EXPECT_TRUE(ARect().IsEmpty());
    // Four numbers keep their order, so the size may be negative.
    ARect r(5, 6, 2, 10);
    ExpectRect(r, 5, 6, -3, 4);
    EXPECT_EQ(r.GetMaxX(), 2);
    EXPECT_EQ(r.GetMaxY(), 10);
    // Two corners in any order give the smaller corner and a positive size.
    ExpectRect(ARect(APoint(7, 9), APoint(3, 4)), 3, 4, 4, 5);
    // The smaller value is picked per axis, so the resulting corner (3, 4) is neither of the two
    // points passed in.
    ExpectRect(ARect(APoint(3, 9), APoint(7, 4)), 3, 4, 4, 5);
    ExpectRect(ARect(APoint(3, 4), APoint(3, 4)), 3, 4, 0, 0);
}

TEST(ARectTest, EqualityAndOffset)
{
    ARect r(1, 2, 4, 6);
    EXPECT_EQ(r, ARect(APoint(1, 2), APoint(4, 6)));
    EXPECT_NE(r, ARect(1, 2, 4, 7));
    // Only the origin moves; the size stays 3 by 4.
    r.Offset(APoint(-1, 3));
    ExpectRect(r, 0, 5, 3, 4);
    EXPECT_FALSE(r.IsEmpty());
}

TEST(ARectTest, IntersectsOnClosedIntervals)
{
    // Edges belong to the rectangle, so meeting at x = 10 is enough. A true result therefore does
    // not promise an overlap with any size.
    ARect base(0, 0, 10, 10);
    struct Case {
        ARect r;
        bool meets;
        const char* what;
    } cases[] = {
        {ARect(5, 5, 15, 15), true, "overlap"},         {ARect(10, 0, 20, 10), true, "shared edge"},
        {ARect(10, 10, 20, 20), true, "shared corner"}, {ARect(2, 2, 3, 3), true, "inside"},
        {ARect(-5, -5, 15, 15), true, "around"},        {ARect(10.5, 0, 20, 10), false, "apart in x"},
        {ARect(0, -3, 10, -0.5), false, "apart in y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base.Intersects(c.r), c.meets) << c.what;
        EXPECT_EQ(c.r.Intersects(base), c.meets) << c.what << " (swapped)";
    }
}

TEST(ARectTest, ContainsRectAndPoint)
{
    ARect base(0, 0, 10, 10);
    EXPECT_TRUE(base.Contains(base));
    EXPECT_TRUE(base.Contains(ARect(0, 2, 10, 3)));
    EXPECT_FALSE(base.Contains(ARect(0, 2, 10.5, 3)));
    EXPECT_FALSE(base.Contains(ARect(-1, 2, 5, 3)));
    EXPECT_FALSE(base.Contains(ARect(1, 2, 5, 11)));
    EXPECT_FALSE(ARect(2, 2, 3, 3).Contains(base));

    // No tolerance applies: points on the border are inside, and -1e-9 is already outside.
    struct Case {
        APoint p;
        bool inside;
    } cases[] = {
        {APoint(5, 5), true},  {APoint(0, 0), true},      {APoint(10, 10), true},   {APoint(0, 10), true},
        {APoint(10, 4), true}, {APoint(-1e-9, 5), false}, {APoint(5, 10.1), false}, {APoint(11, 11), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.ContainsPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(ARectTest, IncludePoint)
{
    ARect r;
    // The first point replaces the empty rectangle instead of being joined to its origin;
    // otherwise the result would be 0, 0, 3, 4.
    r.Include(APoint(3, 4));
    ExpectRect(r, 3, 4, 0, 0);
    // Each axis grows separately: x now runs from 1 to 3 and y from 4 to 8.
    r.Include(APoint(1, 8));
    ExpectRect(r, 1, 4, 2, 4);
    r.Include(APoint(6, 2));
    ExpectRect(r, 1, 2, 5, 6);
    r.Include(APoint(2, 3)); // already inside
    ExpectRect(r, 1, 2, 5, 6);

    // A rectangle that has taken in only (0, 0) is still the absent rectangle.
    ARect fromOrigin;
    fromOrigin.Include(APoint(0, 0));
    fromOrigin.Include(APoint(5, 5));
    ExpectRect(fromOrigin, 5, 5, 0, 0);
}

TEST(ARectTest, IncludeRect)
{
    ARect r(0, 0, 2, 2);
    // The union runs from 0 to 6 in x and from -3 to 2 in y, hence the height of 5.
    r.Include(ARect(5, -3, 6, 1));
    ExpectRect(r, 0, -3, 6, 5);
    ARect empty;
    // As with points, an empty rectangle takes over the other one and does not stretch from (0,
    // 0).
    empty.Include(ARect(1, 1, 4, 5));
    ExpectRect(empty, 1, 1, 3, 4);
}

TEST(ARectTest, IntersectShrinksToOverlap)
{
    ARect r(0, 0, 10, 10);
    // The larger of the lower bounds and the smaller of the upper bounds remain: x from 4 to 10
    // and y from 0 to 6.
    r.Intersect(ARect(4, -2, 12, 6));
    ExpectRect(r, 4, 0, 6, 6);

    // Touching rectangles keep the origin and lose the size.
    ARect edge(0, 0, 10, 10);
    edge.Intersect(ARect(10, 0, 20, 10));
    ExpectRect(edge, 0, 0, 0, 0);
    ARect apart(1, 2, 3, 4);
    apart.Intersect(ARect(7, 8, 9, 9));
    ExpectRect(apart, 1, 2, 0, 0);
    ARect thin(1, 2, 3, 4);
    // The overlap is 2 wide and 0 high, but both sizes become 0, so no rectangle with just one
    // zero size is left.
    thin.Intersect(ARect(0, 0, 5, 2)); // overlap only along y = 2
    ExpectRect(thin, 1, 2, 0, 0);
}

TEST(ARectTest, StreamsAsOriginThenSize)
{
    ARect r(5, 6, 2, 10); // negative width survives
    MemoryStream expected;
    // The second point is the size, here (-3, 4), and not the far corner (2, 10). Reading must not
    // reorder the corners, or the negative width would be lost.
    WritePoint(expected, r.origin);
    WritePoint(expected, r.size);
    MemoryStream stream;
    WriteRect(stream, r);
    EXPECT_EQ(stream.Bytes(), expected.Bytes());
    ARect back;
    ReadRect(stream, back);
    EXPECT_EQ(back, r);
    EXPECT_EQ(stream.BytesLeft(), 0);
}
