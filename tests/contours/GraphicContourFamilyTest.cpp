// Values, icons and the nesting and drawing rules of drawn and domain families.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ACntrOverrideValues.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGeographicContour.h"
#include "AGeographicFamily.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayer.h"
#include "ALayerInfo.h"
#include "ARealType.h"
#include "ERR.h"

namespace {

APointList Points(std::initializer_list<APoint> points)
{
    APointList list;
    for (const APoint& p : points)
        list.Append(p);
    return list;
}

// Repeating the first point at the end makes the ring closed. Without it the family would treat
// the shape as an open line, to which other nesting rules apply.
APointList Square(double x, double y, double size)
{
    return Points({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}});
}

// Adding does not check the nesting rules. Some tests below rely on this to build a family whose
// nesting is invalid.
AGraphicContour* Add(AGraphicContourFamily& family, const APointList& points)
{
    AGraphicContour* contour = family.CreateContour(nullptr, points);
    family.AddContour(contour);
    return contour;
}

// A layer with one contour parameter "Head" whose expression is 4.
struct HeadLayer {
    HeadLayer()
    {
        AExpression* expression = A_NEW AExpression(&layer);
        expression->SetText(String("4"));
        layer.AddParameter(AGraphicContourFamily::kContourParameter, String("Head"), String("m"), ARealType::Instance(),
                           expression);
        // The head is asked back from the layer, so the tests use the very pointer the layer knows
        // its parameter by. Values are stored and looked up under it.
        head = layer.GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
    }
    ALayer layer;
    AExpression* head = nullptr;
};

} // namespace

