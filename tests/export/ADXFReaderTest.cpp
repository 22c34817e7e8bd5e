// The DXF reader: the text it hands to a picture or a contour layer for the
// entities it reads, what it leaves out and counts, and where it stops.
#include "ADXFReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

// Each pair becomes two lines, the group code and then its value, so n pairs take 2n lines. The
// stop lines expected further down are counted on that basis.
std::string Join(const Pairs& pairs, const char* end = "\n")
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + end + value + end;
    return text;
}

// The pairs as the ENTITIES section of a file.
std::string Entities(const Pairs& entities)
{
    Pairs all = {{0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), entities.begin(), entities.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return Join(all);
}

// What one read leaves behind, copied out of the reader so that it outlives the reader and its
// stream. A stopLine of 0 stands for a read that did not break off.
struct Result {
    std::string text;
    int32_t entities = 0;
    std::string leftOut;
    int32_t stopLine = 0;
    std::string incomplete;
};

// Runs one complete read over dxf held in memory. picture selects the picture or the contour text,
// and step is the angle in degrees between the points of a circle or arc on a contour layer.
Result Read(const std::string& dxf, bool picture, double step = 18)
{
    std::istringstream in(dxf);
    ADXFReader reader(in, picture, step);
    reader.Read();
    Result r{reader.GetText(), reader.GetEntityCount(), "", reader.GetStopLine(), reader.GetIncompleteEntity()};
    // Flattens the counts into one string in the order the reader gives them, for example "2
    // LWPOLYLINE, 1 HATCH", so that a single comparison covers types, counts and order.
    for (const auto& [type, count] : reader.GetLeftOut())
        r.leftOut += (r.leftOut.empty() ? "" : ", ") + std::to_string(count) + " " + type;
    return r;
}

const Pairs kLine = {{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "3"}};
// Only three vertices are given. The 70 value of 1 marks the polyline closed, so the contour text
// repeats the first vertex and counts four points: "4 7", with the 7 taken from group 30.
const Pairs kSquare = {{0, "POLYLINE"}, {30, "7"}, {70, "1"},     {0, "VERTEX"}, {10, "0"}, {20, "0"},    {0, "VERTEX"},
                       {10, "1"},       {20, "0"}, {0, "VERTEX"}, {10, "1"},     {20, "1"}, {0, "SEQEND"}};

// Takes a by value, so the shared constants such as kLine are never altered by appending to them.
Pairs With(Pairs a, const Pairs& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text, count and left-out summary have to fit together: an entity that is read but yields no
// text still counts in entities, while one that is skipped shows up only in leftOut.
struct Case {
    const char* what;
    std::string dxf;
    bool picture;
    std::string text;
    int32_t entities;
    std::string leftOut;
};

} // namespace

TEST(ADXFReaderTest, HandsEachTargetItsText)
{
    const std::string line = Entities(kLine);
    // Puts a carriage return before each line feed of the same LINE drawing, so the expected text
    // is identical to that of the plain version and only the line ends differ.
    const std::string crlf = [&] {
        std::string t;
        for (char c : line)
            t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return t;
    }();
    // Two complete strings are joined into one drawing: a TABLES section with a 254-character
    // value, then the usual ENTITIES section. The long line must be passed over without disturbing
    // the pairing of codes and values after it.
    const std::string longTable =
        Join({{0, "SECTION"}, {2, "TABLES"}, {310, std::string(254, 'A')}, {0, "ENDSEC"}}) + Entities(kLine);
    // Contour text is "count z" followed by one "x y" line per point; picture text wraps the
    // values in %%BEGIN and %%END. In the projected case 5712350 is written as 5.71235e+06, which
    // still reads back as the same number, while 512345.678 needs all nine digits. A vertex
    // without group 20 is dropped: of (4,5), (9,?) and (6,7) two points remain. A repeated vertex
    // is dropped only next to its twin, so the duplicates case keeps the final 0 0.
    const Case cases[] = {
        {"an empty file", "", true, "", 0, ""},
        {"no ENTITIES section", Join({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}}),
         false, "", 0, ""},
        {"a BLOCKS section and an INSERT",
         Join(With({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}}, With(kLine, {{0, "ENDBLK"}, {0, "ENDSEC"}}))) +
             Entities({{0, "INSERT"}, {2, "B"}, {10, "0"}, {20, "0"}}),
         true, "", 0, "1 INSERT"},
        {"a LINE to a picture layer", line, true, "%%BEGIN LINE\n1 2 3\n4 5 3\n\n%%END LINE\n", 1, ""},
        {"a LINE to a contour layer", line, false, "2 3\n1 2\n4 5\n\n", 1, ""},
        {"CR LF line ends", crlf, false, "2 3\n1 2\n4 5\n\n", 1, ""},
        {"projected coordinates keep their digits",
         Entities({{0, "LINE"}, {10, "512345.678"}, {20, "5712345.12"}, {30, "0.5"}, {11, "512346"}, {21, "5712350"}}),
         false, "2 0.5\n512345.678 5712345.12\n512346 5.71235e+06\n\n", 1, ""},
        {"a POINT", Entities({{0, "POINT"}, {10, "1.5"}, {20, "-2"}, {30, "1e-7"}}), true,
         "%%BEGIN POINT\n1.5 -2 1e-07\n\n%%END POINT\n", 1, ""},
        {"a CIRCLE to a picture layer", Entities({{0, "CIRCLE"}, {10, "1"}, {20, "2"}, {40, "5"}}), true,
         "%%BEGIN CIRCLE\n1 2 0\n5\n\n%%END CIRCLE\n", 1, ""},
        {"a CIRCLE without radius to a picture layer", Entities({{0, "CIRCLE"}, {10, "1"}, {20, "2"}}), true,
         "%%BEGIN CIRCLE\n\n%%END CIRCLE\n", 1, ""},
        {"an ARC to a picture layer", Entities({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "350"}, {51, "10"}}),
         true, "%%BEGIN ARC\n0 0 0\n1 350 10\n\n%%END ARC\n", 1, ""},
        {"an ARC without radius to a picture layer", Entities({{0, "ARC"}, {10, "0"}, {20, "0"}, {50, "0"}}), true,
         "%%BEGIN ARC\n%%END ARC\n", 1, ""},
        {"an ARC without radius to a contour layer", Entities({{0, "ARC"}, {10, "0"}, {20, "0"}, {50, "0"}}), false, "",
         1, ""},
        {"a closed POLYLINE", Entities(kSquare), false, "4 7\n0 0\n1 0\n1 1\n0 0\n", 1, ""},
        {"a closed POLYLINE repeating its first vertex",
         Entities(
             With(Pairs(kSquare.begin(), kSquare.end() - 1), {{0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}})),
         false, "4 7\n0 0\n1 0\n1 1\n0 0\n", 1, ""},
        {"consecutive duplicates",
         Entities({{0, "POLYLINE"},
                   {0, "VERTEX"},
                   {10, "0"},
                   {20, "0"},
                   {0, "VERTEX"},
                   {10, "0"},
                   {20, "0"},
                   {0, "VERTEX"},
                   {10, "2"},
                   {20, "1"},
                   {0, "VERTEX"},
                   {10, "2"},
                   {20, "1"},
                   {0, "VERTEX"},
                   {10, "0"},
                   {20, "0"},
                   {0, "SEQEND"}}),
         true, "%%BEGIN POLYGON\n3 0\n0 0\n2 1\n0 0\n%%END POLYGON\n", 1, ""},
        {"a POLYLINE without VERTEX", Entities({{0, "POLYLINE"}, {30, "2"}, {0, "SEQEND"}}), false, "", 1, ""},
        {"vertices with 20 before 10 and without 20",
         Entities({{0, "POLYLINE"},
                   {0, "VERTEX"},
                   {20, "5"},
                   {10, "4"},
                   {0, "VERTEX"},
                   {10, "9"},
                   {0, "VERTEX"},
                   {10, "6"},
                   {20, "7"},
                   {0, "SEQEND"}}),
         false, "2 0\n4 5\n6 7\n", 1, ""},
        {"a polyface mesh",
         Entities({{0, "POLYLINE"},
                   {70, "64"},
                   {0, "VERTEX"},
                   {10, "1"},
                   {20, "1"},
                   {70, "192"},
                   {0, "VERTEX"},
                   {10, "0"},
                   {20, "0"},
                   {70, "128"},
                   {71, "1"},
                   {0, "SEQEND"}}),
         false, "", 0, "1 POLYLINE mesh"},
        {"TEXT to a contour layer", Entities({{0, "TEXT"}, {1, "well"}, {10, "1"}, {20, "2"}}), false, "", 0, "1 TEXT"},
        {"a TEXT with leading blanks", Entities({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "   well 7"}}),
         true, "%%BEGIN TEXT\nwell 7\n1 2\n%%END TEXT\n", 1, ""},
        {"an empty TEXT value", Entities({{0, "TEXT"}, {1, ""}, {10, "1"}, {20, "2"}}), true,
         "%%BEGIN TEXT\n\n1 2\n%%END TEXT\n", 1, ""},
        {"a TEXT of 120 characters keeps 99", Entities({{0, "TEXT"}, {1, std::string(120, 'x')}, {10, "1"}, {20, "2"}}),
         true, "%%BEGIN TEXT\n" + std::string(99, 'x') + "\n1 2\n%%END TEXT\n", 1, ""},
        {"a section named \"ENTITIES \"",
         Join(With({{0, "SECTION"}, {2, "ENTITIES "}}, With(kLine, {{0, "ENDSEC"}, {0, "EOF"}}))), false, "", 0, ""},
        {"a 254-character line in TABLES", longTable, false, "2 3\n1 2\n4 5\n\n", 1, ""},
        {"trailing blanks after a group code", "0  \nSECTION\n2\nENTITIES\n0\nPOINT\n10   \n3\n20\t\n4\n0\nENDSEC\n",
         false, "1 0\n3 4\n\n", 1, ""},
        {"paper space and other types left out",
         Entities(With({{0, "LWPOLYLINE"},
                        {90, "2"},
                        {10, "0"},
                        {20, "0"},
                        {10, "1"},
                        {20, "1"},
                        {0, "HATCH"},
                        {0, "LWPOLYLINE"},
                        {0, "LINE"},
                        {67, "1"},
                        {10, "5"},
                        {20, "5"}},
                       kLine)),
         false, "2 3\n1 2\n4 5\n\n", 1, "2 LWPOLYLINE, 1 HATCH, 1 in paper space"},
    };
    for (const Case& c : cases) {
        const Result r = Read(c.dxf, c.picture);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.entities, c.entities) << c.what;
        EXPECT_EQ(r.leftOut, c.leftOut) << c.what;
        // Holds for the empty file and the skipped sections too: leaving something out is not the
        // same as breaking off.
        EXPECT_EQ(r.stopLine, 0) << c.what;
    }
}

