// The block aggregates over the contours of information layers: which contours
// a block takes, the selectors, sums with overrides, weighted sums, failures,
// and totals equal to those of the walk over every contour.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../brenix/GridWorld.h"
#include "ABlockContourTotals.h"
#include "ABlockKey.h"
#include "AContourBlockTotals.h"
#include "AContourLayer.h"
#include "AEvalContext.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerTypeRegistrar.h"
#include "APendingError.h"
#include "ARealType.h"

namespace {

// A kind of layer without contours.
ALayer* MakePlain(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW ALayer(owner, parent, AScreenPoint{}, kind, manager);
}

ALayerType PlainKind()
{
    ALayerType type;
    type.creator = MakePlain;
    return type;
}

ALayerTypeRegistrar gPlain("GridAggregatesPlain", PlainKind());

intptr_t KeyOf(int32_t row, int32_t column)
{
    return ABlockKey(ABlockIndex(row, column)).Word();
}

// The block (row, column) as the aggregates see it, a closed rectangle.
APointList BlockPolygonOf(AGraphicGrid& grid, int32_t row, int32_t column)
{
    const ARect rect = grid.GetBlockRect(ABlockId(row, column));
    APointList block;
    for (const APoint& p : {APoint(rect.GetX(), rect.GetY()), APoint(rect.GetMaxX(), rect.GetY()),
                            APoint(rect.GetMaxX(), rect.GetMaxY()), APoint(rect.GetX(), rect.GetMaxY()),
                            APoint(rect.GetX(), rect.GetY())})
        block.Append(p);
    return block;
}

} // namespace

class GridAggregatesTest : public GridWorld {
protected:
    void SetUp() override
    {
        GridWorld::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        AContourBlockTotals::Install();
        // 3 columns and 2 rows of 10 by 10 from the origin; row 1 is the lower one.
        MakeGrid(0, 0, 30, 20, 0, 30 / 2.5, 20 / 1.5);
    }
    void TearDown() override
    {
        for (AExpression* expression : expressions)
            A_DELETE(expression);
        AContourBlockTotals::Uninstall();
        GridWorld::TearDown();
    }
    // An information layer whose first parameter computes to first.
    AContourLayer* Contours(const char* name, const char* first)
    {
        AContourLayer::RegisterKinds();
        auto* contours =
            dynamic_cast<AContourLayer*>(manager.CreateLayer(String(name), String("Information"), nullptr));
        contours->GetParameterExpression(0xffff, 0)->SetText(String(first));
        return contours;
    }
    AExpression* Parameter(AContourLayer* contours, const char* name, const char* text)
    {
        auto* expression = A_NEW AExpression(contours);
        expression->SetText(String(text));
        contours->AddParameter(16, String(name), String(""), ARealType::Instance(), expression);
        contours->SyncFamilyKeys(nullptr);
        return expression;
    }
    AGraphicContour* Add(AContourLayer* contours, std::vector<APoint> points)
    {
        APointList list;
        for (const APoint& p : points)
            list.Append(p);
        AGraphicContour* contour = contours->CreateContour(list);
        contours->AddContour(contour);
        return contour;
    }
    GeneralValue Eval(const char* text, intptr_t key, AEvalContext::ObjectKind kind = AEvalContext::kBlockObject)
    {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        expressions.push_back(expression);
        String errors;
        if (!expression->Check(errors))
            ADD_FAILURE() << text << ": " << errors.CStr();
        AEvalContext context(0, 0, GeneralValue(), GeneralValue(), 1);
        context.SetLayer(layer);
        context.SetObjectIndex(key, kind);
        return expression->Eval(context);
    }
    double Value(const char* text, int32_t row, int32_t column)
    {
        const GeneralValue value = Eval(text, KeyOf(row, column));
        EXPECT_TRUE(value.IsValid()) << text << " at " << row << ", " << column;
        return value.GetReal();
    }

