/*
 * Checks a single contour's geometry against small tables of hand-computed cases: its measures,
 * its signed distance, and its relations to other contours, segments and points. Each test builds
 * its contours from the fixtures, holds them in owning pointers and loops over a table, with a
 * trace that tells which row failed. Relations between two contours are asked through the contour
 * and again through its bare point list, and both forms must agree. Many rows sit on borders, at
 * vertices or just beside an edge, where the answer depends on tolerance or on which side asks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ContourFixtures.h"

namespace {

// Takes over a contour that the fixtures return as a raw pointer, so that it is deleted at the end
// of the scope.
std::unique_ptr<AContour> Own(AContour* c)
{
    return std::unique_ptr<AContour>(c);
}

TEST(AContour, KindsMeasuresAndBounds)
{
    // The rows hold raw pointers that the loop wraps one by one, so each row can be used only
    // once.
    struct Case {
        AContour* contour;
        bool closed, onePoint;
        double area, length;
        ARect bounds;
    } cases[] = {
        {MakeWell(2, 3), false, true, 0, 0, ARect(2, 3, 2, 3)},
        {MakeContour({{0, 0}, {3, 4}}), false, false, 0, 5, ARect(0, 0, 3, 4)},
        // A, B, A is open: fewer than four stored vertices.
        {MakeContour({{0, 0}, {3, 4}, {0, 0}}), false, false, 0, 10, ARect(0, 0, 3, 4)},
        {MakeContour({{0, 0}, {4, 0}, {0, 3}, {0, 0}}), true, false, 6, 12, ARect(0, 0, 4, 3)},
        // Clockwise: the area is still positive.
        {MakeContour({{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}), true, false, 4, 8, ARect(0, 0, 2, 2)},
        // The closing vertex repeats the first within 1e-6.
        {MakeContour({{0, 0}, {4, 0}, {0, 3}, {0, 5e-7}}), true, false, 6, 12 - 5e-7, ARect(0, 0, 4, 3)},
    };
    for (const Case& c : cases) {
        auto contour = Own(c.contour);
        SCOPED_TRACE(contour->VertexCount());
        EXPECT_EQ(contour->IsClosed(), c.closed);
        EXPECT_EQ(contour->IsOnePoint(), c.onePoint);
        EXPECT_NEAR(contour->Area(), c.area, 1e-9);
        // The tolerance is finer than the 5e-7 gap in the last row, so the length must come from
        // the stored vertices: 4 + 5 + (3 - 5e-7), not a rounded 12.
        EXPECT_NEAR(contour->Length(), c.length, 1e-9);
        EXPECT_EQ(contour->BoundingRect(), c.bounds);
    }
}

TEST(AContour, SignedDistanceIsNegativeInsideAndZeroOnTheBorder)
{
    auto square = Own(MakeSquare(0, 0, 4));
    auto line = Own(MakeContour({{0, 0}, {4, 0}}));
    // From (7, 8) the nearest point of the square is its corner (4, 4), which gives the 3-4-5
    // distance. A line has no inside, so points on both sides of it give a positive 3.
    struct Case {
        AContour* contour;
        APoint p;
        double distance;
    } cases[] = {
        {square.get(), {1, 2}, -1}, {square.get(), {6, 2}, 2}, {square.get(), {4, 1}, 0}, {square.get(), {0, 0}, 0},
        {square.get(), {7, 8}, 5},  {line.get(), {2, 0}, 0},   {line.get(), {2, -3}, 3},  {line.get(), {2, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_DOUBLE_EQ(c.contour->SignedDistance(c.p), c.distance);
    }
    EXPECT_EQ(square->SignedDistance(APoint(4, 1)), 0.0);
    // Negative zero compares equal to zero, so the sign bit needs its own check; a caller testing
    // the sign would otherwise take the border for the inside.
    EXPECT_FALSE(std::signbit(square->SignedDistance(APoint(4, 1))));
}

TEST(AContour, RelationsRenumberThePointListCodes)
{
    auto outer = Own(MakeSquare(0, 0, 10));
    auto inner = Own(MakeSquare(2, 2, 2));
    auto apart = Own(MakeSquare(20, 0, 2));
    auto crossing = Own(MakeSquare(8, 8, 4));
    auto touching = Own(MakeSquare(10, 0, 2)); // shares an edge of outer
    auto river = Own(MakeContour({{1, 7}, {3, 8}}));
    auto wellIn = Own(MakeWell(5, 5));
    auto wellOnEdge = Own(MakeWell(10, 5));
    auto wellOnVertex = Own(MakeWell(0, 0));
    auto wellOut = Own(MakeWell(50, 5));
    // A thin outline with a well 0.022 inside its long lower edge, and a line
    // passing 0.02 beside a well: near, but not on it.
    auto thin = Own(MakeContour({{2, 95}, {1, 20}, {1, 2}, {1095, 1}, {2, 95}}));
    auto wellBesideEdge = Own(MakeWell(25, 2));
    auto longLine = Own(MakeContour({{0, 0}, {1000, 1}}));
    auto wellBesideLine = Own(MakeWell(500, 0.52));
    // The relation is read from the first contour: inside means that a lies in b, and swapping the
    // two turns it into encloses. Crossing also covers mere contact, such as a shared edge or a
    // well on a border or corner.
    struct Case {
        AContour* a;
        AContour* b;
        int relation;
    } cases[] = {
        {inner.get(), outer.get(), AContour::kInside},
        {outer.get(), inner.get(), AContour::kEncloses},
        {outer.get(), apart.get(), AContour::kApart},
        {outer.get(), crossing.get(), AContour::kCrossing},
        {outer.get(), touching.get(), AContour::kCrossing},
        {river.get(), outer.get(), AContour::kInside},
        {outer.get(), river.get(), AContour::kEncloses},
        {inner.get(), river.get(), AContour::kApart},
        // One point: its position against the other decides.
        {wellIn.get(), outer.get(), AContour::kInside},
        {wellOnEdge.get(), outer.get(), AContour::kCrossing},
        {wellOnVertex.get(), outer.get(), AContour::kCrossing},
        {wellOut.get(), outer.get(), AContour::kApart},
        {wellIn.get(), river.get(), AContour::kApart},
        {outer.get(), wellIn.get(), AContour::kEncloses},
        {outer.get(), wellOnEdge.get(), AContour::kCrossing},
        {outer.get(), wellOnVertex.get(), AContour::kCrossing},
        {outer.get(), wellOut.get(), AContour::kApart},
        {river.get(), wellIn.get(), AContour::kApart},
        // A point and a line answer alike whichever of the two is asked.
        {wellBesideEdge.get(), thin.get(), AContour::kInside},
        {thin.get(), wellBesideEdge.get(), AContour::kEncloses},
        {wellBesideLine.get(), longLine.get(), AContour::kApart},
        {longLine.get(), wellBesideLine.get(), AContour::kApart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.a->RelationToContour(*c.b), c.relation);
        // Passing only the other contour's points must give the same code as passing the contour
        // itself.
        EXPECT_EQ(c.a->RelationToPolygon(c.b->Points()), c.relation);
    }
}

// A contact seen from one side only: the large ring's long edge allows a
// distance that the small ring's short edges do not. The relations keep the
// side that asks; whether the two meet is the same from either side.
TEST(AContour, MeetingIsTheSameFromEitherSide)
{
    auto ring = Own(MakeSquare(0, 0, 1000));
    // The lower tip is 0.0005 above the ring's bottom edge. With a tolerance of a millionth of the
    // segment's length, the ring's edge of 1000 allows 0.001 and sees a contact, while the
    // diamond's edge of about 1.41 allows only about 1.4e-6 and sees none.
    auto diamond = Own(MakeContour({{500, 0.0005}, {501, 1}, {500, 2}, {499, 1}, {500, 0.0005}}));
    auto clear = Own(MakeContour({{500, 0.5}, {501, 1}, {500, 2}, {499, 1}, {500, 0.5}}));
    auto crossing = Own(MakeSquare(990, 10, 20));
    // The same gap as the diamond's tip, yet no meeting is expected: a single point is judged by
    // its own position, without the long edge's wider allowance.
    auto wellBesideEdge = Own(MakeWell(500, 0.0005));
    EXPECT_EQ(ring->RelationToContour(*diamond), AContour::kCrossing);
    EXPECT_EQ(diamond->RelationToContour(*ring), AContour::kInside);
    // The diamond and the clear ring meet because they share three vertices and the two upper
    // edges between them.
    struct Case {
        AContour* a;
        AContour* b;
        bool meet;
    } cases[] = {
        {ring.get(), diamond.get(), true},  {ring.get(), clear.get(), false},
        {ring.get(), crossing.get(), true}, {ring.get(), wellBesideEdge.get(), false},
        {diamond.get(), clear.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Both directions and both forms are asked, so an answer that depends on the asking side
        // fails here even where the relations above differ.
        EXPECT_EQ(c.a->MeetsContour(*c.b), c.meet);
        EXPECT_EQ(c.b->MeetsContour(*c.a), c.meet);
        EXPECT_EQ(c.a->MeetsPolygon(c.b->Points()), c.meet);
        EXPECT_EQ(c.b->MeetsPolygon(c.a->Points()), c.meet);
    }
}

TEST(AContour, SegmentPointAndNestingRelations)
{
    auto square = Own(MakeSquare(0, 0, 4));
    auto river = Own(MakeContour({{0, 10}, {4, 10}}));
    auto well = Own(MakeWell(2, 20));
    // Clear means only that the border is not touched: the segment from (1, 1) to (2, 2) lies
    // wholly inside the square and is still clear. One endpoint on the border is enough for a
    // contact, and a well is hit by a segment that starts at it or passes through it.
    struct SegmentCase {
        AContour* contour;
        ALine segment;
        int relation;
    } segments[] = {
        {square.get(), ALine({-1, 2}, {5, 2}), AContour::kSegmentContact},
        {square.get(), ALine({1, 1}, {2, 2}), AContour::kSegmentClear},
        {square.get(), ALine({5, 5}, {6, 6}), AContour::kSegmentClear},
        {square.get(), ALine({4, 2}, {6, 2}), AContour::kSegmentContact},
        // Extending an open line from its last vertex is a contact too.
        {river.get(), ALine({4, 10}, {6, 12}), AContour::kSegmentContact},
        {river.get(), ALine({0, 11}, {4, 11}), AContour::kSegmentClear},
        {well.get(), ALine({2, 20}, {3, 21}), AContour::kSegmentContact},
        {well.get(), ALine({1, 20}, {3, 20}), AContour::kSegmentContact},
        {well.get(), ALine({1, 21}, {3, 21}), AContour::kSegmentClear},
    };
    for (const SegmentCase& c : segments) {
        SCOPED_TRACE(&c - segments);
        EXPECT_EQ(c.contour->RelationToSegment(c.segment), c.relation);
    }
    // A corner lies on two edges as well, but the vertex answer takes precedence. Open lines and
    // wells have no interior, so a point off them is outside.
    struct PointCase {
        AContour* contour;
        APoint p;
        int relation;
    } points[] = {
        {square.get(), {0, 0}, AContour::kOnVertex},    {square.get(), {2, 0}, AContour::kOnEdge},
        {square.get(), {2, 2}, AContour::kPointInside}, {square.get(), {5, 2}, AContour::kPointOutside},
        {river.get(), {2, 10}, AContour::kOnEdge},      {river.get(), {2, 9}, AContour::kPointOutside},
        {well.get(), {2, 20}, AContour::kOnVertex},     {well.get(), {2, 21}, AContour::kPointOutside},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(&c - points);
        EXPECT_EQ(c.contour->RelationToPoint(c.p), c.relation);
    }
    auto inner = Own(MakeSquare(1, 1, 1));
    auto onBorder = Own(MakeSquare(4, 1, 1)); // first vertex on the square's edge
    // A contour without vertices has no first vertex to test, so it nests with nothing, whichever
    // side asks.
    auto empty = Own(A_NEW AContour);
    // Nesting goes by the first vertex, which must lie strictly inside the other contour. A square
    // against itself has that vertex on the border, so neither is nested; the well at (2, 20) is
    // simply outside.
    struct NestingCase {
        AContour* a;
        AContour* b;
        int nesting;
    } nestings[] = {
        {square.get(), inner.get(), AContour::kOtherInside},  {inner.get(), square.get(), AContour::kThisInside},
        {onBorder.get(), square.get(), AContour::kNotNested}, {square.get(), square.get(), AContour::kNotNested},
        {square.get(), empty.get(), AContour::kNotNested},    {empty.get(), square.get(), AContour::kNotNested},
        {well.get(), square.get(), AContour::kNotNested},
    };
    for (const NestingCase& c : nestings) {
        SCOPED_TRACE(&c - nestings);
        EXPECT_EQ(c.a->NestingTo(*c.b), c.nesting);
        EXPECT_EQ(c.a->NestingToPolygon(c.b->Points()), c.nesting);
    }
}

} // namespace