// A circle has one point more than the whole steps that fit into 360 degrees: a step of 7 fits 51
// times and gives 52 points, and a step just above 3 fits 119 times and gives 120. An arc from 350
// to 10 runs across zero, and one with equal angles goes all the way round. The two short arcs
// expect 4 points, although 10 and 20 degrees hold no more than one step of 18.
TEST(ADXFReaderTest, CirclesAndArcsBecomePointListsInStepsOfTheAngle)
{
    const struct {
        Pairs entity;
        double step;
        int32_t points;
    } cases[] = {
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}}, 18, 21},
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}}, 7, 52},
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}}, 10, 37},
        // The preference in radians turned into degrees lies just above 3.
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}},
         3 * (3.141592653589793 / 180) * 57.29577951308232,
         120},
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}}, 0, 361}, // kept at 1 degree
        {{{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}}, 45, 13}, // kept at 30 degrees
        {{{0, "ARC"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}, {50, "0"}, {51, "10"}}, 18, 4},
        {{{0, "ARC"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}, {50, "350"}, {51, "10"}}, 18, 4},
        {{{0, "ARC"}, {10, "10"}, {20, "20"}, {30, "4"}, {40, "2"}, {50, "30"}, {51, "30"}}, 18, 21},
    };
    for (const auto& c : cases) {
        const Result r = Read(Entities(c.entity), false, c.step);
        // Reads the contour text back as numbers: the header first, then pairs until the stream
        // runs out. Comparing the number of pairs with the header catches a count that disagrees
        // with the points written.
        std::istringstream text(r.text);
        int32_t count = 0;
        double z = 0;
        text >> count >> z;
        EXPECT_EQ(count, c.points) << c.step;
        EXPECT_EQ(z, 4);
        std::vector<std::pair<double, double>> points;
        double x, y;
        while (text >> x >> y)
            points.emplace_back(x, y);
        ASSERT_EQ(int32_t(points.size()), c.points);
        // Index 5 is the group 50 pair, so the ARC entries above must keep their order of pairs. A
        // circle starts at angle 0, which puts its first point at (10 + 2, 20).
        const double start = c.entity[0].second == "ARC" ? std::stod(c.entity[5].second) * 3.141592653589793 / 180 : 0;
        EXPECT_NEAR(points.front().first, 10 + 2 * std::cos(start), 1e-12);
        EXPECT_NEAR(points.front().second, 20 + 2 * std::sin(start), 1e-12);
        for (const auto& p : points)
            EXPECT_NEAR(std::hypot(p.first - 10, p.second - 20), 2, 1e-12);
    }
    // Points keep all their digits: a third is no 0.333333.
    const Result third = Read(Entities({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "0.3333333333333333"}}), false);
    // The line feeds on both sides make the whole line match, so a value cut to fewer digits or
    // padded with more would not be found.
    EXPECT_NE(third.text.find("\n0.3333333333333333 0\n"), std::string::npos) << third.text;
    // A circle without radius is a ring of radius -1 on a contour layer.
    const Result ring = Read(Entities({{0, "CIRCLE"}, {10, "5"}, {20, "5"}}), false);
    // At angle 0 the first point is 5 + (-1) * 1 = 4 in x and 5 in y. The nine characters compared
    // are the header line and that one point, which is enough to tell the sign of the radius.
    EXPECT_EQ(ring.text.substr(0, 9), "21 0\n4 5\n");
}