    APointList BlockPolygon(int32_t row, int32_t column) { return BlockPolygonOf(*layer->GetGrid(), row, column); }
    // The walk over every contour and every segment of the layer in the block: the count and
    // the weighted sum of the contours' values.
    template <class ValueOf>
    std::pair<double, double> WalkTotals(AContourLayer* contours, int32_t row, int32_t column, ValueOf&& valueOf)
    {
        const APointList block = BlockPolygon(row, column);
        AGraphicContourFamily* family = contours->GetFamily();
        double n = 0, sum = 0;
        for (int32_t i = 0; i < family->ContourCount(); ++i) {
            AContour* contour = family->ContourAt(i);
            const int relation = contour->RelationToPolygon(block);
            if (relation != AContour::kCrossing && relation != AContour::kInside)
                continue;
            n += 1;
            const double value = valueOf(contour);
            sum += contour->IsOnePoint() ? value : value * block.LengthInsideQuad(contour->Points());
        }
        return {n, sum};
    }
    // Every block's count and weighted sum over the layer, whose first parameter computes to
    // value, equal to the bit to those of the walk over every contour and every segment; the
    // blocks asked row by row, or in the order given.
    void ExpectTheTotalsOfTheWalk(AContourLayer* contours, double value, std::vector<ABlockIndex> order = {})
    {
        const std::string name = contours->GetName().CStr();
        const std::string count = "CountObjectsInBlock(" + name + ")", weighted = "WSumObjectsInBlock(" + name + ")";
        AGraphicGrid* grid = layer->GetGrid();
        if (order.empty())
            for (int32_t r = 1; r <= grid->GetRowCount(); ++r)
                for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
                    order.push_back(ABlockIndex(r, c));
        for (const ABlockIndex& at : order) {
            const auto [n, sum] = WalkTotals(contours, at.row, at.column, [&](AContour*) { return value; });
            EXPECT_EQ(Value(count.c_str(), at.row, at.column), n) << at.row << ", " << at.column;
            EXPECT_EQ(Value(weighted.c_str(), at.row, at.column), sum) << at.row << ", " << at.column;
        }
    }
    // Walks of short steps from random starts, whose segments the index files by cell.
    void AddWalks(AContourLayer* contours, int count, int steps, double from, double to, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(from, to), step(-3, 3);
        for (int i = 0; i < count; ++i) {
            std::vector<APoint> walk{{coordinate(random), coordinate(random)}};
            for (int k = 0; k < steps; ++k)
                walk.push_back({walk.back().x + step(random), walk.back().y + step(random)});
            Add(contours, walk);
        }
    }

    std::vector<AExpression*> expressions;
};

TEST_F(GridAggregatesTest, BlocksCountSumAndWeighTheContoursTheyTake)
{
    AContourLayer* wells = Contours("Wells", "2");
    AExpression* rate = Parameter(wells, "Rate", "5");
    Add(wells, {{5, 5}});
    Add(wells, {{10, 5}}); // on the outline of blocks (1, 1) and (1, 2)
    AGraphicContour* overridden = Add(wells, {{7, 3}});
    AGraphicContour* lonely = Add(wells, {{25, 15}});
    wells->GetFamily()->SetOverrideValue(rate, overridden, GeneralValue(7.0));
    wells->GetFamily()->SetOverrideValue(rate, lonely, GeneralValue(-1.0));
    AContourLayer* rivers = Contours("Rivers", "3");
    Add(rivers, {{5, 15}, {25, 15}});
    AContourLayer* bends = Contours("Bends", "1");
    Add(bends, {{12, -5}, {12, 12}, {18, 12}, {18, -5}}); // crosses block (1, 2) four times
    AContourLayer* zones = Contours("Zones", "1");
    Add(zones, {{-5, -5}, {35, -5}, {35, 25}, {-5, 25}, {-5, -5}});
    struct Case {
        const char* text;
        int32_t row;
        int32_t column;
        double expected;
    } cases[] = {
        {"CountObjectsInBlock(Wells)", 1, 1, 3},
        {"CountObjectsInBlock(Wells)", 1, 2, 1},
        {"CountObjectsInBlock(Wells)", 2, 2, 0},
        {"SumObjectsInBlock(Wells)", 1, 1, 6},
        {"SumObjectsInBlock(Wells.Rate)", 1, 1, 17},
        {"SumObjectsInBlock(Wells.Rate)", 2, 3, -1},
        {"WSumObjectsInBlock(Wells.Rate)", 1, 1, 17},
        {"WSumObjectsInBlock(Rivers)", 2, 2, 30},
        {"WSumObjectsInBlock(Rivers)", 2, 1, 15},
        {"CountObjectsInBlock(Rivers)", 1, 2, 0},
        {"CountObjectsInBlock(Bends)", 1, 2, 1},
        {"CountObjectsInBlock(Zones)", 1, 1, 0},
        {"CountObjectsInBlock(Wells) + CountObjectsInBlock(Rivers)", 2, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.text, c.row, c.column), c.expected) << c.text << " at " << c.row << ", " << c.column;
}

