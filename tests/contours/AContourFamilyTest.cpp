#include <gtest/gtest.h>

#include <random>

#include "ContourFixtures.h"
#include "LiteralLoops.h"

namespace {

// Parents must come first and each parent chain must end at the top level.
void ExpectForest(const AContourFamily& family)
{
    std::vector<AContour*> seen;
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        AContour* c = family.ContourAt(i);
        if (c->GetParent() != nullptr) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), c->GetParent()), seen.end()) << "contour " << i;
        }
        seen.push_back(c);
    }
}

TEST(AContourFamily, AnOutlineAroundTopLevelContoursTakesThemAsChildren)
{
    AContourFamily family;
    AContour* a = MakeSquare(1, 1, 1);
    AContour* well = MakeWell(5, 5);
    AContour* outside = MakeSquare(50, 50, 1);
    AContour* b = MakeSquare(3, 3, 1);
    for (AContour* c : {a, well, outside, b})
        family.AddContour(c);
    EXPECT_EQ(Members(family), (std::vector<AContour*>{a, well, outside, b}));
    AContour* outline = MakeSquare(0, 0, 10);
    family.AddContour(outline);
    // Directly behind the outline, in reverse array order.
    EXPECT_EQ(Members(family), (std::vector<AContour*>{outside, outline, b, well, a}));
    for (AContour* c : {a, well, b})
        EXPECT_EQ(c->GetParent(), outline);
    EXPECT_EQ(outside->GetParent(), nullptr);
    EXPECT_EQ(family.ContourWithSerial(4), outline);

    family.RemoveContour(outline);
    EXPECT_EQ(Members(family), (std::vector<AContour*>{outside, b, well, a}));
    for (AContour* c : {a, well, b})
        EXPECT_EQ(c->GetParent(), nullptr);
    EXPECT_EQ(family.ContourWithSerial(4), nullptr);
    family.AddContour(outline);
    EXPECT_EQ(outline->GetSerial(), 5u);
    // Removing a contour that is not a member changes nothing.
    AContour stranger(APoint(1, 1));
    family.RemoveContour(&stranger);
    EXPECT_EQ(family.ContourCount(), 5);
}

TEST(AContourFamily, WellsAddedIntoAnOutlineStandInReverseOrder)
{
    AContourFamily family;
    AContour* o = MakeSquare(0, 0, 10);
    AContour* x = MakeWell(1, 1);
    AContour* y = MakeWell(2, 2);
    AContour* z = MakeWell(3, 3);
    for (AContour* c : {o, x, y, z})
        family.AddContour(c);
    EXPECT_EQ(Members(family), (std::vector<AContour*>{o, z, x, y}));
}

TEST(AContourFamily, AFirstVertexOnABorderGivesNoParent)
{
    AContourFamily family;
    AContour* square = MakeSquare(0, 0, 4);
    AContour* onBorder = MakeContour({{4, 1}, {6, 1}, {6, 3}, {4, 1}, {4, 1}});
    AContour* wellOnEdge = MakeWell(2, 0);
    for (AContour* c : {square, onBorder, wellOnEdge})
        family.AddContour(c);
    EXPECT_EQ(onBorder->GetParent(), nullptr);
    EXPECT_EQ(wellOnEdge->GetParent(), nullptr);
}

