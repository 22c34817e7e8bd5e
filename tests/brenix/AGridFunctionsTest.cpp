// The grid layer's functions, the block functions and the grid text export.

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ABlockKey.h"
#include "AEvalContext.h"
#include "AGridTextExport.h"
#include "ALayerInfo.h"
#include "APendingError.h"
#include "ARealType.h"
#include "AStringMapFunCx.h"
#include "BreakState.h"
#include "GridWorld.h"
#include "WGT.h"

namespace {

// The parameter kinds the tests add. NumParameters counts the layer-wide ones alone,
// NumBlockParameters both kinds, and the export writes a table for either.
constexpr int32_t kLayerWide = 0x10;
constexpr int32_t kBlock = 0x80;

// Packs row and column, in that order, into the one word that names a block in an evaluation
// context.
intptr_t KeyOf(int32_t row, int32_t column)
{
    return ABlockKey(ABlockIndex(row, column)).Word();
}

// Posts a break while computing, for the export's break.
class BreakFunCx : public AStringMapFunCx {
public:
    BreakFunCx()
    {
        SetKindMask(0xffff);
        AddFunction("PostBreak", Post, ARealType::Instance(), 0, nullptr, nullptr);
    }
    static void Post(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues&, AFunctionRecord*,
                     intptr_t, AFunCx*)
    {
        // Breaks are switched on before the request is posted; TearDown switches them off again,
        // since this state is not part of the layer and would outlast the test.
        SetBreakEnabled(true);
        PostBreakRequest();
        result = GeneralValue(1.0);
    }
};

} // namespace

// Evaluates functions from their text and compares exports as strings. There are two ways to own
// an expression: those made by Expression() are collected here and deleted in TearDown, those made
// by AddParameter() pass to the layer's description and must not be deleted by a test. No grid
// exists until a test makes one, and the test of the parameter counts relies on that.
class AGridFunctionsTest : public GridWorld {
protected:
    void TearDown() override
    {
        SetBreakEnabled(false);
        // The expressions were made for the layer, so they go before the base class takes its
        // world down.
        for (AExpression* expression : expressions) {
            A_DELETE(expression);
        }
        GridWorld::TearDown();
    }
    AExpression* Expression(const char* text)
    {
        AExpression* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        expressions.push_back(expression);
        return expression;
    }
    // A key of -1 names no object, any other a block unless told otherwise.
    GeneralValue Eval(const char* text, intptr_t key = -1, AEvalContext::ObjectKind kind = AEvalContext::kBlockObject)
    {
        AEvalContext context(0, 0, GeneralValue(), GeneralValue(), 1);
        context.SetLayer(layer);
        // The default key of -1 forces kNoObject, whatever kind is passed, so a layer-wide
        // evaluation needs no further argument.
        context.SetObjectIndex(key, key == -1 ? AEvalContext::kNoObject : kind);
        return Expression(text)->Eval(context);
    }
    // The layer's description takes the expression over.
    AExpression* AddParameter(int32_t kind, const char* name, const char* text)
    {
        AExpression* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        layer->GetLayerInfo()->AddParameter(kind, String(name), String(""), ARealType::Instance(), expression);
        return expression;
    }
    std::string Export(const char* delimiter, int32_t titles, int32_t data)
    {
        AGridExportOptions options;
        options.delimiter = String(delimiter);
        options.titles = titles;
        options.data = data;
        std::ostringstream out;
        AGridTextExport(*layer, options).Write(out);
        return out.str();
    }
    // Evenly cut into columns by rows line intervals.
    AGraphicGrid* Blocks(double x, double y, double w, double h, int16_t nodeCentred, int32_t columns, int32_t rows)
    {
        // The cell size is chosen so that the extent divided by it falls midway between whole
        // numbers: a width of 30 in 3 columns gives 30 / 2.5 = 12, and 30 / 12 = 2.5 is cut into
        // 3. Rounding errors cannot tip the count.
        return MakeGrid(x, y, w, h, nodeCentred, w / (columns - 0.5), h / (rows - 0.5));
    }
    // The issue's sample: 3 by 2 blocks of 10 from (10, 10), the L's two outer blocks inactive.
    AGraphicGrid* SampleGrid()
    {
        AGraphicGrid* grid = Blocks(10, 10, 30, 20, 0, 3, 2);
        grid->DeactivateBlock(ABlockId(2, 2));
        grid->DeactivateBlock(ABlockId(2, 3));
        return grid;
    }