TEST_F(GridAggregatesTest, SelectorsPickOneKindByTheirFloorRemainder)
{
    // Block (1, 2): one one-point contour, two open and three closed ones.
    AContourLayer* mixed = Contours("Mixed", "1");
    Add(mixed, {{15, 5}});
    Add(mixed, {{11, 1}, {19, 1}});
    Add(mixed, {{11, 3}, {13, 3}});
    for (double x : {12.0, 16.0})
        Add(mixed, {{x, 5}, {x + 2, 5}, {x + 1, 7}, {x, 5}});
    Add(mixed, {{12, 8}, {14, 8}, {13, 9.5}, {12, 8}});
    struct Case {
        const char* selector;
        double expected;
    } cases[] = {
        {"", 6}, {", 0", 1}, {", 1", 2}, {", 2", 3}, {", 3", 1}, {", 4.9", 2}, {", -1", 3}, {", -2", 2}, {", -3", 1},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("CountObjectsInBlock(Mixed") + c.selector + ")";
        EXPECT_EQ(Value(text.c_str(), 1, 2), c.expected) << text;
    }
}

TEST_F(GridAggregatesTest, AggregatesWithoutABlockOrAContourLayerFailSilently)
{
    AContourLayer* wells = Contours("Wells", "2");
    Add(wells, {{5, 5}});
    ASSERT_NE(manager.CreateLayer(String("Plain"), String("GridAggregatesPlain"), nullptr), nullptr);
    struct Case {
        const char* text;
        intptr_t key;
        AEvalContext::ObjectKind kind;
    } cases[] = {
        {"CountObjectsInBlock(Wells)", -1, AEvalContext::kNoObject},
        {"CountObjectsInBlock(Wells)", KeyOf(1, 1), AEvalContext::kElementObject},
        {"CountObjectsInBlock(Wells)", KeyOf(3, 1), AEvalContext::kBlockObject},
        {"CountObjectsInBlock(1)", KeyOf(1, 1), AEvalContext::kBlockObject},
        {"CountObjectsInBlock(Wells, 1 / 0)", KeyOf(1, 1), AEvalContext::kBlockObject},
        // The inner call ends the outer call's total.
        {"CountObjectsInBlock(Wells, CountObjectsInBlock(Wells))", KeyOf(1, 1), AEvalContext::kBlockObject},
    };
    for (const Case& c : cases) {
        APendingError::Set(APendingError::kError, 12, 345);
        EXPECT_EQ(Eval(c.text, c.key, c.kind).GetStatus(), GeneralValue::kError) << c.text;
        EXPECT_EQ(APendingError::MessageNumber(), 0) << c.text;
    }
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 1, 1), 1);
    // A layer without contours, no layer or a missing parameter is no name the first argument can take.
    for (const char* text :
         {"CountObjectsInBlock(Plain)", "CountObjectsInBlock(Nowhere)", "SumObjectsInBlock(Wells.Missing)"}) {
        AExpression expression(layer);
        expression.SetText(String(text));
        String errors;
        EXPECT_FALSE(expression.Check(errors)) << text;
    }
    AContourBlockTotals::Uninstall();
    EXPECT_EQ(Eval("CountObjectsInBlock(Wells)", KeyOf(1, 1)).GetStatus(), GeneralValue::kError);
    AContourBlockTotals::Install();
    layer->SetGrid(nullptr);
    EXPECT_EQ(Eval("CountObjectsInBlock(Wells)", KeyOf(1, 1)).GetStatus(), GeneralValue::kError);
}