// The square X holds 7, the line L beside it 3, Head's expression is 4.
TEST(GraphicContourFamilyTest, EvaluateValueByModeOptionAndCurrentContour)
{
    HeadLayer fixture;
    // Declared after the fixture, so the family is destroyed before the layer it points to.
    AGraphicContourFamily family(&fixture.layer);
    AGraphicContour* x = Add(family, Square(0, 0, 10));
    AGraphicContour* l = Add(family, Points({{20, 0}, {30, 0}}));
    family.SetOverrideValue(fixture.head, x, GeneralValue(7.0));
    family.SetOverrideValue(fixture.head, l, GeneralValue(3.0));
    // The option is set on the layer and the context mode on the evaluation; a context mode of 0
    // leaves the choice to the layer's option.
    struct Case {
        const char* name;
        int32_t option;
        int32_t contextMode;
        APoint point;
        AGraphicContour* current;
        double expected;
    };
    // The point (25, 1) lies 15 to the right of X and 1 above L. Mode 0 therefore finds L and
    // gives 3, while mode 1 accepts no contour there and gives the expression's 4. Mode 2 is tried
    // at vertices, where the contour meant is beyond doubt. In the last case (5, 5) is inside X,
    // yet the current contour L decides and gives 3 instead of 7.
    const Case cases[] = {
        {"mode 0 inside X", 0, 0, {5, 5}, nullptr, 7},
        {"mode 0 falls back to the nearest line", 0, 0, {25, 1}, nullptr, 3},
        {"mode 1 outside every contour", 1, 0, {25, 1}, nullptr, 4},
        {"mode 1 inside X", 1, 0, {5, 5}, nullptr, 7},
        {"other option words act as 1", 5, 0, {25, 1}, nullptr, 4},
        {"mode 2 at X's vertex", 2, 0, {0, 0}, nullptr, 7},
        {"mode 2 at L's end", 2, 0, {30, 0}, nullptr, 3},
        {"the context's mode 2 wins over option 0", 0, 2, {20, 0}, nullptr, 3},
        {"the current contour of the layer", 1, 0, {5, 5}, l, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.layer.GetLayerInfo()->SetOptions(c.option);
        AEvalContext context;
        context.SetPoint(c.point);
        context.SetEvaluationMode(c.contextMode);
        // The contour and its layer are set together, since a current contour counts for the layer
        // it belongs to.
        if (c.current) {
            context.SetCurrentContour(c.current);
            context.SetCurrentContourLayer(&fixture.layer);
        }
        GeneralValue value = family.GetContourValue(&fixture.layer, context);
        EXPECT_EQ(value.GetStatus(), 0);
        EXPECT_NEAR(value.GetReal(), c.expected, 1e-9);
        // The evaluation fills in the layer and the parameter key itself; the test set neither on
        // the context.
        EXPECT_EQ(context.GetLayer(), &fixture.layer);
        EXPECT_EQ(context.GetParameterKey(), fixture.head);
    }
    EXPECT_DOUBLE_EQ(x->EvaluateFirstParameter(&fixture.layer).GetReal(), 7);
}

// At a point the family gives the value of the contour its search finds there; when every
// member's value is the same, whichever member it computes gives the same value and status.
TEST(GraphicContourFamilyTest, ValuesAtPointsAreThoseOfTheContourTheSearchFinds)
{
    // Texts without an override give all members the same value, so any member may be computed.
    // "NA" and "1 / 0" try this with values that are not plain numbers. An override makes one
    // member differ, so there the right contour has to be found.
    struct Case {
        const char* text;
        bool override;
        bool onlyWells;
    } cases[] = {
        {"4", false, false}, {"4", true, false},   {"2 * 3 - 1", false, false}, {"NA", false, false},
        {"1 / 0", false, false}, {"4", false, true}, {"4", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.override ? ", an override" : "") + (c.onlyWells ? ", wells" : ""));
        HeadLayer fixture;
        fixture.head->SetText(String(c.text));
        AGraphicContourFamily family(&fixture.layer);
        std::vector<AGraphicContour*> members;
        if (!c.onlyWells) {
            members.push_back(Add(family, Square(0, 0, 10)));
            members.push_back(Add(family, Square(2, 2, 3))); // inside the first
            members.push_back(Add(family, Points({{20, 0}, {30, 0}, {30, 10}})));
        }
        // The wells are added in each case, so the well at (-5, 12) is always the last member and
        // the one that takes the override of 3.
        members.push_back(Add(family, Points({{15, 15}})));
        members.push_back(Add(family, Points({{-5, 12}})));
        if (c.override)
            family.SetOverrideValue(fixture.head, members[members.size() - 1], GeneralValue(3.0));
        // Steps of 2.5 are exact in binary, so both ends are reached: 21 by 13 points, 273 for
        // each case. Among them are corners and sides of the large square, the ends of the open
        // line and the well at (15, 15).
        for (double x = -10; x <= 40; x += 2.5) {
            for (double y = -10; y <= 20; y += 2.5) {
                AEvalContext context(x, y, GeneralValue(), GeneralValue(), 1);
                const GeneralValue value = family.GetContourValue(&fixture.layer, context);
                GeneralValue expected;
                AEvalContext at(x, y, GeneralValue(), GeneralValue(), 1);
                // The expected value is computed the direct way: the contour found is made
                // current, which leaves the family nothing to search for.
                if (AContour* found = family.FindContourNear(APoint(x, y), -1)) {
                    at.SetCurrentContour(found);
                    at.SetCurrentContourLayer(&fixture.layer);
                    expected = family.GetContourValue(&fixture.layer, at);
                } else {
                    // With no contour found, the expression alone gives the value.
                    expected = fixture.head->Eval(at);
                }
                ASSERT_EQ(value.GetStatus(), expected.GetStatus()) << x << ", " << y;
                const double a = value.GetReal(), b = expected.GetReal();
                // Comparing bytes is stricter than comparing numbers: 0.0 and -0.0 differ, and a
                // NaN equals itself when its bits are the same, which == would deny.
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x << ", " << y;
            }
        }
    }
}

TEST(GraphicContourFamilyTest, EmptyFamiliesAndLayersWithoutContourParameters)
{
    HeadLayer fixture;
    AGraphicContourFamily family(&fixture.layer);
    // Option 2 looks for a contour by its vertices. An empty family has none, so the expression's
    // 4 is the answer.
    fixture.layer.GetLayerInfo()->SetOptions(2);
    AEvalContext context;
    EXPECT_DOUBLE_EQ(family.GetContourValue(&fixture.layer, context).GetReal(), 4);

    ALayer bare;
    AGraphicContourFamily plain(&bare);
    AGraphicContour* x = Add(plain, Square(0, 0, 1));
    // The context comes from the call above and has been used with the other layer. The answer
    // must still be a valid 0, not the 4 of that layer's head.
    GeneralValue value = plain.GetContourValue(&bare, context);
    EXPECT_EQ(value.GetStatus(), 0);
    EXPECT_EQ(value.GetReal(), 0);
    EXPECT_EQ(x->EvaluateFirstParameter(&bare).GetReal(), 0);
}