TEST(ADXFReaderTest, StopsAtALineWithoutGroupCodeKeepingWhatCameBefore)
{
    const std::string dxf = Entities(kLine);
    // Cuts the drawing before its ENDSEC and adds an unfinished POINT, a line that is no group
    // code, and a further LINE. That last LINE is complete enough to show up in the text or the
    // count if reading went on past the bad line.
    const std::string broken = dxf.substr(0, dxf.find("0\nENDSEC")) + "0\nPOINT\n10\n1\ngarbled\n2\n" +
                               Join({{0, "LINE"}, {10, "9"}, {20, "9"}});
    const Result r = Read(broken, false);
    EXPECT_EQ(r.text, "2 3\n1 2\n4 5\n\n") << "the point being read when the read stopped is left out";
    EXPECT_EQ(r.entities, 1);
    EXPECT_EQ(r.stopLine, 25);
    // The picture target names the first entity whose section holds no numbers.
    const Result p = Read(Entities(With({{0, "POINT"}, {10, "1"}, {20, "1"}}, {{0, "CIRCLE"}, {10, "1"}})), true);
    // The POINT ahead of it has its coordinates and is passed over, so the name comes from the
    // CIRCLE, which has neither group 20 nor a radius.
    EXPECT_EQ(p.incomplete, "CIRCLE");
    const Result q = Read(Entities({{0, "POLYLINE"}, {0, "SEQEND"}}), true);
    EXPECT_EQ(q.incomplete, "POLYLINE");
    EXPECT_EQ(q.text, "%%BEGIN POLYGON\n%%END POLYGON\n");
}

