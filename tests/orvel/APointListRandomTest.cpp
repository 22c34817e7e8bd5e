// Point location, simplicity and the list and polygon relations against an
// exact brute-force check on random polygons with small integer coordinates.
// On such input the 1e-6 tolerances cannot change an answer, so the two must
// agree, except in the cases the relations answer differently on purpose
// (checked here to take the documented answer, and by name in APointListTest).
#include <gtest/gtest.h>

#include "APointList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// Exact points in eighths: polygons lie on whole numbers, other lists and
// probe points on whole, half or quarter numbers, so that the midpoints of
// segments are exact too.
struct IP {
    int64_t x, y;
    bool operator==(const IP& o) const { return x == o.x && y == o.y; }
    bool operator<(const IP& o) const { return x != o.x ? x < o.x : y < o.y; }
    IP operator-(const IP& o) const { return {x - o.x, y - o.y}; }
};

using Poly = std::vector<IP>; // in eighths, the first point repeated when closed

int64_t Cross(IP a, IP b)
{
    return a.x * b.y - a.y * b.x;
}
int64_t Dot(IP a, IP b)
{
    return a.x * b.x + a.y * b.y;
}
int64_t Orient(IP a, IP b, IP c)
{
    return Cross(b - a, c - a);
}
int Sign(int64_t v)
{
    return (v > 0) - (v < 0);
}
IP Mid(IP a, IP b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
} // exact: coordinates are even
const double kUnit = 8;

bool OnSegment(IP p, IP a, IP b)
{
    return Orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

struct Contact {
    enum Kind { kNone, kCross, kPoint, kOverlap } kind = kNone;
    IP at{};
};

// How segment a-b (not degenerate) meets segment c-d (not degenerate).
Contact Meet(IP a, IP b, IP c, IP d)
{
    int64_t d1 = Orient(a, b, c), d2 = Orient(a, b, d), d3 = Orient(c, d, a), d4 = Orient(c, d, b);
    if (d1 == 0 && d2 == 0) {
        IP dir = b - a;
        int64_t hi1 = Dot(dir, dir), tc = Dot(c - a, dir), td = Dot(d - a, dir);
        int64_t lo = std::max<int64_t>(0, std::min(tc, td));
        int64_t hi = std::min(hi1, std::max(tc, td));
        if (lo > hi)
            return {};
        if (lo < hi)
            return {Contact::kOverlap, {}};
        IP at = lo == 0 ? a : lo == hi1 ? b : lo == tc ? c : d;
        return {Contact::kPoint, at};
    }
    if (Sign(d1) * Sign(d2) > 0 || Sign(d3) * Sign(d4) > 0)
        return {};
    if (d1 == 0)
        return {Contact::kPoint, c};
    if (d2 == 0)
        return {Contact::kPoint, d};
    if (d3 == 0)
        return {Contact::kPoint, a};
    if (d4 == 0)
        return {Contact::kPoint, b};
    return {Contact::kCross, {}};
}

bool IsClosedPoly(const Poly& p)
{
    return p.size() >= 4 && p.front() == p.back();
}

// 0 inside, 1 vertex, 2 edge, 3 outside: even-odd rule with the other half-open
// convention. Where a list touches itself the first contact along it decides.
int Locate(const Poly& poly, IP p)
{
    if (poly[0] == p)
        return 1;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        if (poly[i + 1] == p)
            return 1;
        if (OnSegment(p, poly[i], poly[i + 1]))
            return 2;
    }
    if (!IsClosedPoly(poly))
        return 3;
    bool inside = false;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        IP a = poly[i], b = poly[i + 1];
        if ((a.y > p.y) != (b.y > p.y)) {
            int64_t lhs = (p.x - a.x) * (b.y - a.y);
            int64_t rhs = (p.y - a.y) * (b.x - a.x);
            if (b.y > a.y ? lhs < rhs : lhs > rhs)
                inside = !inside;
        }
    }
    return inside ? 0 : 3;
}