TEST(GraphicContourFamilyTest, IconsAreRealValuesUnderTheReservedKey)
{
    AGraphicContourFamily family(nullptr);
    AGraphicContour* a = Add(family, Square(0, 0, 1));
    AGraphicContour* b = Add(family, Square(5, 0, 1));
    EXPECT_EQ(family.GetContourIcon(a), 0);
    EXPECT_FALSE(family.ContourHasIcon(a));
    family.SetContourIcon(a, 11);
    family.SetContourIcon(b, 2);
    EXPECT_EQ(family.GetContourIcon(a), 11);
    EXPECT_EQ(family.GetContourValues().GetValueType(AGraphicContourFamily::kIconKey), ARealType::Instance());
    // Written straight into the table to get a fraction in. The icon number drops it, so 2.9 reads
    // as 2 and is not rounded to 3.
    family.GetContourValues().SetContourValue(AGraphicContourFamily::kIconKey, b, GeneralValue(2.9));
    EXPECT_EQ(family.GetContourIcon(b), 2);
    // Icon 0 means none, so setting it takes the icon away, and only from this contour.
    family.SetContourIcon(a, 0);
    EXPECT_FALSE(family.ContourHasIcon(a));
    EXPECT_TRUE(family.ContourHasIcon(b));
}

TEST(GraphicContourFamilyTest, InformationFamiliesKeepOpenLinesApart)
{
    AGraphicContourFamily family(nullptr);
    Add(family, Square(0, 0, 10));
    EXPECT_TRUE(family.IsNestingValid());
    EXPECT_TRUE(family.HasClosedContour());
    const APointList inside = Points({{2, 2}, {4, 4}});
    // The line from (2, 2) to (4, 4) touches no side of the square but lies inside it, and that
    // alone is enough to refuse an open line. The ring and the single point tried next are allowed
    // inside.
    EXPECT_FALSE(family.NoContourCrossesPolygon(inside, false, false));
    EXPECT_TRUE(family.NoContourCrossesPolygon(Square(2, 2, 2), true, false));
    EXPECT_TRUE(family.NoContourCrossesPolygon(Points({{3, 3}}), false, true));
    EXPECT_TRUE(family.NoContourCrossesPolygon(Points({{20, 2}, {24, 4}}), false, false));
    // Passed as closed so that the rule for open lines can't be what refuses it: the stretch from
    // x = 5 to 15 crosses the side at x = 10.
    EXPECT_FALSE(family.NoContourCrossesPolygon(Points({{5, 5}, {15, 5}}), true, false));
    Add(family, inside);
    EXPECT_FALSE(family.IsNestingValid());

    AGraphicContourFamily lines(nullptr);
    Add(lines, Points({{0, 0}, {1, 1}}));
    EXPECT_FALSE(lines.HasClosedContour());
}

TEST(GraphicContourFamilyTest, DomainFamiliesNestTwoLevelsAndGuardIslands)
{
    AGeographicFamily family(nullptr);
    // The cast holds because a domain family creates contours of this class.
    auto* outline = static_cast<AGeographicContour*>(Add(family, Square(0, 0, 10)));
    auto* island = static_cast<AGeographicContour*>(Add(family, Square(2, 2, 4)));
    EXPECT_TRUE(island->IsIsland());
    EXPECT_FALSE(outline->IsIsland());
    EXPECT_TRUE(family.IsNestingValid());
    // A well inside the outline is fine, inside the island it is not.
    EXPECT_TRUE(family.NoContourCrossesPolygon(Points({{8, 8}}), false, true));
    // The island covers 2 to 6 both ways, so (3, 3) is within it and (8, 8) above is not.
    EXPECT_FALSE(family.NoContourCrossesPolygon(Points({{3, 3}}), false, true));
    // An open line inside the outline is allowed here, unlike in an information family.
    EXPECT_TRUE(family.NoContourCrossesPolygon(Points({{7, 1}, {9, 1}}), false, false));
    // Enclosing the island is refused too.
    EXPECT_FALSE(family.NoContourCrossesPolygon(Square(1, 1, 6), true, false));

    EXPECT_FALSE(island->IsHighlighted());
    outline->SetFlags(AGraphicItem::kSelected);
    // Only the outline was selected. The island takes its highlight from the contour around it.
    EXPECT_TRUE(island->IsHighlighted());
    EXPECT_TRUE(outline->IsHighlighted());

    // Added without a check, this well lies inside the island, and the check of the whole family
    // has to notice it.
    Add(family, Points({{3, 3}}));
    EXPECT_FALSE(family.IsNestingValid());
}