    std::vector<AExpression*> expressions;
};

TEST_F(AGridFunctionsTest, LineIndexesAreCutAndClampedToTheLines)
{
    Blocks(10, 20, 30, 20, 0, 3, 2); // column lines 10 .. 40, row lines 20 .. 40
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"NthColumnPos(0)", 10},
        {"NthColumnPos(3)", 40},
        {"NthColumnPos(4)", 40},
        {"NthColumnPos(1.9)", 20},
        {"NthColumnPos(-1)", 10},
        {"NthColumnPos(-0.5)", 10},
        {"NthColumnPos(70000)", 40},
        {"NthColumnPos(1e300)", 40},
        {"NthColumnPos(-1e300)", 10},
        {"NthRowPos(1)", 30},
        {"NthRowPos(65537)", 40},
        {"NumColumns()", 3},
        {"NumRows()", 2},
        {"TotalArea()", 600},
        {"ActiveArea()", 600},
    };
    for (const Case& c : cases) {
        const GeneralValue value = Eval(c.text);
        ASSERT_TRUE(value.IsValid()) << c.text;
        EXPECT_EQ(value.GetReal(), c.expected) << c.text;
    }
    layer->GetGrid()->DeactivateBlock(ABlockId(1, 1));
    EXPECT_EQ(Eval("ActiveArea()").GetReal(), 500);
}

TEST_F(AGridFunctionsTest, ParameterCountsAnswerWithoutAGridWhileTheGridFunctionsFailSilently)
{
    AddParameter(kBlock, "K", "1");
    AddParameter(kLayerWide, "A", "2");
    AddParameter(kLayerWide, "B", "3");
    EXPECT_EQ(Eval("NumParameters()").GetReal(), 2);
    EXPECT_EQ(Eval("NumBlockParameters()").GetReal(), 3);
    for (const char* text : {"NthColumnPos(0)", "NthRowPos(0)", "NumColumns()", "NumRows()", "TotalArea()",
                             "ActiveArea()", "BlockArea()", "BlockIsActive()", "NthBlockSideLength(1)"}) {
        // A stale record from an earlier failure is not what these report.
        APendingError::Set(APendingError::kError, 12, 345);
        // The key names a plausible block, so only the absent grid can be the cause. The failure
        // must replace the stale record with a silent one whose message number is 0.
        EXPECT_EQ(Eval(text, KeyOf(1, 1)).GetStatus(), GeneralValue::kError) << text;
        EXPECT_EQ(APendingError::Kind(), APendingError::kSilent) << text;
        EXPECT_EQ(APendingError::MessageNumber(), 0) << text;
    }
}