// Three crossing contours whose first vertices lie each inside the next: a
// damaged file. The sort still gives every contour a place.
TEST(AContourFamily, ACycleOfFirstVertexContainmentsEndsAsAForest)
{
    AContour* a = MakeContour({{12, 2}, {3, 3}, {0, 3}, {0, 0}, {3, 0}, {12, 2}});
    AContour* b = MakeContour({{7, 10}, {11, 4}, {14, 4}, {14, 0}, {10, 0}, {10, 3}, {7, 10}});
    AContour* c = MakeContour({{1.5, 1.5}, {6, 8}, {6, 12}, {9, 12}, {9, 8}, {6.5, 8}, {1.5, 1.5}});
    ASSERT_EQ(a->NestingTo(*b), AContour::kThisInside);
    ASSERT_EQ(b->NestingTo(*c), AContour::kThisInside);
    ASSERT_EQ(c->NestingTo(*a), AContour::kThisInside);
    AContour* well = MakeWell(12, 1);
    AContour* top = MakeSquare(40, 40, 1);
    std::vector<AContour*> oracle;
    AContourFamily family;
    for (AContour* k : {top, well, a, b, c}) {
        family.AddContour(k);
        oracle.push_back(k);
        std::vector<AContour*> parents;
        literal::SortByNesting(oracle);
        for (AContour* m : oracle)
            parents.push_back(m->GetParent());
        EXPECT_EQ(Members(family), oracle);
        for (size_t i = 0; i < oracle.size(); ++i)
            EXPECT_EQ(oracle[i]->GetParent(), parents[i]);
        ExpectForest(family);
    }
    // Exactly one of the cycle lost its parent.
    int topLevel = 0;
    for (AContour* k : {a, b, c})
        topLevel += k->GetParent() == nullptr;
    EXPECT_EQ(topLevel, 1);
}

TEST(AContourFamily, InnermostContourAt)
{
    AContourFamily empty;
    EXPECT_EQ(empty.InnermostContourAt(APoint(0, 0), false), nullptr);
    EXPECT_EQ(empty.FindContourNear(APoint(0, 0), 1), nullptr);

    AContourFamily family;
    AContour* outer = MakeSquare(0, 0, 10);
    AContour* island = MakeSquare(2, 2, 4);
    AContour* well = MakeWell(3, 3);
    AContour* river = MakeContour({{7, 1}, {7, 9}});
    AContour* far = MakeSquare(20, 0, 2);
    AContour* lonelyWell = MakeWell(-30, 0);
    for (AContour* c : {outer, island, well, river, far, lonelyWell})
        family.AddContour(c);
    struct Case {
        APoint p;
        bool noFallback;
        AContour* expected;
    } cases[] = {
        {{1, 1}, true, outer},
        {{4, 4}, true, island},
        {{3, 3}, true, well},
        {{3 + 5e-7, 3 - 5e-7}, true, well},
        {{7, 5}, true, outer}, // open contours contain nothing
        {{21, 1}, true, far},
        // On a border: not inside; the fallback answers it at distance 0.
        {{10, 5}, true, nullptr},
        {{10, 5}, false, outer},
        {{2, 4}, true, outer},
        {{15, 1}, true, nullptr},
        // The nearest top-level contour that is not a single point.
        {{16, 1}, false, far},
        {{-29, 0}, false, outer},
    };
    std::vector<AContour*> members = Members(family);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(family.InnermostContourAt(c.p, c.noFallback), c.expected);
        EXPECT_EQ(literal::InnermostContourAt(members, c.p, c.noFallback), c.expected);
    }
}

TEST(AContourFamily, FindContourNearByTolerance)
{
    AContourFamily family;
    AContour* outer = MakeSquare(0, 0, 10);
    AContour* first = MakeWell(5, 5);
    AContour* second = MakeWell(5.2, 5.2);
    AContour* river = MakeContour({{20, 0}, {20, 10}});
    for (AContour* c : {outer, first, second, river})
        family.AddContour(c);
    // Every sort reverses the children: the river's addition turned them back.
    ASSERT_EQ(Members(family), (std::vector<AContour*>{outer, first, second, river}));
    struct Case {
        APoint p;
        double tolerance;
        AContour* expected;
    } cases[] = {
        // Both wells lie within the tolerance: the later one in the array wins.
        {{5.1, 5.1}, 0.5, second},
        {{5.05, 5.05}, 0.1, first},
        {{5.25, 5.25}, 0.1, second},
        {{20.3, 5}, 0.5, river},
        {{20.3, 5}, 0.2, nullptr},
        {{9.8, 3}, 0.5, outer},
        // Nothing near: the enclosing contour.
        {{2, 2}, 0.5, outer},
        {{5.1, 5.1}, 0, outer},
        {{30, 5}, 0, nullptr},
        {{30, 5}, -1, river},
        {{10, 5}, 0, nullptr},
    };
    std::vector<AContour*> members = Members(family);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(family.FindContourNear(c.p, c.tolerance), c.expected);
        EXPECT_EQ(literal::FindContourNear(members, c.p, c.tolerance), c.expected);
    }
}