// Storing a value makes the table a dependent of the contour; the contour's
// deletion (aspect 2000) takes its values.
TEST(GraphicContourFamilyTest, DeletedContoursLoseTheirValues)
{
    HeadLayer fixture;
    AGraphicContourFamily family(&fixture.layer);
    AGraphicContour* a = Add(family, Square(0, 0, 1));
    AGraphicContour* b = Add(family, Square(5, 0, 1));
    family.SetOverrideValue(fixture.head, a, GeneralValue(1.0));
    family.SetOverrideValue(fixture.head, b, GeneralValue(2.0));
    family.SetContourIcon(a, 5);
    // The contour leaves the family before it is deleted. Its values are still in the table at
    // this point, and the deletion is what removes them.
    family.RemoveContour(a);
    EXPECT_EQ(a->GetFamily(), nullptr);
    A_DELETE(a);
    ACntrOverrideValues& table = family.GetContourValues();
    // Head had values for both contours and keeps that of the second. The icon key had only the
    // deleted contour's value and is left with none.
    EXPECT_EQ(table.CountValues(AOverrideValues::KeyOf(fixture.head)), 1);
    EXPECT_EQ(table.CountValues(AGraphicContourFamily::kIconKey), 0);
    EXPECT_DOUBLE_EQ(family.GetOverrideValue(fixture.head, b, true).GetReal(), 2);
    EXPECT_FALSE(family.IsNotOverridden(fixture.head, b));
}

TEST(GraphicContourFamilyTest, MarksAndNames)
{
    AGraphicContour contour(APoint(1, 1));
    EXPECT_FALSE(contour.IsMarked());
    contour.SetMark();
    EXPECT_TRUE(contour.IsMarked());
    contour.ClearMark();
    EXPECT_FALSE(contour.IsMarked());
    EXPECT_TRUE(contour.GetName().IsEmpty());
    contour.SetName(String("Well"));
    EXPECT_EQ(contour.GetName().Length(), 4);
    // The flags are compared exactly, so a further bit set by default, such as the selected one,
    // would fail here.
    EXPECT_EQ(contour.GetFlags(), uint32_t(AGraphicItem::kVisible | AGraphicItem::kDrawable |
                                           AGraphicItem::kSelectable | AGraphicItem::kMovable));
}

TEST(GraphicContourFamilyTest, EvaluateParameterAnswersZeroWhileAFailureIsCleanedUp)
{
    HeadLayer fixture;
    AGraphicContourFamily family(&fixture.layer);
    AGraphicContour* x = Add(family, Square(0, 0, 10));
    family.SetOverrideValue(fixture.head, x, GeneralValue(7.0));
    AEvalContext context;
    // A contour evaluated directly needs the layer and the key in the context, which the family's
    // own evaluation would otherwise fill in.
    context.SetLayer(&fixture.layer);
    context.SetParameterKey(fixture.head);
    EXPECT_DOUBLE_EQ(x->EvaluateParameter(context).GetReal(), 7);
    // Starts at -1 so that the 0 expected below can only come from the evaluation.
    GeneralValue during(-1.0);
    ERR_FRAME(frame, "GraphicContourFamilyTest") {
        ERR_FailSilent();
    }
    ERR_ON_FAILURE(frame) {
        // Must run before the recovery, while the failure is still pending. The same call with the
        // same context gave 7 above.
        during = x->EvaluateParameter(context);
        ERR_Recover(&frame);
    }
    EXPECT_EQ(during.GetStatus(), 0);
    EXPECT_EQ(during.GetReal(), 0);
}

TEST(GraphicContourFamilyTest, SyncOverrideKeysFollowsTheLayersParameters)
{
    HeadLayer fixture;
    AGraphicContourFamily family(&fixture.layer);
    ACntrOverrideValues& values = family.GetContourValues();
    const AOverrideValues::Key head = AOverrideValues::KeyOf(fixture.head);
    // Creating a family does not make the key. It comes with the first sync or the first value
    // stored.
    EXPECT_FALSE(values.HasKey(head));
    family.SyncOverrideKeys(fixture.layer, fixture.layer.GetInfo()->GetParameters(), nullptr);
    EXPECT_TRUE(values.HasKey(head));
    EXPECT_TRUE(values.HasKey(AGraphicContourFamily::kIconKey));
    YBlock<AExpression*> removed;
    removed.InsertAt(fixture.head, -1);
    ALayerInfo empty;
    // The layer information has no parameters and the list names Head as removed, so its key goes.
    // The icon key belongs to no parameter and has to survive.
    family.SyncOverrideKeys(fixture.layer, empty.GetParameters(), &removed);
    EXPECT_FALSE(values.HasKey(head));
    EXPECT_TRUE(values.HasKey(AGraphicContourFamily::kIconKey));
}