TEST_F(GridAggregatesTest, TotalsEqualThoseOfTheWalkOverEveryContour)
{
    MakeGrid(0, 0, 100, 100, 0, 100 / 9.5, 100 / 9.5);
    AContourLayer* wells = Contours("Wells", "3");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-5, 105);
    for (int i = 0; i < 400; ++i)
        Add(wells, {{coordinate(random), coordinate(random)}});
    // Wells on lines and corners of the grid.
    for (int i = 0; i <= 10; ++i)
        Add(wells, {{10.0 * i, 10.0 * (i % 4)}});
    for (int i = 0; i < 30; ++i) {
        std::vector<APoint> line;
        for (int k = 0; k < 6; ++k)
            line.push_back({coordinate(random), coordinate(random)});
        Add(wells, line);
    }
    // Walks of short steps, whose segments the index files by cell.
    std::uniform_real_distribution<double> step(-3, 3);
    for (int i = 0; i < 10; ++i) {
        std::vector<APoint> walk{{coordinate(random), coordinate(random)}};
        for (int k = 0; k < 50; ++k)
            walk.push_back({walk.back().x + step(random), walk.back().y + step(random)});
        Add(wells, walk);
    }
    ExpectTheTotalsOfTheWalk(wells, 3);
}

// Lines that end just beside blocks: within a segment's own tolerance, which grows with its
// length; nearly axis-parallel ones; also at coordinates of a map projection.
TEST_F(GridAggregatesTest, LinesBesideTheBlocksTotalAsTheWalkDoes)
{
    for (const APoint origin : {APoint(0, 0), APoint(500000, 6000000)}) {
        SCOPED_TRACE(origin.x);
        MakeGrid(origin.x, origin.y, 100, 100, 0, 100 / 9.5, 100 / 9.5);
        AContourLayer* rivers = Contours(origin.x == 0 ? "Rivers" : "FarRivers", "3");
        auto at = [&](double x, double y) { return APoint(origin.x + x, origin.y + y); };
        auto beside = [](double v, int ulps) {
            for (int i = 0; i < ulps; ++i)
                v = std::nextafter(v, INFINITY);
            return v;
        };
        // Long lines ending short of a grid line by less than their tolerance, a millionth of their length.
        for (int k = 1; k <= 9; ++k) {
            Add(rivers, {at(-2000, 5.5 + 10 * k), at(20 - k * 1e-4, 5.5 + 10 * k)});
            Add(rivers, {at(4.5 + 10 * k, 3000), at(4.5 + 10 * k, 60 + k * 1e-4)});
        }
        // Nearly vertical and nearly horizontal lines, off the axis by a few units of their last
        // place, ending a little before a block they point at.
        for (int ulps : {1, 2, 7, 1000}) {
            const APoint a = at(35, -30), b = at(35, 9.9999);
            Add(rivers, {a, APoint(beside(b.x, ulps), b.y)});
            const APoint c = at(-30, 45), d = at(49.9999, 45);
            Add(rivers, {c, APoint(d.x, beside(d.y, ulps))});
        }
        // Walks of short steps across the grid, one of them closed, and a line inside one block.
        std::mt19937 random(3);
        std::uniform_real_distribution<double> step(-2.5, 2.5);
        for (int i = 0; i < 6; ++i) {
            std::vector<APoint> walk{at(10 + 15 * i, 50)};
            for (int k = 0; k < 80; ++k)
                walk.push_back({walk.back().x + step(random), walk.back().y + step(random)});
            if (i == 5)
                walk.push_back(walk.front());
            Add(rivers, walk);
        }
        Add(rivers, {at(71, 71), at(78, 72), at(75, 79)});
        ExpectTheTotalsOfTheWalk(rivers, 3);
    }
}