TEST(AContourFamily, CrossingTests)
{
    AContourFamily family;
    family.AddContour(MakeSquare(0, 0, 10));
    family.AddContour(MakeWell(5, 5));
    EXPECT_TRUE(family.NoContourCrossesSegment(ALine({1, 1}, {2, 2})));
    EXPECT_FALSE(family.NoContourCrossesSegment(ALine({4, 5}, {6, 5})));
    EXPECT_FALSE(family.NoContourCrossesSegment(ALine({5, 5}, {11, 5})));
    AContour* inside = MakeSquare(1, 1, 2);
    AContour* crossing = MakeSquare(8, 8, 4);
    AContour* aroundWell = MakeSquare(4, 4, 2);
    EXPECT_TRUE(family.NoContourCrossesContour(*inside));
    EXPECT_FALSE(family.NoContourCrossesContour(*crossing));
    EXPECT_TRUE(family.NoContourCrossesContour(*aroundWell));
    EXPECT_TRUE(family.NoContourCrossesPolygon(inside->Points()));
    EXPECT_FALSE(family.NoContourCrossesPolygon(crossing->Points()));
    EXPECT_TRUE(family.ContoursAreDisjoint());
    family.AddContour(crossing);
    EXPECT_FALSE(family.ContoursAreDisjoint());
    A_DELETE(inside);
    A_DELETE(aroundWell);
}

// A generated family: nested squares, islands, wells and open lines.
struct Generator {
    std::mt19937 random;
    explicit Generator(unsigned seed) : random(seed) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Squares on a grid of cells, nested by size, never crossing.
    AContour* Next()
    {
        int cellX = Pick(4), cellY = Pick(4);
        double x = cellX * 100, y = cellY * 100;
        switch (Pick(7)) {
        case 0:
            return MakeSquare(x + 5, y + 5, 90);
        case 1: {
            int sub = Pick(4);
            return MakeSquare(x + 10 + (sub % 2) * 40, y + 10 + (sub / 2) * 40, 35);
        }
        case 2: {
            int sub = Pick(4);
            return MakeSquare(x + 12 + (sub % 2) * 40 + Pick(3) * 10, y + 12 + (sub / 2) * 40 + Pick(3) * 10, 5);
        }
        case 3:
            return MakeWell(x + Uniform(1, 99), y + Uniform(1, 99));
        case 4: {
            double lx = x + Uniform(1, 99), ly = y + Uniform(1, 99);
            return MakeContour({{lx, ly}, {lx + 0.01, ly + 0.01}});
        }
        case 5: // on the border of a zone or at its corner
            return Pick(2) ? MakeWell(x + 5, y + 5 + Pick(10) * 10) : MakeWell(x + 95, y + 95);
        default: { // a line across the border of a zone, from either side
            double ly = y + Uniform(20, 80);
            return Pick(2) ? MakeContour({{x + 3, ly}, {x + 8, ly + 1}}) : MakeContour({{x + 8, ly}, {x + 3, ly}});
        }
        }
    }
};