TEST_F(AGridFunctionsTest, BlockFunctionsDescribeTheBlockOfTheKey)
{
    AGraphicGrid* grid = Blocks(0, 0, 30, 20, 0, 3, 4); // 3 columns of 10, 4 rows of 5
    const intptr_t key = KeyOf(3, 1);
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"Column()", 1},
        {"Row()", 3},
        {"BlockArea()", 50},
        {"BlockCenterX()", 5},
        {"BlockCenterY()", 12.5},
        {"BlockIsActive()", 1},
        {"BlockOnBoundary()", 1},
        {"NthBlockSideLength(0)", 10},
        {"NthBlockSideLength(1)", 5},
        {"NthBlockSideLength(2)", 10},
        {"NthBlockSideLength(3)", 5},
        {"NthBlockSideLength(4)", 10},
        {"NthBlockSideLength(1.9)", 5},
    };
    // Block (3, 1) spans 0 to 10 in x and 10 to 15 in y, hence the centre (5, 12.5) and the area
    // 50. Even sides are 10 long and odd ones 5; side 4 comes round to side 0 and is not held at
    // 3, which would give 5. The fraction in 1.9 is dropped.
    for (const Case& c : cases) {
        const GeneralValue value = Eval(c.text, key);
        ASSERT_TRUE(value.IsValid()) << c.text;
        EXPECT_EQ(value.GetReal(), c.expected) << c.text;
    }
    EXPECT_EQ(Eval("BlockOnBoundary()", KeyOf(2, 2)).GetReal(), 0);
    grid->DeactivateBlock(ABlockId(2, 2));
    EXPECT_EQ(Eval("BlockIsActive()", KeyOf(2, 2)).GetReal(), 0);
    // (3, 2) does not touch the grid's edge; it is on the boundary because the block next to it,
    // (2, 2), is now inactive.
    EXPECT_EQ(Eval("BlockOnBoundary()", KeyOf(3, 2)).GetReal(), 1);
}

TEST_F(AGridFunctionsTest, BlockFunctionsWithoutABlockOfTheGridFailWhileColumnAndRowAnswerFromTheKey)
{
    Blocks(0, 0, 30, 20, 0, 3, 4);
    // The keys are no object, a row past 4, a column past 3 and a zero row or column, as both
    // count from 1.
    for (intptr_t key : {intptr_t(-1), KeyOf(5, 1), KeyOf(1, 4), KeyOf(0, 1), KeyOf(1, 0)}) {
        for (const char* text : {"BlockArea()", "BlockCenterX()", "BlockCenterY()", "BlockIsActive()",
                                 "BlockOnBoundary()", "NthBlockSideLength(2)"}) {
            APendingError::Set(APendingError::kError, 12, 345);
            EXPECT_EQ(Eval(text, key).GetStatus(), GeneralValue::kError) << text << " " << key;
            EXPECT_EQ(APendingError::MessageNumber(), 0) << text;
        }
    }
    // Column and Row only unpack the key and do not check the grid: (5, 7) lies outside 3 columns
    // by 4 rows and is answered all the same, and no object gives -1 for both.
    EXPECT_EQ(Eval("Column()", KeyOf(5, 7)).GetReal(), 7);
    EXPECT_EQ(Eval("Row()", KeyOf(5, 7)).GetReal(), 5);
    EXPECT_EQ(Eval("Column()", -1).GetReal(), -1);
    EXPECT_EQ(Eval("Row()", -1).GetReal(), -1);
}

TEST_F(AGridFunctionsTest, BlockFunctionsForAnObjectOfAnotherKindFailSilently)
{
    Blocks(0, 0, 30, 20, 0, 3, 4);
    // Shows that the key itself is good, so the failures below come from the kind alone.
    ASSERT_TRUE(Eval("BlockArea()", KeyOf(1, 1)).IsValid());
    // A block's key with the kind word of a layer-wide computation, a node, an element or a contour.
    for (AEvalContext::ObjectKind kind : {AEvalContext::kNoObject, AEvalContext::kNodeObject,
                                          AEvalContext::kElementObject, AEvalContext::kContourObject}) {
        for (const char* text : {"BlockArea()", "BlockCenterX()", "BlockIsActive()", "BlockOnBoundary()",
                                 "NthBlockSideLength(1)", "BlockArea() + 1"}) {
            APendingError::Set(APendingError::kError, 12, 345);
            EXPECT_EQ(Eval(text, KeyOf(1, 1), kind).GetStatus(), GeneralValue::kError) << text << " " << kind;
            EXPECT_EQ(APendingError::MessageNumber(), 0) << text;
        }
        EXPECT_EQ(Eval("Column()", KeyOf(2, 3), kind).GetReal(), 3);
    }
}