bool Simple(const Poly& poly)
{
    size_t n = poly.size();
    if (n < 3)
        return true;
    bool closed = IsClosedPoly(poly);
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j + 1 < n; ++j) {
            Contact c = Meet(poly[i], poly[i + 1], poly[j], poly[j + 1]);
            if (c.kind == Contact::kNone)
                continue;
            if (j == i + 1) {
                if (c.kind == Contact::kOverlap)
                    return false;
            } else if (!(closed && i == 0 && j == n - 2 && c.kind == Contact::kPoint && c.at == poly[0])) {
                return false;
            }
        }
    }
    return true;
}

// Two segments on distinct parallel lines at the same distance from point 0
// whose ranges meet (and whose whole-number x ranges pass the quick reject):
// the simplicity test takes them for one line.
bool HasMirroredSegments(const Poly& poly)
{
    IP o = poly[0];
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        for (size_t j = i + 1; j + 1 < poly.size(); ++j) {
            IP a = poly[i], b = poly[i + 1], c = poly[j], d = poly[j + 1];
            IP di = b - a, dj = d - c;
            if (Cross(di, dj) != 0 || Orient(a, b, c) == 0)
                continue;
            int64_t ci = Orient(o, a, b), cj = Orient(o, c, d);
            if (ci * ci * Dot(dj, dj) != cj * cj * Dot(di, di))
                continue;
            bool vertical = a.x == b.x;
            int64_t lo1 = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
            int64_t hi1 = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
            int64_t lo2 = vertical ? std::min(c.y, d.y) : std::min(c.x, d.x);
            int64_t hi2 = vertical ? std::max(c.y, d.y) : std::max(c.x, d.x);
            auto xmin = [&](IP p, IP q) { return std::trunc((std::min(p.x, q.x) - o.x) / kUnit); };
            auto xmax = [&](IP p, IP q) { return std::trunc((std::max(p.x, q.x) - o.x) / kUnit + 1); };
            bool quickReject = xmax(c, d) < xmin(a, b) || xmax(a, b) < xmin(c, d);
            if (lo1 <= hi2 && lo2 <= hi1 && !quickReject)
                return true;
        }
    }
    return false;
}

// Contact of a segment or list with a polygon's boundary.
struct BoundaryContacts {
    bool improper = false;           // crossing, touch away from a shared vertex, partial overlap
    std::set<size_t> sharedSegments; // segments equal to an edge
    std::set<IP> vertexContacts;     // vertices of both
    std::map<size_t, std::set<IP>> contactsOfSegment;
};

BoundaryContacts Contacts(const Poly& polygon, const Poly& list)
{
    BoundaryContacts out;
    for (size_t j = 0; j + 1 < list.size(); ++j) {
        IP s = list[j], e = list[j + 1];
        for (size_t i = 0; i + 1 < polygon.size(); ++i) {
            IP a = polygon[i], b = polygon[i + 1];
            Contact c = Meet(a, b, s, e);
            if (c.kind == Contact::kNone)
                continue;
            if (c.kind == Contact::kOverlap && ((a == s && b == e) || (a == e && b == s))) {
                out.sharedSegments.insert(j);
            } else if (c.kind == Contact::kPoint && (c.at == s || c.at == e) && (c.at == a || c.at == b)) {
                out.vertexContacts.insert(c.at);
                out.contactsOfSegment[j].insert(c.at);
            } else {
                out.improper = true;
            }
        }
    }
    return out;
}

// Answers of the segment-to-polygon relation; -1 where it counts the contact
// as a crossing on purpose (a segment from vertex to vertex outside).
int SegmentOracle(const Poly& polygon, IP s, IP e)
{
    BoundaryContacts c = Contacts(polygon, {s, e});
    if (c.improper)
        return 0;
    if (!c.sharedSegments.empty())
        return 4;
    if (c.vertexContacts.empty())
        return Locate(polygon, s) == 0 ? 2 : 1;
    if (Locate(polygon, Mid(s, e)) == 0)
        return 0;
    return c.vertexContacts.size() == 2 ? -1 : 3;
}