TEST(AContourFamily, RandomAdditionsAndRemovalsFollowTheLiteralSort)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Generator gen(seed);
        AContourFamily family;
        std::vector<AContour*> oracle;
        std::vector<AContour*> removed;
        uint32_t added = 0;
        for (int step = 0; step < 250; ++step) {
            if (!oracle.empty() && gen.Pick(15) == 0) {
                // A move into another cell of the grid changes parents at the next sort.
                AContour* c = family.ContourAt(gen.Pick(family.ContourCount()));
                APoint offset((gen.Pick(3) - 1) * 100.0, (gen.Pick(3) - 1) * 100.0);
                for (int32_t k = 0; k < c->VertexCount(); ++k)
                    c->SetVertex(k, c->GetVertex(k) + offset);
                family.MarkDirty();
            }
            if (!oracle.empty() && gen.Pick(3) == 0) {
                AContour* c = family.ContourAt(gen.Pick(family.ContourCount()));
                family.RemoveContour(c);
                oracle.erase(std::find(oracle.begin(), oracle.end(), c));
                removed.push_back(c);
            } else {
                AContour* c = gen.Next();
                // The callers keep crossing contours out; now and then one
                // comes in all the same, as from a damaged file. Wells and
                // lines touching zones come in always.
                if (c->IsClosed() && !family.NoContourCrossesContour(*c) && gen.Pick(8) != 0) {
                    A_DELETE(c);
                    continue;
                }
                EXPECT_EQ(c->GetSerial(), 0u);
                family.AddContour(c);
                EXPECT_EQ(c->GetSerial(), added++);
                oracle.push_back(c);
            }
            if (gen.Pick(20) == 0) {
                family.MarkDirty();
                if (gen.Pick(2) == 0) {
                    family.SortByNesting();
                    literal::SortByNesting(oracle);
                }
            }
            std::vector<AContour*> parents;
            for (AContour* c : Members(family))
                parents.push_back(c->GetParent());
            literal::SortByNesting(oracle);
            ASSERT_EQ(Members(family), oracle) << "step " << step;
            for (size_t i = 0; i < oracle.size(); ++i)
                ASSERT_EQ(oracle[i]->GetParent(), parents[i]) << "step " << step;
            for (int q = 0; q < 5; ++q) {
                APoint p(gen.Uniform(-10, 410), gen.Uniform(-10, 410));
                double tolerance = q == 4 ? 3.0 : 0.0;
                ASSERT_EQ(family.FindContourNear(p, tolerance), literal::FindContourNear(oracle, p, tolerance));
                ASSERT_EQ(family.InnermostContourAt(p, false), literal::InnermostContourAt(oracle, p, false));
            }
        }
        for (AContour* c : removed)
            A_DELETE(c);
    }
}

// Points outside every zone, asked many times between changes as a grid's blocks ask them, find
// the contour of the smallest signed distance, the first in family order among equal ones.
TEST(AContourFamily, ManyPointsOutsideEveryZoneFindTheNearestContourAsTheScanDoes)
{
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        Generator gen(seed);
        AContourFamily family;
        std::vector<AContour*> oracle;
        auto add = [&](AContour* c) {
            family.AddContour(c);
            oracle.push_back(c);
        };
        for (int step = 0; step < 40; ++step) {
            AContour* c = gen.Next();
            if (c->IsClosed() && !family.NoContourCrossesContour(*c)) {
                A_DELETE(c);
                continue;
            }
            add(c);
        }
        // Long wandering lines, one of them twice, so that equal distances occur.
        for (int line = 0; line < 6; ++line) {
            APointList points;
            APoint p(gen.Uniform(0, 400), gen.Uniform(0, 400));
            for (int k = 0; k < 200; ++k) {
                points.Append(p);
                p = APoint(p.x + gen.Uniform(-3, 4), p.y + gen.Uniform(-3, 4));
            }
            add(A_NEW AContour(points));
            if (line == 2)
                add(A_NEW AContour(points));
        }
        for (int round = 0; round < 3; ++round) {
            // The scan over the family's own order and parents.
            oracle = Members(family);
            for (int q = 0; q < 400; ++q) {
                APoint p(gen.Uniform(-50, 700), gen.Uniform(-50, 700));
                // Now and then a vertex of a member, at distance 0.
                if (q % 10 == 0) {
                    AContour* c = oracle[size_t(gen.Pick(int(oracle.size())))];
                    p = c->GetVertex(gen.Pick(c->VertexCount()));
                }
                ASSERT_EQ(family.InnermostContourAt(p, false), literal::InnermostContourAt(oracle, p, false))
                    << "round " << round << " point " << q;
            }
            // The centres of a grid's blocks row by row, as an export asks: each answer starts
            // from the last one's distance, also across the jump to the next row.
            for (double y = -20.5; y < 460; y += 7)
                for (double x = -20.5; x < 460; x += 3)
                    ASSERT_EQ(family.InnermostContourAt(APoint(x, y), false),
                              literal::InnermostContourAt(oracle, APoint(x, y), false))
                        << "round " << round << " at " << x << ", " << y;
            // A change between rounds: the next ones start over.
            AContour* c = gen.Next();
            if (c->IsClosed() && !family.NoContourCrossesContour(*c))
                A_DELETE(c);
            else
                add(c);
        }
    }
}

} // namespace