TEST_F(AGridFunctionsTest, TheSampleGridExportsExactlyWithTitlesAndData)
{
    SampleGrid();
    AExpression* k = AddParameter(kBlock, "K", "2.5");
    layer->GetGrid()->GetCellValues().SetCellValue(AOverrideValues::KeyOf(k), ABlockId(1, 2), GeneralValue(7.0));
    // The third number on the count line is one more than the number of parameter tables: 2 for K
    // alone. Row positions come before column positions, with one more line than blocks each way,
    // and ^t is written as a tab.
    EXPECT_EQ(Export("^t", 1, 1), "# Rows\tColumns\tNumber of Sub Parameters\n2\t3\t2\n\n# Rows position\n10\n20\n30\n"
                                  "\n# Columns position\n10\n20\n30\n40\n\n# Existency table:\n1\t1\t1\n1\t0\t0\n"
                                  "\nK\n    2.500\t    7.000\t    2.500\n    2.500\t    2.500\t    2.500\n");
    layer->GetGrid()->GetCellValues().RemoveKey(AOverrideValues::KeyOf(k));
}

// Block values as the Real type formats them with "%9.3lf" (printf in the C locale): ties, signs,
// magnitudes up to where the text outgrows the formatter's buffer, and values that are not numbers.
TEST_F(AGridFunctionsTest, BlockValuesAreWrittenAsPrintfWritesThem)
{
    constexpr int32_t kSide = 40;
    Blocks(0, 0, kSide, kSide, 0, kSide, kSide);
    AExpression* k = AddParameter(kBlock, "K", "0");
    const AOverrideValues::Key key = AOverrideValues::KeyOf(k);
    std::vector<GeneralValue> values;
    // 0.0625 is exact in binary and lies midway between 0.062 and 0.063; its nextafter neighbours
    // fall just either side, so they must round to 0.063 and 0.062.
    for (double v : {0.0, -0.0, 0.0625, 0.1875, -0.0625, 0.0005, -0.0004, 2.5, 1e-300, 999999.9995, 123456789.0125,
                     -98765.4321, 1e29, -1e29, 9.999999e29, 1e30, -1e30, 1e35, 1e36, 1e37, 1e39, 1e300, -1e300,
                     4.9e-324, std::nextafter(0.0625, 1.0), std::nextafter(0.0625, 0.0), HUGE_VAL, -HUGE_VAL, double(NAN)})
        values.push_back(GeneralValue(v));
    values.push_back(GeneralValue::NotAvailable());
    values.push_back(GeneralValue::NotANumber());
    std::mt19937_64 random(3);
    while (values.size() < size_t(kSide) * kSide) {
        // The exponent is drawn evenly from -6 to 32, so small values come up as often as huge
        // ones; drawing the value itself evenly would leave almost only huge ones.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 32)(random));
        const double v = std::uniform_real_distribution<double>(-1, 1)(random) * magnitude;
        // Thousandths and their halves, which printf rounds as their binary values say.
        const double tie = std::round(v * 2000) / 2000;
        values.push_back(GeneralValue(values.size() % 3 == 0 ? tie : v));
    }
    for (int32_t r = 1; r <= kSide; ++r)
        for (int32_t c = 1; c <= kSide; ++c)
            layer->GetGrid()->GetCellValues().SetCellValue(key, ABlockId(r, c),
                                                           values[size_t((r - 1) * kSide + c - 1)]);
    std::string expected = "\nK\n";
    for (int32_t r = 0; r < kSide; ++r) {
        for (int32_t c = 0; c < kSide; ++c) {
            expected += c > 0 ? ";" : "";
            const GeneralValue& value = values[size_t(r * kSide + c)];
            // The expected text comes from the Real type's own formatting, so the export may take
            // another route to the digits but has to match it to the character.
            expected += ARealType::Instance()->FormatValue(value, "%9.3lf").CStr();
        }
        expected += "\n";
    }
    const std::string text = Export(";", 1, 1);
    // Stops here if the text is too short, since the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    layer->GetGrid()->GetCellValues().RemoveKey(key);
}