namespace {

// The answer of the loop over every member, which the index must not change.
bool NoneCrossesLiterally(AGraphicContourFamily& family, const APointList& points, bool closed, bool onePoint)
{
    // Each member is asked in turn, and one objection is enough. An empty family refuses nothing.
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        int relation = family.ContourAt(i)->RelationToPolygon(points);
        if (family.ContourAt(i)->MeetsPolygon(points))
            return false;
        // An open line must be apart from each member, so lying inside a ring is refused even
        // without contact. Rings and single points only have to avoid contact.
        if (!closed && !onePoint && relation != AContour::kApart)
            return false;
    }
    return true;
}

} // namespace

// Small rings, long lines and points in two clusters far apart, with lines and
// rings tried everywhere: across both clusters, along a cell's side, through
// corners, inside rings and beside them.
TEST(GraphicContourFamilyTest, CrossingChecksAgreeWithTheLoopOverEveryMember)
{
    AGraphicContourFamily family(nullptr);
    // A fixed start gives the same sequence of numbers in each run, so a failing probe can be
    // found again by its index.
    uint32_t seed = 7;
    auto next = [&seed](double range) {
        // Unsigned overflow wraps, which the generator relies on. The low 8 bits are dropped and
        // the other 24 are divided by 2^24, giving a fraction below 1, so the range itself is
        // never reached. From seed 7 the first number for a range of 1000 is about 798.5.
        seed = seed * 1103515245u + 12345u;
        return double(seed >> 8) / double(1 << 24) * range;
    };
    for (double origin : {0.0, 500000.0}) {
        for (int i = 0; i < 300; ++i) {
            const double x = origin + next(1000), y = origin + next(1000);
            APointList shape = i % 3 == 0   ? Square(x, y, 1 + next(20))
                               : i % 3 == 1 ? Points({{x, y}, {origin + next(1000), origin + next(1000)}})
                                            : Points({{x, y}});
            const bool closed = i % 3 == 0, onePoint = i % 3 == 2;
            // Only shapes that pass the check are added, so the members keep the rule against
            // those before them, and the family ends up with fewer than the 600 shapes tried.
            if (family.NoContourCrossesPolygon(shape, closed, onePoint))
                Add(family, shape);
        }
    }
    // With few members the comparison below would prove little.
    ASSERT_GT(family.ContourCount(), 50);
    int refused = 0;
    // The cluster changes with i % 2 and the kind of probe with i % 5, so each of the five kinds
    // gets 600 probes spread evenly over both clusters.
    for (int i = 0; i < 3000; ++i) {
        const double origin = i % 2 == 0 ? 0.0 : 500000.0;
        APointList probe;
        bool closed = false, onePoint = false;
        switch (i % 5) {
        case 0: // a long line within a cluster
            probe = Points({{origin + next(1000), origin + next(1000)}, {origin + next(1000), origin + next(1000)}});
            break;
        case 1: // from one cluster to the other
            // Such a line spans the wide empty space between the clusters, where a search by cells
            // has the most to pass through.
            probe = Points({{next(1000), next(1000)}, {500000 + next(1000), 500000 + next(1000)}});
            break;
        case 2: // a horizontal or vertical line through members' corners
        {
            // The random number stays below the count, so the index cut down from it is valid.
            const APointList corner = family.ContourAt(int32_t(next(family.ContourCount())))->Points();
            const APoint c = corner.GetPoint(0);
            // The line reuses the corner's exact coordinate, so it runs through the corner itself
            // and not merely close to it. This tries the case where touching decides the answer.
            probe = i % 2 == 0 ? Points({{c.x - next(300), c.y}, {c.x + next(300), c.y}})
                               : Points({{c.x, c.y - next(300)}, {c.x, c.y + next(300)}});
            break;
        }
        case 3: // a ring
            probe = Square(origin + next(1000), origin + next(1000), 1 + next(200));
            closed = true;
            break;
        default: // a point
            probe = Points({{origin + next(1000), origin + next(1000)}});
            onePoint = true;
            break;
        }
        const bool literal = NoneCrossesLiterally(family, probe, closed, onePoint);
        EXPECT_EQ(family.NoContourCrossesPolygon(probe, closed, onePoint), literal) << "probe " << i;
        refused += literal ? 0 : 1;
    }
    // Refusals must lie between 300 and 2700 of the 3000 probes. If nearly all probes had the same
    // answer, a check that always gave it could pass the comparison above.
    EXPECT_GT(refused, 300);
    EXPECT_LT(refused, 2700);
}