// Answers of the polygon relation; -1 where it counts several contacts as a
// crossing on purpose (a third touching segment, a second one on an edge).
int PolygonOracle(const Poly& polygon, const Poly& other)
{
    BoundaryContacts c = Contacts(polygon, other);
    if (c.improper)
        return 0;
    bool otherClosed = IsClosedPoly(other);
    if (c.sharedSegments.empty() && c.vertexContacts.empty()) {
        if (otherClosed && Locate(other, polygon[0]) == 0)
            return 3;
        return Locate(polygon, other[0]) == 0 ? 2 : 1;
    }
    size_t unshared = 0;
    for (size_t j = 0; j + 1 < other.size(); ++j) {
        if (c.sharedSegments.count(j))
            continue;
        ++unshared;
        if (Locate(polygon, Mid(other[j], other[j + 1])) == 0)
            return 0;
    }
    if (otherClosed) {
        if (unshared == 0)
            return 0; // the same polygon
        for (size_t i = 0; i + 1 < polygon.size(); ++i) {
            bool shared = false;
            for (size_t j : c.sharedSegments)
                shared |= Meet(polygon[i], polygon[i + 1], other[j], other[j + 1]).kind == Contact::kOverlap;
            if (!shared && Locate(other, Mid(polygon[i], polygon[i + 1])) == 0)
                return 0;
        }
    }
    // Touching from outside.
    size_t touching = 0;
    bool bothEnds = false;
    for (const auto& [j, points] : c.contactsOfSegment) {
        if (c.sharedSegments.count(j))
            continue;
        ++touching;
        bothEnds |= points.size() == 2;
    }
    if (c.sharedSegments.size() >= 2 || touching >= 3 || bothEnds)
        return -1;
    return c.sharedSegments.empty() ? 4 : 5;
}

// Answers of the list-to-list relation.
int ListOracle(const Poly& self, const Poly& other)
{
    if (self.size() == 1) {
        int r = Locate(other, self[0]);
        return r == 0 ? 3 : r == 3 ? 0 : 1;
    }
    for (size_t i = 0; i + 1 < self.size(); ++i) {
        if (other.size() == 1) {
            if (OnSegment(other[0], self[i], self[i + 1]))
                return 1;
            continue;
        }
        for (size_t j = 0; j + 1 < other.size(); ++j)
            if (Meet(self[i], self[i + 1], other[j], other[j + 1]).kind != Contact::kNone)
                return 1;
    }
    if (IsClosedPoly(other) && Locate(other, self[0]) == 0)
        return 3;
    if (IsClosedPoly(self) && Locate(self, other[0]) == 0)
        return 2;
    return 0;
}

class RandomLists {
public:
    explicit RandomLists(uint32_t seed) : random(seed) {}

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    // A whole-number point of 0 to grid; a point within radius quarters of the centre.
    IP Vertex(int grid) { return {8 * Uniform(0, grid), 8 * Uniform(0, grid)}; }
    IP NearPoint(IP centre, int radius)
    {
        return {centre.x + 2 * Uniform(-radius, radius), centre.y + 2 * Uniform(-radius, radius)};
    }
    // A half-number point inside the polygon when one is found soon, else a vertex.
    IP InsidePoint(const Poly& polygon, int grid)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            IP p{4 * Uniform(0, 2 * grid), 4 * Uniform(0, 2 * grid)};
            if (Locate(polygon, p) == 0)
                return p;
        }
        return polygon[0];
    }

    // No two consecutive points equal; when closed (3 points or more), the first
    // point repeated. With reuse, a point is now and then taken from that list,
    // so that lists meet. With a centre, the points lie within 3/4 of it, or
    // within 1/4 when the list is closed.
    Poly List(int count, int grid, bool closed, const Poly* reuse = nullptr, const IP* centre = nullptr)
    {
        Poly p;
        for (;;) {
            p.clear();
            while (static_cast<int>(p.size()) < count) {
                IP v = reuse && Uniform(0, 2) == 0 ? (*reuse)[Uniform(0, static_cast<int>(reuse->size()) - 1)]
                       : centre                    ? NearPoint(*centre, closed ? 1 : 3)
                                                   : Vertex(grid);
                if (!p.empty() && p.back() == v)
                    continue;
                p.push_back(v);
            }
            if (!closed || count < 3)
                return p;
            if (p.back() != p.front())
                break;
        }
        p.push_back(p.front());
        return p;
    }

    Poly SimplePolygon(int grid, const Poly* reuse = nullptr, const IP* centre = nullptr)
    {
        for (;;) {
            Poly p = List(Uniform(3, 6), grid, true, reuse, centre);
            if (Simple(p))
                return p;
        }
    }