TEST_F(AGridFunctionsTest, TitlesDataAndDelimitersShapeTheFile)
{
    SampleGrid();
    const std::string bare = "2 3\n10\n20\n30\n10\n20\n30\n40\n1 1 1\n1 0 0\n";
    EXPECT_EQ(Export(" ", 0, 0), bare);
    // Data without any parameter: the count line ends with D and 1, no table follows.
    EXPECT_EQ(Export(";", 0, 1), "2;3;1\n10\n20\n30\n10\n20\n30\n40\n1;1;1\n1;0;0\n");
    EXPECT_EQ(Export("^T", 1, 0).substr(0, 21), "# Rows\tColumns\n2\t3\n\n#");
    EXPECT_EQ(Export("^t", 0, 0).substr(0, 4), "2\t3\n");
    AddParameter(kLayerWide, "A", "NumColumns()");
    AddParameter(0x01, "Z", "1"); // of another kind: not exported
    AddParameter(kBlock, "Bad", "1/0");
    EXPECT_EQ(Export(",", 1, 1).substr(0, 43), "# Rows,Columns,Number of Sub Parameters\n2,3");
    const std::string tables = Export(",", 0, 1);
    // A and Bad are exported and Z is not, so the count is two tables plus one.
    EXPECT_EQ(tables.substr(0, 6), "2,3,3\n");
    // A layer-wide parameter gets a table like a block parameter's, with its one value repeated in
    // each column of the row.
    EXPECT_NE(tables.find("    3.000,    3.000,    3.000\n"), std::string::npos);
    // 1/0 does not stop the export; its blocks read $NaN without the padding to nine characters.
    EXPECT_NE(tables.find("$NaN,$NaN,$NaN\n"), std::string::npos);
}

TEST_F(AGridFunctionsTest, NodeCentredGridsCountTheirLinesAsBlocks)
{
    AGraphicGrid* grid = Blocks(0, 0, 20, 10, 1, 2, 1);
    // The width of 20 is cut into two intervals and so has three lines, and with node centring
    // each line is the middle of a block of its own.
    ASSERT_EQ(grid->GetColumnLineCount(), 3);
    const std::string text = Export(" ", 0, 0);
    std::istringstream in(text);
    int32_t rows = 0, columns = 0;
    in >> rows >> columns;
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, grid->GetRowLineCount());
    EXPECT_NE(text.find("\n0\n10\n20\n1 1 1\n"), std::string::npos) << text;
}

TEST_F(AGridFunctionsTest, ProjectedLinePositionsRoundTrip)
{
    Blocks(571234.5, 5712345.6, 20, 10, 0, 2, 1);
    const std::string text = Export(" ", 0, 0);
    std::istringstream in(text);
    double rows = 0, columns = 0, firstRow = 0;
    in >> rows >> columns >> firstRow;
    // The number read back must equal the double exactly, so the export has to write enough
    // digits; the default stream precision of 6 would turn 5712345.6 into 5.71235e+06.
    EXPECT_EQ(firstRow, layer->GetGrid()->GetRect().GetY());
    EXPECT_NE(text.find("\n5712345.6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n571234.5\n"), std::string::npos) << text;
}

TEST_F(AGridFunctionsTest, ABreakDuringTheTablesLeavesTheirRowsOut)
{
    SampleGrid();
    layer->AddContext(A_NEW BreakFunCx);
    AddParameter(kBlock, "K", "PostBreak()");
    AddParameter(kBlock, "L", "2");
    // The first row of K is written, then its second row and all of L's are left out.
    const std::string text = Export(" ", 1, 1);
    // The first block of K posts the break, yet its row is complete: the break takes effect
    // between rows. Titles are still written for both tables.
    const std::string tail = "\n# Existency table:\n1 1 1\n1 0 0\n\nK\n    1.000     1.000     1.000\n\nL\n";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.substr(0, 46), "# Rows Columns Number of Sub Parameters\n2 3 3\n");
}