// A grid's export asks its blocks row by row from left to right; an expression may ask them in
// any order, and one row's blocks between those of another.
TEST_F(GridAggregatesTest, BlocksAskedInAnyOrderTotalAsTheWalkDoes)
{
    MakeGrid(0, 0, 100, 100, 0, 100 / 19.5, 100 / 9.5);
    AContourLayer* rivers = Contours("Rivers", "3");
    AddWalks(rivers, 12, 60, -5, 105, 5);
    Add(rivers, {{-50, 50}, {150, 50.5}}); // one long segment over the whole grid
    Add(rivers, {{33, 33}});
    AGraphicGrid* grid = layer->GetGrid();
    std::vector<ABlockIndex> rows, columns, backwards;
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r)
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
            rows.push_back(ABlockIndex(r, c));
    for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
        for (int32_t r = 1; r <= grid->GetRowCount(); ++r)
            columns.push_back(ABlockIndex(r, c));
    backwards.assign(rows.rbegin(), rows.rend());
    std::vector<ABlockIndex> shuffled = rows;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(9));
    for (const auto* order : {&columns, &backwards, &shuffled}) {
        SCOPED_TRACE(order == &columns ? "columns" : order == &backwards ? "backwards" : "shuffled");
        ExpectTheTotalsOfTheWalk(rivers, 3, *order);
    }
}

// A contour's value that totals the same layer in another block, while the first block's
// segments are being totalled and its row is being swept.
TEST_F(GridAggregatesTest, AValueThatTotalsItsOwnLayerElsewhereTotalsAsTheWalkDoes)
{
    MakeGrid(0, 0, 100, 100, 0, 100 / 9.5, 100 / 9.5);
    AContourLayer* rivers = Contours("Rivers", "3");
    AddWalks(rivers, 8, 50, 0, 100, 11);
    AContourBlockTotals totals;
    // The count of the layer's contours in the block diagonally across the grid.
    struct Elsewhere : AExpression {
        Elsewhere(AGraphicGrid& grid, AContourLayer& layer, AContourBlockTotals& totals)
            : AExpression(nullptr), grid(grid), layer(layer), totals(totals)
        {
        }
        GeneralValue Eval(AEvalContext& context) override
        {
            double count = 0;
            EXPECT_TRUE(totals.Compute(layer, BlockPolygonOf(grid, 11 - row, 11 - column), 7, ABlockContourTotals::kCount,
                                       nullptr, context, &count));
            return GeneralValue(count);
        }
        AGraphicGrid& grid;
        AContourLayer& layer;
        AContourBlockTotals& totals;
        int32_t row = 0, column = 0;
    } elsewhere(*layer->GetGrid(), *rivers, totals);
    AEvalContext context(0, 0, GeneralValue(), GeneralValue(), 1);
    for (int32_t r = 1; r <= 10; ++r) {
        for (int32_t c = 1; c <= 10; ++c) {
            elsewhere.row = r, elsewhere.column = c;
            const double across = WalkTotals(rivers, 11 - r, 11 - c, [](AContour*) { return 0.0; }).first;
            double sum = 0;
            ASSERT_TRUE(totals.Compute(*rivers, BlockPolygon(r, c), 7, ABlockContourTotals::kWeightedSum, &elsewhere,
                                       context, &sum));
            EXPECT_EQ(sum, WalkTotals(rivers, r, c, [&](AContour*) { return across; }).second) << r << ", " << c;
        }
    }
}

TEST_F(GridAggregatesTest, TheTotalsFollowTheFamilysChanges)
{
    AContourLayer* wells = Contours("Wells", "1");
    AGraphicContour* moved = Add(wells, {{5, 5}});
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 1, 1), 1);
    AGraphicContour* added = Add(wells, {{6, 6}});
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 1, 1), 2);
    // A move, as the movers make it: the vertex, then the family told.
    moved->SetVertex(0, APoint(25, 15));
    wells->GetFamily()->MarkDirty();
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 1, 1), 1);
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 2, 3), 1);
    wells->RemoveContour(added);
    A_DELETE(added);
    EXPECT_EQ(Value("CountObjectsInBlock(Wells)", 1, 1), 0);
}