private:
    std::mt19937 random;
};

APointList ToList(const Poly& poly)
{
    APointList list;
    for (const IP& p : poly)
        list.Append(APoint(p.x / kUnit, p.y / kUnit));
    return list;
}

APoint ToPoint(IP p)
{
    return APoint(p.x / kUnit, p.y / kUnit);
}

std::string Describe(const Poly& poly)
{
    std::string text;
    for (const IP& p : poly)
        text += "(" + std::to_string(p.x / kUnit) + ", " + std::to_string(p.y / kUnit) + ") ";
    return text;
}

} // namespace

TEST(APointListRandomTest, LocatePointMatchesEvenOddRule)
{
    RandomLists lists(11);
    std::map<int, int> seen;
    for (int round = 0; round < 400; ++round) {
        int grid = lists.Uniform(2, 6);
        Poly poly = lists.List(lists.Uniform(2, 7), grid, lists.Uniform(0, 3) != 0);
        APointList list = ToList(poly);
        // Every whole and half point around the list.
        for (int64_t x = -4; x <= 8 * grid + 4; x += 4) {
            for (int64_t y = -4; y <= 8 * grid + 4; y += 4) {
                int expected = Locate(poly, {x, y});
                ASSERT_EQ(list.LocatePoint(ToPoint({x, y})), expected)
                    << Describe(poly) << "at " << x / kUnit << ", " << y / kUnit;
                ++seen[expected];
            }
        }
    }
    for (int r = 0; r <= 3; ++r)
        EXPECT_GT(seen[r], 100) << "location " << r;
}

TEST(APointListRandomTest, IsSimpleMatchesPairwiseSegmentCheck)
{
    RandomLists lists(23);
    int simple = 0, notSimple = 0, mirrored = 0;
    for (int round = 0; round < 6000; ++round) {
        Poly poly = lists.List(lists.Uniform(2, 7), lists.Uniform(2, 7), lists.Uniform(0, 1) != 0);
        bool result = ToList(poly).IsSimple();
        if (HasMirroredSegments(poly)) {
            // Taken for one line, so never simple, whatever the geometry says.
            ASSERT_FALSE(result) << Describe(poly);
            ++mirrored;
            continue;
        }
        bool expected = Simple(poly);
        ASSERT_EQ(result, expected) << Describe(poly);
        ++(expected ? simple : notSimple);
    }
    EXPECT_GT(simple, 500);
    EXPECT_GT(notSimple, 500);
    EXPECT_GT(mirrored, 10);
}