TEST_F(AGridFunctionsTest, TheLayerExportsWithTheOptionsLastSet)
{
    SampleGrid();
    AGridExportOptions options;
    options.delimiter = String("^t");
    options.titles = 0;
    options.data = 0;
    layer->SetExportOptions(options);
    std::ostringstream out;
    layer->ExportObjects(out, 0, 0, 0);
    EXPECT_EQ(out.str(), Export("^t", 0, 0));
    EXPECT_EQ(out.str().substr(0, 4), "2\t3\n");
}

TEST_F(AGridFunctionsTest, TheOptionsDialogShowsTheDelimiterChoiceAndHidesTheMeshParts)
{
    struct Case {
        const char* delimiter;
        const char* shown;
        const char* pressed;
        const char* chosen;
    } cases[] = {
        {";", "Other", "Tab", "\t"},
        {"\t", "Tab", "Comma", ","},
        {" ", "Space", "Other", " x"},
        {",", "Comma", "Space", " "},
    };
    for (const Case& c : cases) {
        ATextExportOptions options;
        options.delimiter = String(c.delimiter);
        options.titles = 1;
        options.data = 0;
        options.elemPrefix = String("EP");
        // The dialog waits twice: the first callback checks what it opens with and presses the
        // buttons, the second sees the result of those presses before it closes the dialog.
        driver.WhenWaiting([&] {
            for (const char* hidden : {"Template*Panel", "Prefix*Panel", "SelectionOnly*TButton"}) {
                EXPECT_FALSE(WGT_IsVisible(driver.Widget(hidden))) << hidden;
            }
            EXPECT_EQ(driver.State(std::string(c.shown) + "*TButton"), 1) << c.delimiter;
            EXPECT_EQ(driver.State("Titles*TButton"), 1);
            EXPECT_EQ(driver.State("Data*TButton"), 0);
            if (std::string(c.shown) == "Other") {
                EXPECT_EQ(driver.FieldText("Other*TField"), c.delimiter);
            }
            driver.PressButton(std::string(c.pressed) + "*TButton");
            if (std::string(c.pressed) == "Other") {
                driver.TypeInto("Other*TField", c.chosen);
            }
            driver.PressButton("Data*TButton");
        });
        driver.WhenWaiting([&] {
            // The delimiter buttons choose one.
            for (const char* button : {"Tab", "Space", "Comma", "Other"}) {
                EXPECT_EQ(driver.State(std::string(button) + "*TButton"), std::string(button) == c.pressed) << button;
            }
            EXPECT_EQ(driver.State("Data*TButton"), 1);
            driver.PressButton("Ok*TButton");
        });
        ASSERT_TRUE(AGridTextExport::AskOptions(options)) << c.delimiter;
        EXPECT_EQ(options.delimiter, String(c.chosen)) << c.delimiter;
        EXPECT_EQ(options.titles, 1);
        EXPECT_EQ(options.data, 1);
        // The prefix panel is hidden, but its value has to come through the dialog unchanged.
        EXPECT_EQ(options.elemPrefix, String("EP"));
    }
    ATextExportOptions options;
    driver.WhenWaiting([&] { driver.PressButton("Cancel*TButton"); });
    EXPECT_FALSE(AGridTextExport::AskOptions(options));
    EXPECT_EQ(options.delimiter, String(" "));
}

TEST_F(AGridFunctionsTest, TheLayerWithoutADocumentKeepsTheOptionsOfItsDialog)
{
    SampleGrid();
    driver.WhenWaiting([&] {
        driver.PressButton("Comma*TButton");
        driver.PressButton("Ok*TButton");
    });
    // With no document to keep them, the layer itself holds the chosen options, and the export
    // below uses them.
    ASSERT_EQ(layer->AskExportOptions(nullptr), 1);
    std::ostringstream out;
    layer->ExportObjects(out, 0, 0, 0);
    // Starting with 2 shows that titles are off when nothing else was set, and the comma after the
    // column count announces a third number, so data are on.
    EXPECT_EQ(out.str().substr(0, 4), "2,3,");
}