namespace {

// C number parsing accepts these words in either case and with a sign, so checking only whether
// the text parses would let them into the output.
TEST(ADXFReaderTest, AValueThatIsNoFiniteNumberStopsAtItsOwnLine)
{
    // The LINE before is kept; the entity with the value is damaged and left out,
    // and the stop names the value's line of the drawing.
    for (const char* value : {"nan", "NaN", "inf", "-inf", "infinity", "+nan"}) {
        SCOPED_TRACE(value);
        for (bool picture : {false, true}) {
            const Result r = Read(Entities(With(kLine, {{0, "POINT"}, {10, "1"}, {20, value}, {30, "4"}})), picture);
            EXPECT_EQ(r.entities, 1);
            EXPECT_EQ(r.stopLine, 26);
            EXPECT_EQ(r.text.find("nan"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("inf"), std::string::npos) << r.text;
        }
    }
}

TEST(ADXFReaderTest, TheExtentHoldsEveryPointReadAndTheOrigin)
{
    struct Case {
        const char* name;
        Pairs entities;
        bool any;
        double x1, y1, x2, y2;
    };
    // The origin always takes part: a line from (10,20) to (30,40) gives a box from (0,0) to
    // (30,40), and a lone point at (-5,-7) gives one reaching up to (0,0). With no entity there is
    // no box at all, not even one at the origin.
    const Case cases[] = {
        {"away from the origin", {{0, "LINE"}, {10, "10"}, {20, "20"}, {11, "30"}, {21, "40"}}, true, 0, 0, 30, 40},
        {"below the origin", {{0, "POINT"}, {10, "-5"}, {20, "-7"}}, true, -5, -7, 0, 0},
        {"around the origin", {{0, "LINE"}, {10, "-1"}, {20, "2"}, {11, "3"}, {21, "-4"}}, true, -1, -4, 3, 2},
        {"nothing read", {}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(Entities(c.entities));
        ADXFReader reader(in, false, 18);
        reader.Read();
        // None of the expected corners is 9, so a rectangle that GetExtent reports as filled but
        // leaves untouched fails the comparisons.
        ARect extent(9, 9, 9, 9);
        ASSERT_EQ(reader.GetExtent(&extent), c.any);
        if (!c.any)
            continue;
        EXPECT_EQ(extent.GetX(), c.x1);
        EXPECT_EQ(extent.GetY(), c.y1);
        EXPECT_EQ(extent.GetMaxX(), c.x2);
        EXPECT_EQ(extent.GetMaxY(), c.y2);
    }
}

} // namespace