TEST(APointListRandomTest, RelationToPointListMatchesExactContacts)
{
    RandomLists lists(37);
    std::map<int, int> seen;
    for (int round = 0; round < 4000; ++round) {
        int grid = lists.Uniform(2, 6);
        // Now and then one of the two lies near a point, so that the other may hold it;
        // otherwise the second takes some points of the first, so that they meet.
        int kind = lists.Uniform(0, 3);
        Poly self, other;
        if (kind == 0) {
            other = lists.SimplePolygon(grid);
            IP centre = lists.InsidePoint(other, grid);
            self = lists.List(lists.Uniform(1, 6), grid, lists.Uniform(0, 1) != 0, nullptr, &centre);
        } else if (kind == 1) {
            self = lists.SimplePolygon(grid);
            IP centre = lists.InsidePoint(self, grid);
            other = lists.List(lists.Uniform(1, 6), grid, lists.Uniform(0, 1) != 0, nullptr, &centre);
        } else {
            self = lists.List(lists.Uniform(1, 6), grid, lists.Uniform(0, 1) != 0);
            other = lists.List(lists.Uniform(1, 6), grid, lists.Uniform(0, 1) != 0, &self);
        }
        int expected = ListOracle(self, other);
        ASSERT_EQ(ToList(self).RelationToPointList(ToList(other)), expected)
            << Describe(self) << "against " << Describe(other);
        ++seen[expected];
    }
    for (int r = 0; r <= 3; ++r)
        EXPECT_GT(seen[r], 50) << "relation " << r;
}

TEST(APointListRandomTest, SegmentRelationToPolygonMatchesExactContacts)
{
    RandomLists lists(41);
    std::map<int, int> seen;
    for (int round = 0; round < 4000; ++round) {
        int grid = lists.Uniform(2, 5);
        Poly polygon = lists.SimplePolygon(grid);
        // A segment near a point, or one between two vertices, or one that may take a vertex.
        IP centre = lists.InsidePoint(polygon, grid);
        int kind = lists.Uniform(0, 3);
        Poly segment = lists.List(2, grid, false, &polygon, kind == 0 ? &centre : nullptr);
        if (kind == 1) {
            segment[0] = polygon[lists.Uniform(0, static_cast<int>(polygon.size()) - 2)];
            do
                segment[1] = polygon[lists.Uniform(0, static_cast<int>(polygon.size()) - 2)];
            while (segment[1] == segment[0]);
        }
        int expected = SegmentOracle(polygon, segment[0], segment[1]);
        int result = ToList(polygon).SegmentRelationToPolygon(ALine(ToPoint(segment[0]), ToPoint(segment[1])));
        ASSERT_EQ(result, expected == -1 ? 0 : expected) << Describe(polygon) << "against " << Describe(segment);
        ++seen[expected];
    }
    for (int r = -1; r <= 4; ++r)
        EXPECT_GT(seen[r], 20) << "relation " << r;
}

TEST(APointListRandomTest, RelationToPolygonMatchesExactContacts)
{
    RandomLists lists(53);
    std::map<int, int> seen;
    for (int round = 0; round < 6000; ++round) {
        int grid = lists.Uniform(2, 5);
        // Now and then one of the two is a small polygon near a point, so that
        // the other may hold it.
        int kind = lists.Uniform(0, 5);
        Poly polygon, other;
        if (kind == 0) {
            other = lists.SimplePolygon(grid);
            IP centre = lists.InsidePoint(other, grid);
            polygon = lists.SimplePolygon(grid, nullptr, &centre);
        } else {
            polygon = lists.SimplePolygon(grid);
            IP centre = lists.InsidePoint(polygon, grid);
            const Poly* reuse = kind >= 3 ? &polygon : nullptr;
            if (kind == 1 || kind == 3) {
                do
                    other = lists.List(lists.Uniform(2, 5), grid, false, reuse);
                while (!Simple(other));
            } else {
                other = lists.SimplePolygon(grid, reuse, kind == 2 ? &centre : nullptr);
            }
        }
        int expected = PolygonOracle(polygon, other);
        ASSERT_EQ(ToList(polygon).RelationToPolygon(ToList(other)), expected == -1 ? 0 : expected)
            << Describe(polygon) << "against " << Describe(other);
        ++seen[expected];
    }
    for (int r = -1; r <= 5; ++r)
        EXPECT_GT(seen[r], 20) << "relation " << r;
}
