// Point lists: editing, closedness, point location, segment and list relations,
// polygon relations, distances, area, simplicity and the rectangle clipping length.
#include <gtest/gtest.h>

#include "APointList.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// Adds nothing of its own, so the caller decides whether the last point returns to the first. An
// empty brace list gives an empty list.
APointList List(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// The same, with the first point repeated at the end.
APointList Closed(std::initializer_list<APoint> points)
{
    APointList list = List(points);
    // Needs at least one point, since begin() of an empty initializer_list must not be
    // dereferenced. The repeated point is an exact copy, so a triangle becomes four points with
    // identical ends.
    list.Append(*points.begin());
    return list;
}

// Starts at the smaller corner and runs along the x axis first, which gives a positive SignedArea.
// The closing edge is therefore the one at the smaller x, and (x, y) sits at both index 0 and
// index 4; several cases below rely on this.
APointList Square(double x, double y, double side)
{
    return Closed({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

void ExpectPoints(const APointList& list, std::initializer_list<APoint> points)
{
    // ASSERT_EQ returns from this helper only. A wrong count stops the loop below from reading
    // points that are not there, but the calling test goes on.
    ASSERT_EQ(list.Count(), static_cast<int32_t>(points.size()));
    int32_t i = 0;
    // The comparison has already advanced i when the message is built, hence i - 1 for the index
    // that failed.
    for (const APoint& p : points)
        EXPECT_EQ(list.GetPoint(i++), p) << "point " << i - 1;
}

} // namespace

TEST(APointListTest, Editing)
{
    // The argument creates no points: the count is still 0 and the first Append supplies point 0.
    APointList list(8);
    EXPECT_EQ(list.Count(), 0);
    list.Append(APoint(1, 1));
    list.Append(APoint(3, 3));
    // Negative positions count back from one past the end. With two points in the list -2 lands at
    // index 1; with three, -1 in the next call lands at index 3.
    list.Insert(APoint(2, 2), -2); // before the last point
    list.Insert(APoint(9, 9), -1); // appends
    list.Insert(APoint(0, 0), 0);
    ExpectPoints(list, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 9}});
    list.RemoveLast();
    list.SetPoint(1, APoint(5, 6));
    ExpectPoints(list, {{0, 0}, {5, 6}, {2, 2}, {3, 3}});

    APointList copy(list);
    copy.SetPoint(0, APoint(-1, -1));
    EXPECT_EQ(list.GetPoint(0), APoint(0, 0)); // copies do not share points
    APointList assigned;
    assigned = copy;
    ExpectPoints(assigned, {{-1, -1}, {5, 6}, {2, 2}, {3, 3}});
    // The reference makes source and target one object. An assignment that released its points
    // before copying them would lose them here.
    APointList& same = assigned;
    assigned = same;
    ExpectPoints(assigned, {{-1, -1}, {5, 6}, {2, 2}, {3, 3}});

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Append(APoint(7, 7));
    ExpectPoints(list, {{7, 7}});
}

TEST(APointListTest, IsClosed)
{
    // Two conditions show in these rows: four or more points, and a last point less than 1e-6 from
    // the first on both axes. Three points that return exactly to the start are therefore not
    // closed, and an offset of exactly 1e-6 in x is already too much.
    struct Case {
        APointList list;
        bool closed;
        const char* what;
    } cases[] = {
        {List({{0, 0}, {4, 0}, {0, 3}}), false, "triangle of 3 points"},
        {Closed({{0, 0}, {4, 0}, {0, 3}}), true, "triangle with the first point repeated"},
        {List({{0, 0}, {4, 0}, {0, 0}}), false, "3 points back to the start"},
        {List({{0, 0}, {4, 0}, {0, 3}, {0.5e-6, -0.5e-6}}), true, "last point within the tolerance"},
        {List({{0, 0}, {4, 0}, {0, 3}, {1e-6, 0}}), false, "last point at the tolerance"},
        {List({{0, 0}, {4, 0}, {0, 3}, {0, 1}}), false, "open"},
        {List({}), false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.IsClosed(), c.closed) << c.what;
}

TEST(APointListTest, LocatePoint)
{
    APointList square = Square(0, 0, 10);
    // Points on y = 0 are level with the vertices (-2, 0) and (2, 0), where a ray test can easily
    // count a vertex twice or miss it. (-1, 0) must still come out inside and (-3, 0) outside.
    APointList diamond = Closed({{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
    // The same corners as the square without the repeated first point. With no interior, (5, 5)
    // gives 3, while vertices and edges are still found.
    APointList open = List({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The notch comes down to (3, 2). At y = 4 its sides are at x = 1.5 and x = 4.5, so (1, 4) is
    // in the left lobe and (3, 4) is in the gap between the lobes.
    APointList concave = Closed({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}});
    APointList single = List({{1, 1}});
    APointList empty;
    // The location is 0 for inside, 1 for on a vertex, 2 for on an edge and 3 for outside. The
    // vertex answer goes before the edge answer: (10, 10) also lies on two edges and still gives
    // 1.
    struct Case {
        const APointList& list;
        APoint p;
        int location;
        const char* what;
    } cases[] = {
        {square, {5, 5}, 0, "inside"},
        {square, {0, 0}, 1, "first vertex"},
        {square, {10, 10}, 1, "vertex"},
        {square, {10, 10 + 0.5e-6}, 1, "near a vertex"},
        {square, {5, 0}, 2, "middle of a horizontal edge"},
        {square, {10, 5}, 2, "middle of a vertical edge"},
        {square, {0, 5}, 2, "middle of the closing edge"},
        {square, {15, 5}, 3, "outside"},
        {square, {-1, 10}, 3, "outside, level with the top edge"},
        {diamond, {-1, 0}, 0, "ray through a vertex, inside"},
        {diamond, {-3, 0}, 3, "ray through two vertices, outside"},
        {diamond, {1, 1}, 2, "on a slanted edge"},
        {concave, {3, 4}, 3, "in the notch"},
        {concave, {3, 1}, 0, "below the notch"},
        {concave, {1, 4}, 0, "in a lobe, ray crossing the notch"},
        {open, {5, 5}, 3, "inside an open polyline's hull"},
        {open, {10, 0}, 1, "vertex of an open polyline"},
        {open, {5, 10}, 2, "edge of an open polyline"},
        {single, {1, 1}, 1, "the only point"},
        {single, {1, 2}, 3, "away from the only point"},
        {empty, {0, 0}, 3, "empty list"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.LocatePoint(c.p), c.location) << c.what;
}

TEST(APointListTest, AppendIfNoCrossing)
{
    APointList list;
    EXPECT_TRUE(list.AppendIfNoCrossing(APoint(0, 0)));
    EXPECT_FALSE(list.AppendIfNoCrossing(APoint(0, 0))); // equal to the last point
    EXPECT_TRUE(list.AppendIfNoCrossing(APoint(10, 0)));
    EXPECT_TRUE(list.AppendIfNoCrossing(APoint(10, 10)));

    // The refusals run on a copy, and its count must stay 3, so a refused point leaves nothing
    // behind.
    APointList crossing = list;
    // From (10, 10) the new segment reaches y = 0 at x = 10 - 5 * 10 / 15, about 6.67, which is
    // within the first segment.
    EXPECT_FALSE(crossing.AppendIfNoCrossing(APoint(5, -5))); // crosses the first segment
    EXPECT_FALSE(crossing.AppendIfNoCrossing(APoint(10, 5))); // doubles back along the last one
    EXPECT_FALSE(crossing.AppendIfNoCrossing(APoint(5, 0)));  // touches the first one
    EXPECT_EQ(crossing.Count(), 3);

    EXPECT_TRUE(list.AppendIfNoCrossing(APoint(0, 10)));
    EXPECT_TRUE(list.AppendIfNoCrossing(APoint(0, 0))); // closes on the first point
    ExpectPoints(list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(list.IsClosed());
    // A closed list takes no further point, wherever it lies. The segment from (0, 0) to (-3, 0)
    // stays outside the square and meets it only at the starting corner, yet it is refused too.
    for (APoint p : {APoint(-5, -5), APoint(5, 5), APoint(-3, 0), APoint(0, -4)})
        EXPECT_FALSE(list.AppendIfNoCrossing(p)) << p.x << ", " << p.y;
    EXPECT_EQ(list.Count(), 5);
}

TEST(APointListTest, RelationToSegment)
{
    APointList path = List({{0, 0}, {10, 0}, {10, 10}});
    APointList closed = Square(0, 0, 10);
    APointList single = List({{2, 2}});
    APointList empty;
    // The relation is 1 for no contact, 3 for a segment that extends the list from its last point,
    // 4 for an extension that also closes it on the first point, and 0 for other contact.
    // Direction matters: s has to be the last point for 3 or 4, so (10, 10) to (0, 0) gives 4 but
    // (5, 5) to (0, 0) gives 0.
    struct Case {
        const APointList& list;
        APoint s, e;
        int relation;
        const char* what;
    } cases[] = {
        {empty, {0, 0}, {1, 1}, 1, "empty list"},
        {single, {2, 2}, {5, 5}, 3, "starts at the only point"},
        {single, {0, 0}, {4, 4}, 0, "passes through the only point"},
        {single, {0, 0}, {4, 0}, 1, "misses the only point"},
        {path, {10, 10}, {0, 10}, 3, "clean extension"},
        {path, {10, 10}, {20, 20}, 3, "extension outward"},
        {path, {10, 10}, {0, 0}, 4, "extension that closes on the first point"},
        {path, {10, 10}, {5, -5}, 0, "extension crossing the first segment"},
        {path, {10, 10}, {10, 5}, 0, "doubling back along the last segment"},
        {path, {10, 10}, {5, 0}, 0, "extension touching the first segment"},
        {path, {20, 0}, {20, 10}, 1, "apart"},
        {path, {5, 5}, {5, -5}, 0, "crossing in the middle"},
        {path, {5, 5}, {0, 0}, 0, "ends on the first point without extending"},
        {path, {10, 0}, {20, 0}, 0, "starts at an inner vertex"},
        {closed, {0, 0}, {-5, -5}, 0, "from the end of a closed list"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.RelationToSegment(ALine(c.s, c.e)), c.relation) << c.what;
}

TEST(APointListTest, RelationToPointList)
{
    APointList square = Square(0, 0, 10);
    APointList inner = Square(2, 2, 3);
    APointList innerPath = List({{2, 2}, {5, 5}, {2, 8}});
    APointList crossing = List({{5, 5}, {15, 5}});
    APointList touching = List({{10, 10}, {15, 15}});
    APointList beside = Square(11, 0, 3);
    APointList far = Square(50, 50, 1);
    APointList empty;
    // The relation is 0 for apart, 1 for touching or crossing, 2 when the other list is inside
    // this one and 3 when this one is inside the other. Swapping the lists therefore exchanges 2
    // and 3 and keeps 1.
    struct Case {
        // Some rows bind these references to temporaries. Brace initialization of an aggregate
        // extends their life to that of the table; giving Case a constructor would end that and
        // leave the references dangling.
        const APointList& self;
        const APointList& other;
        int relation;
        const char* what;
    } cases[] = {
        {empty, square, 0, "this list empty"},
        {List({{5, 5}}), square, 3, "one point inside the other"},
        {List({{10, 5}}), square, 1, "one point on the other's edge"},
        {List({{10, 10}}), square, 1, "one point on the other's vertex"},
        {List({{20, 5}}), square, 0, "one point outside the other"},
        {square, far, 0, "bounds apart"},
        {square, beside, 0, "bounds overlap, lists apart"},
        {square, crossing, 1, "crossing"},
        {crossing, square, 1, "crossing, swapped"},
        {square, touching, 1, "touching at a vertex"},
        {inner, square, 3, "this inside the other"},
        {square, inner, 2, "the other inside this"},
        {square, innerPath, 2, "an open list inside this"},
        {innerPath, square, 3, "this open list inside the other"},
        {innerPath, inner, 1, "open list starting on the other's vertex"},
        {List({{2, 2}, {8, 8}}), List({{3, 3}, {9, 1}}), 1, "two open segments crossing"},
        {square, empty, 0, "the other empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.self.RelationToPointList(c.other), c.relation) << c.what;
}

TEST(APointListTest, NestingRelation)
{
    APointList square = Square(0, 0, 10);
    APointList inner = Square(2, 2, 3);
    APointList empty;
    // Only the first points decide: a list that starts inside counts as inside.
    APointList startsInside = List({{5, 5}, {50, 50}});
    // Here 2 means that the other list's first point is inside this one, 3 the reverse, and 0
    // neither. In the last row both squares start at (0, 0), which is a vertex of each and not
    // inside either, so the smaller square does not count as nested.
    struct Case {
        const APointList& self;
        const APointList& other;
        int relation;
    } cases[] = {
        {square, inner, 2},
        {inner, square, 3},
        {square, startsInside, 2},
        {startsInside, square, 3},
        {square, Square(20, 0, 3), 0},
        {square, empty, 0},
        {empty, square, 0},
        {square, Square(0, 0, 5), 0},
    };
    // The rows carry no text, so the pointer difference prints the row index.
    for (const Case& c : cases)
        EXPECT_EQ(c.self.NestingRelation(c.other), c.relation) << &c - cases;
}

TEST(APointListTest, SegmentRelationToPolygon)
{
    APointList square = Square(0, 0, 10);
    APointList concave = Closed({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}});
    // The relation is 1 for outside, 2 for inside, 3 for touching one vertex from outside, 4 for
    // matching a whole edge in either direction, and 0 for other contact. So (0, 0) to (10, 0)
    // gives 4, but (2, 0) to (8, 0) on the same edge gives 0, as does a segment that reaches a
    // vertex from inside.
    struct Case {
        const APointList& polygon;
        APoint s, e;
        int relation;
        const char* what;
    } cases[] = {
        {square, {5, 5}, {15, 5}, 0, "crossing an edge"},
        {square, {15, 5}, {25, 5}, 1, "outside"},
        {square, {2, 2}, {8, 3}, 2, "inside"},
        {square, {10, 10}, {15, 20}, 3, "touching a vertex from outside"},
        {square, {15, 20}, {10, 10}, 3, "ending on a vertex from outside"},
        {square, {-5, 0}, {0, 0}, 3, "collinear with an edge, meeting at its vertex"},
        {square, {0, 0}, {10, 0}, 4, "on an edge"},
        {square, {0, 10}, {0, 0}, 4, "on the closing edge, reversed"},
        {square, {2, 0}, {8, 0}, 0, "on part of an edge"},
        {square, {-5, 0}, {15, 0}, 0, "along an edge and beyond"},
        {square, {5, 0}, {5, -5}, 0, "touching an edge in its middle"},
        {square, {-5, 5}, {15, 5}, 0, "through the polygon"},
        {square, {5, 5}, {10, 10}, 0, "from inside to a vertex"},
        {square, {0, 0}, {10, 10}, 0, "diagonal from vertex to vertex"},
        {square, {-5, 15}, {15, -5}, 0, "through a vertex"},
        {concave, {1, 7}, {3, 2}, 3, "into the notch, ending on its vertex"},
        {concave, {3, 4}, {3, 5}, 1, "inside the notch"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.polygon.SegmentRelationToPolygon(ALine(c.s, c.e)), c.relation) << c.what;
}

TEST(APointListTest, RelationToPolygon)
{
    APointList square = Square(0, 0, 10);
    // Codes 0 and 1 have the opposite sense to RelationToPointList: 0 is a crossing or other
    // contact and 1 is apart. Then 2 means the other is inside, 3 that it contains this one, 4 a
    // touch at a vertex and 5 a shared whole edge. Touching a corner from inside, or while
    // surrounding the square, gives 0 and not 2 or 3.
    struct Case {
        APointList other;
        int relation;
        const char* what;
    } cases[] = {
        {Square(10, 0, 10), 5, "shares an edge from outside"},
        {Square(10, 2, 5), 0, "shares part of an edge"},
        {Square(10, 10, 5), 4, "touches at a corner"},
        {List({{20, 20}, {10, 10}}), 4, "open polyline ending on a corner"},
        {Square(2, 2, 3), 2, "inside"},
        {Square(-5, -5, 30), 3, "contains it"},
        {Square(5, 5, 10), 0, "crossing"},
        {Square(20, 20, 5), 1, "apart"},
        {Closed({{12, -5}, {20, 5}, {12, 15}, {11, 5}}), 1, "apart with overlapping bounds"},
        {Closed({{0, 0}, {5, 3}, {3, 5}}), 0, "inside, touching a corner"},
        {Closed({{0, 0}, {-5, 15}, {15, 15}, {15, -5}}), 0, "around, touching a corner"},
        {Closed({{10, 5}, {15, 0}, {15, 10}}), 0, "touching an edge in its middle"},
        {APointList(), 1, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.RelationToPolygon(c.other), c.relation) << c.what;
    // Neither empty list has a first point to locate.
    EXPECT_EQ(APointList().RelationToPolygon(Square(-5, -5, 10)), 1);
    EXPECT_EQ(APointList().RelationToPolygon(APointList()), 1);
}

// Results the relations give on purpose, which a plain geometric reading would
// answer otherwise: parallel lines at the same distance from the reference
// point count as one line, and contacts beyond a single vertex or edge count
// as a crossing.
TEST(APointListTest, IntendedContactResults)
{
    APointList square = Square(0, 0, 10);
    // Touching at two corners: the third touching segment counts as a crossing.
    EXPECT_EQ(square.RelationToPolygon(Closed({{10, 0}, {20, 5}, {10, 10}, {12, 5}})), 0);
    // Two touching segments have to be accepted, because a closed list with one vertex on a corner
    // has two segments ending there. Here they come from two different corners, and the result is
    // the same.
    EXPECT_EQ(square.RelationToPolygon(List({{10, 0}, {20, 5}, {10, 10}})), 4); // two touching segments
    // Two corners touched by the two end segments of an open list are two touches.
    EXPECT_EQ(square.RelationToPolygon(List({{0, 10}, {-3, 12}, {-5, 5}, {-3, -2}, {0, 0}})), 4);
    // A second segment on an edge counts as a crossing, even from outside.
    EXPECT_EQ(square.RelationToPolygon(Closed({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, -5}, {0, -5}})), 0);
    // A segment from vertex to vertex outside the polygon touches three edges.
    APointList notch = Closed({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}});
    EXPECT_EQ(notch.SegmentRelationToPolygon(ALine(APoint(0, 6), APoint(6, 6))), 0);
    // Lines mirrored about point 0 count as one line: this polygon is simple.
    EXPECT_FALSE(Closed({{0, 0}, {-3, -1}, {3, -1}, {3, 1}, {-3, 1}}).IsSimple());
    // Raising the upper side from y = 1 to y = 2 puts the two long sides at distances 1 and 2 from
    // point 0, so they no longer count as one line.
    EXPECT_TRUE(Closed({{0, 0}, {-3, -1}, {3, -1}, {3, 2}, {-3, 2}}).IsSimple());
}

TEST(APointListTest, DistancesAndNearestVertex)
{
    APointList path = List({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_DOUBLE_EQ(path.SquaredDistanceTo(APoint(5, 3)), 9);
    EXPECT_DOUBLE_EQ(path.SquaredDistanceTo(APoint(13, 5)), 9);
    // Beyond the end of a segment the vertex counts, not the line extended: 9 + 16 = 25 to (0, 0),
    // where the line y = 0 would give 16.
    EXPECT_DOUBLE_EQ(path.SquaredDistanceTo(APoint(-3, -4)), 25);
    // Past the other end the nearest place is (10, 10), giving 4 + 16 = 20; the line x = 10 would
    // give 4.
    EXPECT_DOUBLE_EQ(path.SquaredDistanceTo(APoint(12, 14)), 20);
    EXPECT_DOUBLE_EQ(path.DistanceTo(APoint(-3, -4)), 5);
    EXPECT_DOUBLE_EQ(path.DistanceTo(APoint(7, 0)), 0);
    EXPECT_DOUBLE_EQ(List({{1, 1}}).SquaredDistanceTo(APoint(4, 5)), 25);

    EXPECT_EQ(path.NearestVertex(APoint(9, 4)), 1);
    EXPECT_EQ(path.NearestVertex(APoint(9, 6)), 2);
    EXPECT_EQ(path.NearestVertex(APoint(10, 5)), 1);              // tie: the lower index
    EXPECT_EQ(Square(0, 0, 10).NearestVertex(APoint(0.5, 0)), 0); // tie with the repeated point
    EXPECT_EQ(List({{1, 1}}).NearestVertex(APoint(50, 50)), 0);

    // An empty list has no point to be near.
    APointList empty;
    // Infinity keeps an empty list from winning a search for the smallest distance. The vertex
    // index has no such value, so -1 has to be tested for before it is used.
    EXPECT_EQ(empty.SquaredDistanceTo(APoint(1, 2)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(empty.DistanceTo(APoint(1, 2)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(empty.NearestVertex(APoint(1, 2)), -1);
}

TEST(APointListTest, AreaLengthAndBounds)
{
    // The area is half the sum of x1 * y2 - x2 * y1 over the segments. Away from the origin the
    // terms are -12, 24, 28 and -8, which add up to 32 and give 16.
    EXPECT_DOUBLE_EQ(Square(2, 3, 4).SignedArea(), 16);
    EXPECT_DOUBLE_EQ(Closed({{0, 0}, {0, 4}, {3, 0}}).SignedArea(), -6); // clockwise
    // No closing term: an open list gives only the part its own points supply.
    EXPECT_DOUBLE_EQ(List({{0, 0}, {4, 0}, {4, 4}}).SignedArea(), 8);
    // One segment supplies (2 * 7 - 4 * 5) / 2 = -3, a value that depends on where the origin is.
    EXPECT_DOUBLE_EQ(List({{2, 5}, {4, 7}}).SignedArea(), -3);
    EXPECT_EQ(List({{3, 3}}).SignedArea(), 0);

    EXPECT_DOUBLE_EQ(Square(0, 0, 2.5).Length(), 10);
    // 5 + 4; the way back to the first point, 3 more, is not added for an open list.
    EXPECT_DOUBLE_EQ(List({{0, 0}, {3, 4}, {3, 0}}).Length(), 9);
    EXPECT_EQ(List({{3, 3}}).Length(), 0);
    EXPECT_EQ(APointList().Length(), 0);

    ARect bounds = List({{3, -1}, {-2, 4}, {5, 2}}).GetBounds();
    EXPECT_EQ(bounds, ARect(-2, -1, 5, 4));
    EXPECT_TRUE(APointList().GetBounds().IsEmpty());
    EXPECT_EQ(List({{3, 4}}).GetBounds(), ARect(3, 4, 3, 4));
}

TEST(APointListTest, IsSimple)
{
    // Neighbouring segments may share their common point, and the last may meet the first where
    // the list closes. Other contact makes the list not simple, even without a crossing, as when
    // (5, 0) rests on the first segment. Neighbours on one line pass only while they keep their
    // direction: 0, 10, 20 along x is simple, but 0, 10, 5 is not.
    struct Case {
        APointList list;
        bool simple;
        const char* what;
    } cases[] = {
        {Square(0, 0, 10), true, "closed square"},
        {Closed({{0, 0}, {4, 0}, {0, 3}}), true, "closed triangle"},
        {Closed({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false, "bow tie"},
        {List({{0, 0}, {10, 0}, {5, 5}, {5, 0}}), false, "third point back on the first segment"},
        {List({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true, "open"},
        {List({{0, 0}, {10, 0}, {20, 0}}), true, "straight on"},
        {List({{0, 0}, {10, 0}, {5, 0}}), false, "doubling back"},
        {List({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), true, "closed on 4 points"},
        {List({{0, 0}, {10, 0}, {0, 0}}), false, "back to the start in 3 points"},
        {List({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}}), false, "ends on the first segment"},
        {Closed({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}), false, "vertex on another vertex's edge"},
        {Closed({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}}), true, "concave"},
        {List({{0, 0}, {1, 1}}), true, "one segment"},
        {List({{0, 0}, {5, 5}}), true, "two points"},
        {APointList(), true, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.IsSimple(), c.simple) << c.what;
}

TEST(APointListTest, IntersectAxisSegment)
{
    // Holds no points: the results depend only on the four points, the mode and out.
    APointList any;
    // Result 1 is a crossing, and out is its position along B, from 0 at b1 to 1 at b2: B from (2,
    // 0) to (4, 20) reaches y = 5 at 5 / 20 = 0.25. Result 3 is an overlap on one line, and out is
    // its length: 0 to 10 against 4 to 20 leaves 6. That length may be 0 when the segments only
    // meet at an end.
    struct Case {
        APoint a1, a2, b1, b2;
        // Matters for a slanted A: mode 0 finds nothing, while mode 1 treats A as level at a1.y,
        // so B from (0, 10) to (10, 0) is met at y = 0, position 1. A horizontal A is handled as
        // horizontal under 0, 1 and 2 alike.
        int mode;
        int result;
        double out;
        const char* what;
    } cases[] = {
        {{0, 5}, {10, 5}, {2, 0}, {6, 10}, 0, 1, 0.5, "horizontal A, slanted B"},
        {{0, 5}, {10, 5}, {6, 10}, {2, 0}, 0, 1, 0.5, "reversed B, parameter in its own direction"},
        {{0, 5}, {10, 5}, {2, 0}, {4, 20}, 2, 1, 0.25, "the mode follows A"},
        {{0, 5}, {10, 5}, {3, 0}, {3, 20}, 1, 1, 0.25, "vertical B"},
        {{0, 5}, {10, 5}, {3, 20}, {3, 0}, 1, 1, 0.75, "vertical B, downward"},
        {{0, 5}, {10, 5}, {3, 6}, {3, 20}, 1, 0, -1, "vertical B above A"},
        {{0, 5}, {10, 5}, {12, 0}, {12, 10}, 1, 0, -1, "beyond A's end"},
        {{0, 5}, {10, 5}, {4, 5}, {20, 5}, 1, 3, 6, "horizontal overlap"},
        {{0, 5}, {10, 5}, {20, 5}, {-3, 5}, 1, 3, 10, "horizontal B covering A"},
        {{0, 5}, {10, 5}, {10, 5}, {20, 5}, 1, 3, 0, "horizontal B meeting A's end"},
        {{0, 5}, {10, 5}, {11, 5}, {20, 5}, 1, 0, -1, "horizontal B beyond A"},
        {{0, 5}, {10, 5}, {4, 5 + 1e-9}, {20, 5 + 1e-9}, 1, 0, -1, "parallel, the y test is exact"},
        {{2, 0}, {2, 10}, {0, 0}, {4, 8}, 0, 1, 0.5, "vertical A"},
        {{2, 0}, {2, 10}, {4, 8}, {0, 0}, 0, 1, 0.5, "vertical A, B reversed"},
        {{2, 0}, {2, 10}, {0, 4}, {10, 4}, 0, 1, 0.2, "vertical A, horizontal B"},
        {{2, 0}, {2, 10}, {10, 4}, {0, 4}, 0, 1, 0.8, "vertical A, horizontal B leftward"},
        {{2, 0}, {2, 10}, {2, 8}, {2, -4}, 0, 3, 8, "vertical overlap"},
        {{2, 0}, {2, 10}, {2, 11}, {2, 14}, 0, 0, -1, "vertical B beyond"},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0, 0, -1, "slanted A"},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 1, 1, "slanted A in the caller's mode: taken at A1's y"},
        {{3, 3}, {3, 3}, {0, 0}, {9, 9}, 1, 0, -1, "A degenerate"},
        {{0, 5}, {10, 5}, {4, 4}, {4, 4}, 1, 0, -1, "B degenerate"},
    };
    for (const Case& c : cases) {
        // Set again for each row, because rows with result 0 expect -1 back: out must stay
        // untouched when nothing is found. -1 can be neither a position nor a length.
        double out = -1;
        EXPECT_EQ(any.IntersectSegments(c.a1, c.a2, c.b1, c.b2, c.mode, out), c.result) << c.what;
        EXPECT_NEAR(out, c.out, 1e-12) << c.what;
    }
}

TEST(APointListTest, LengthInsideQuad)
{
    APointList rect = Square(0, 0, 10);
    // The same rectangle from other corners and in the other direction.
    APointList fromTop = Closed({{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    // Which sides count must follow from the coordinates, not from the order of the corners, so
    // the three lists share one expected length per path.
    APointList clockwise = Closed({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    // A path along a side counts on the smaller-x and larger-y sides only, so one that follows the
    // border between two adjoining rectangles is not counted twice. The path from (5, -5) to (0,
    // 10) enters at x = 10/3, and the part inside is sqrt(100/9 + 100) = sqrt(1000/9).
    struct Case {
        APointList path;
        double length;
        const char* what;
    } cases[] = {
        {List({{-5, 5}, {15, 5}}), 10, "straight across"},
        {List({{0, 5}, {0, 20}}), 5, "along the smaller-x side"},
        {List({{10, 5}, {10, 20}}), 0, "along the larger-x side"},
        {List({{-5, 10}, {5, 10}}), 5, "along the larger-y side"},
        {List({{-5, 0}, {5, 0}}), 0, "along the smaller-y side"},
        {List({{-5, -5}, {15, 15}}), std::sqrt(200.0), "through two corners"},
        {List({{5, -5}, {0, 10}}), std::sqrt(1000.0 / 9), "entering, ending on a corner"},
        {List({{5, 20}, {5, 30}}), 0, "above"},
        {List({{2, 2}, {8, 2}, {8, 8}}), 12, "inside"},
        {List({{5, 5}, {15, 5}, {15, 8}, {5, 8}}), 10, "leaving and coming back"},
        {List({{5, 5}}), 0, "one point"},
        {APointList(), 0, "empty"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rect.LengthInsideQuad(c.path), c.length, 1e-9) << c.what;
        EXPECT_NEAR(fromTop.LengthInsideQuad(c.path), c.length, 1e-9) << c.what << " (from the top corner)";
        EXPECT_NEAR(clockwise.LengthInsideQuad(c.path), c.length, 1e-9) << c.what << " (clockwise)";
    }
}
