// Making and editing grid lines: the delete, create and add-line commands and
// the number-of-lines dialog, at 10 pixels a world unit.
#include "AAddGridLine.h"
#include "AAddLineTool.h"
#include "ACreateGrid.h"
#include "ADeleteGridLine.h"
#include "ADeleteLineTool.h"
#include "AGridCreateTool.h"
#include "ANumLinesDialog.h"
#include "CURS.h"
#include "GridWorld.h"

namespace {

// A point in screen pixels. At ten pixels a world unit, P(150, 50) is world (15, 5).
AScreenPoint P(int32_t x, int32_t y)
{
    return AScreenPoint{x, y};
}

// The tests build a command on the layer and its grid, run it with DoFrom from the press point to
// the release point, and compare the line offsets after it, after Undo and after Redo.
class AGridLineToolsTest : public GridWorld {
protected:
    // 50 by 50 with column lines every 10 and only the edge row lines.
    AGraphicGrid* FiveColumns()
    {
        // Cell sizes of 0 give one block with lines at 0 and 50 both ways; the four inserts then
        // make five columns in one row. MakeGrid also sets the grid on the layer, so a loop that
        // calls this starts each case with a new grid.
        AGraphicGrid* grid = MakeGrid(0, 0, 50, 50, 0, 0, 0);
        for (double x : {10.0, 20.0, 30.0, 40.0}) {
            grid->InsertColumnLine(layer, x, false);
        }
        return grid;
    }
    // Answers the next number-of-lines dialog: in count mode when asked, with the two fields.
    void AnswerDialog(bool byCount, const std::string& horizontal, const std::string& vertical)
    {
        // The step is queued here and runs later, while the dialog waits, so this must be called
        // before the command that opens the dialog. The arguments are captured by value because
        // the caller's strings may be gone by then.
        driver.WhenWaiting([=, this] {
            // The title is read before a button is pressed, so it shows the mode the dialog opens
            // in, even when byCount then switches it.
            seenHorizontalTitle = driver.Label("HorizTitle*TArea");
            if (byCount) {
                driver.PressButton("ByCount*TButton");
            }
            // Thirty backspaces empty a field before typing; without them the new number would
            // join the text already there.
            const std::string clear(30, '\b');
            driver.TypeInto("Horizontal*TField", clear + horizontal);
            driver.TypeInto("Vertical*TField", clear + vertical);
            driver.PressButton("Ok*TButton");
        });
    }
    std::string seenHorizontalTitle;
};

using Offsets = std::vector<double>;

// A click takes out the lines within a few pixels of it, in both directions at once. P(197, 297)
// is world (19.7, 29.7), so column 20 and row 30 both go, while at P(150, 150) the nearest line is
// 10 pixels off and nothing changes.
TEST_F(AGridLineToolsTest, DeleteRemovesInteriorLinesNearAClickOrInADragAndUndoPutsThemBack)
{
    struct Case {
        AScreenPoint point;
        Offsets columns, rows;
    };
    const Case cases[] = {
        {P(102, 250), {0, 20, 30, 40, 50}, {0, 20, 30, 50}},     // 2 pixels beside column 10
        {P(197, 297), {0, 10, 30, 40, 50}, {0, 20, 50}},         // 3 left of 20 and 3 above 30
        {P(150, 150), {0, 10, 20, 30, 40, 50}, {0, 20, 30, 50}}, // 10 and more from every line
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = FiveColumns();
        grid->InsertRowLine(layer, 20, false);
        grid->InsertRowLine(layer, 30, false);
        const Offsets columns{0, 10, 20, 30, 40, 50};
        ADeleteGridLine command(layer, grid, c.point, true);
        // A click is a DoFrom whose start and end are the same point.
        command.DoFrom(c.point, c.point);
        EXPECT_EQ(Lines(grid, true), c.columns) << c.point.x;
        EXPECT_EQ(Lines(grid, false), c.rows) << c.point.x;
        command.Undo();
        EXPECT_EQ(Lines(grid, true), columns);
        EXPECT_EQ(Lines(grid, false), (Offsets{0, 20, 30, 50}));
    }
}

// Two drags are tried on one grid. The first spans everything, the second takes two columns and is
// redone while the layer converts pixels differently.
TEST_F(AGridLineToolsTest, DeleteOverTheWholeGridKeepsTheEdgesAndRedoActsOnTheSameOffsetsAfterAZoom)
{
    AGraphicGrid* grid = FiveColumns();
    grid->InsertRowLine(layer, 25, false);
    // Block ids are row first and count from 1, so (2, 5) is the last block of this grid of 2 rows
    // and 5 columns.
    grid->DeactivateBlock(ABlockId(2, 5));
    ADeleteGridLine command(layer, grid, P(-20, -20), false);
    // The drag starts 20 pixels before the grid and ends 100 pixels past it, so the edge lines at
    // 0 and 50 lie inside the rectangle and still have to stay.
    command.DoFrom(P(-20, -20), P(600, 600));
    EXPECT_EQ(Lines(grid, true), (Offsets{0, 50}));
    EXPECT_EQ(Lines(grid, false), (Offsets{0, 50}));
    EXPECT_EQ(command.GetName(), "Delete");
    command.Undo();
    EXPECT_EQ(Lines(grid, true), (Offsets{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(Lines(grid, false), (Offsets{0, 25, 50}));
    EXPECT_FALSE(grid->IsBlockActive(ABlockId(1, 1))) << "every block holds the remaining block's values";

    // A small rectangle, then a zoom between Undo and Redo.
    ADeleteGridLine small(layer, grid, P(95, 95), false);
    // Pixels 95 to 205 across hold the columns at 100 and 200, that is 10 and 20. Pixels 95 to 105
    // down hold no row line, so the one at 25 stays.
    small.DoFrom(P(95, 95), P(205, 105));
    EXPECT_EQ(Lines(grid, true), (Offsets{0, 30, 40, 50}));
    small.Undo();
    // With exact off, the same pixels convert through the scale manager. A Redo that converted the
    // drag again could hit other lines, so it must replay the offsets found the first time.
    layer->exact = false;
    small.Redo();
    layer->exact = true;
    EXPECT_EQ(Lines(grid, true), (Offsets{0, 30, 40, 50}));
    EXPECT_EQ(Lines(grid, false), (Offsets{0, 25, 50}));
}

// The bound is inclusive: 1000 gives 1000 and 999.9999 gives 100. The results are compared without
// a tolerance, so the powers below 1 must equal the literals 0.1 and 0.01 exactly.
TEST_F(AGridLineToolsTest, CellSizeIsTheLargestPowerOfTenNotAboveTheShorterSide)
{
    const std::pair<double, double> cases[] = {{1000, 1000},    {20, 10}, {345.6, 100}, {0.07, 0.01},
                                               {999.9999, 100}, {1, 1},   {0.1, 0.1},   {9.99, 1}};
    for (const auto& [length, cell] : cases) {
        EXPECT_EQ(ACreateGrid::PowerOfTenBelow(length), cell) << length;
    }
    // The estimate shown is rounded to the nearest thousand with halves going up: 3499 gives 3000
    // and 3500 gives 4000.
    const std::pair<int64_t, int64_t> rounded[] = {{2501, 3000}, {3499, 3000}, {3500, 4000}, {6000, 6000}};
    for (const auto& [estimate, shown] : rounded) {
        EXPECT_EQ(ACreateGrid::RoundedEstimate(estimate), shown) << estimate;
    }
}

// One layer is used throughout, and the alert count taken at the start tells how many messages
// each creation raised.
TEST_F(AGridLineToolsTest, CreateGridAsksAboveTheLimitRefusesTooManyLinesAndFollowsTheNewGridOption)
{
    // 345.6 by 1000: cells of 100, estimate 34, no question; option 1 gives NodeCentred 0.
    const size_t alerts = driver.Alerts().size();
    ACreateGrid plain(layer, P(0, 0));
    // The release pixel counts as part of the drag: pixels 0 to 3455 are 3456 pixels, hence 345.6
    // units.
    plain.DoFrom(P(0, 0), P(3455, 9999));
    ASSERT_NE(layer->GetGrid(), nullptr);
    EXPECT_EQ(driver.Alerts().size(), alerts);
    // The count is the whole cells in a side plus one: 345.6 / 100 gives 3 + 1 and 1000 / 100
    // gives 10 + 1. The estimate of 34 comes from the area instead, 3.456 x 10, and so differs
    // from the 44 blocks made.
    EXPECT_EQ(layer->GetGrid()->GetColumnCount(), 4);
    EXPECT_EQ(layer->GetGrid()->GetRowCount(), 11);
    EXPECT_EQ(layer->GetGrid()->GetNodeCentred(), 0);
    // The grid is taken away so that the null checks after the two refused creations prove that
    // nothing was made.
    layer->SetGrid(nullptr);

    // 20 by 30,000: cells of 10, estimate 6000, declined.
    driver.AnswerAlert("Cancel");
    ACreateGrid declined(layer, P(0, 0));
    // 20 x 30,000 units over cells of 10 x 10 is 6000. The answer to the alert has to be queued
    // before this call, which raises it.
    declined.DoFrom(P(0, 0), P(199, 299999));
    ASSERT_EQ(driver.Alerts().size(), alerts + 1);
    EXPECT_EQ(driver.Alerts().back().text, "You are about to create 6000 cells.\nAre you sure you want to continue?");
    EXPECT_EQ(layer->GetGrid(), nullptr);

    // 20 by 400,000 needs 40,000 rows: refused before the question.
    driver.AnswerAlert("OK");
    ACreateGrid thin(layer, P(0, 0));
    thin.DoFrom(P(0, 0), P(199, 3999999));
    ASSERT_EQ(driver.Alerts().size(), alerts + 2);
    EXPECT_NE(driver.Alerts().back().text.find("32767"), std::string::npos);
    EXPECT_EQ(layer->GetGrid(), nullptr);

    // A side of exactly 20 gets cells of 10: 3 columns.
    layer->DoCommand(AGridLayer::kNewGridBoundaries);
    // The option is read back after the command, and the expected value is worked out from it: 0
    // goes with node-centred 1, other values with 0.
    const int32_t option = layer->GetNewGridOption();
    ACreateGrid twenty(layer, P(0, 0));
    twenty.DoFrom(P(0, 0), P(199, 299));
    ASSERT_NE(layer->GetGrid(), nullptr);
    EXPECT_EQ(layer->GetGrid()->GetColumnCount(), 3);
    EXPECT_EQ(layer->GetGrid()->GetNodeCentred(), option == 0 ? 1 : 0);
}

// The add and delete tools need a grid that is not locked, and the create tool needs a layer
// without a grid. A locked grid therefore turns all three off.
TEST_F(AGridLineToolsTest, ToolsAreEnabledByTheGridAndItsLock)
{
    AAddLineTool add(nullptr, nullptr);
    ADeleteLineTool remove(nullptr, nullptr);
    AGridCreateTool create(nullptr, nullptr);
    for (ATool* tool : std::initializer_list<ATool*>{&add, &remove, &create}) {
        tool->AttachLayer(layer);
    }
    // The lambda asks the tools anew at every call, so it shows whether they follow the layer's
    // changes without being attached again.
    const auto states = [&] { return std::vector<int32_t>{add.IsEnabled(), remove.IsEnabled(), create.IsEnabled()}; };
    EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(create.OnClick(P(10, 10)), 0) << "plain clicks make nothing";
    ACreateGrid made(layer, P(0, 0));
    made.DoFrom(P(0, 0), P(499, 499));
    EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 0}));
    layer->GetGrid()->SetFlags(AGraphicGrid::kLocked);
    EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 0}));
    layer->SetGrid(nullptr);
    EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 1}));
    // The tools are locals that end with this test while the layer lives on until TearDown, so
    // they are detached first.
    for (ATool* tool : std::initializer_list<ATool*>{&add, &remove, &create}) {
        tool->DetachLayer();
    }
}

// The delete-line cursor at a point: dimmed without a grid, beyond the grid's bounds or on a
// locked grid; on a selected grid active over an interior line and inactive inside a block.
TEST_F(AGridLineToolsTest, TheDeleteLineCursorFollowsThePointAndTheGrid)
{
    const auto id = [](AGridResources::Cursor cursor) { return CURS_GetId(AGridResources::GetCursor(cursor)); };
    // The layer picks the cursor for the point, and the id is then read from the window itself, so
    // the check covers what is really shown there.
    const auto at = [&](int32_t x, int32_t y) {
        layer->SetCursorAt(P(x, y));
        return driver.Cursor(window->GetToolkitWindow());
    };
    const int32_t dimmed = id(AGridResources::kDeleteDimmed), inactive = id(AGridResources::kDeleteInactive),
                  active = id(AGridResources::kDeleteActive);
    EXPECT_EQ(at(100, 100), dimmed) << "no grid";
    AGraphicGrid* grid = FiveColumns();
    grid->SetFlags(AGraphicItem::kSelected);
    // Pixel 100 is column 10, and pixel 250 down is far from both row lines, so the column line
    // alone makes the cursor active.
    EXPECT_EQ(at(100, 250), active) << "on the column line at 10";
    EXPECT_EQ(at(150, 250), inactive) << "inside a block";
    EXPECT_EQ(at(600, 250), dimmed) << "beyond the bounds";
    grid->SetFlags(AGraphicGrid::kLocked);
    EXPECT_EQ(at(100, 250), dimmed) << "locked";
}

TEST_F(AGridLineToolsTest, AddLineToolBeepsOutsideTheGridButNotInItsLastPixelColumn)
{
    FiveColumns();
    AAddLineTool add(nullptr, nullptr);
    add.AttachLayer(layer);
    const AScreenRect rect = layer->GetGrid()->GetScreenRect(layer);
    const int32_t beeps = driver.BeepCount();
    // The x + width of the rectangle is the first pixel column past it, so this click must give
    // one beep and return 0.
    EXPECT_EQ(add.OnClick(P(rect.x + rect.width, 10)), 0);
    EXPECT_EQ(driver.BeepCount(), beeps + 1);
    add.DetachLayer();
}

// The release point decides where the line goes, and just one of its coordinates counts: x for a
// column line, y for a row line. P(150, 10) to P(154, 900) gives a column at 15.4 although the
// pointer left the grid downwards.
TEST_F(AGridLineToolsTest, SingleLineFormAddsOneLineAndRecordsNothingOutsideTheGrid)
{
    AGraphicGrid* grid = FiveColumns();
    // Block (1, 2) spans 10 to 20, so the new lines at 15 and 15.4 split an inactive block. Undo
    // must join the halves to one inactive block again and leave its neighbour active.
    grid->DeactivateBlock(ABlockId(1, 2));
    struct Case {
        bool vertical;
        AScreenPoint start, end;
        Offsets columns, rows;
    };
    const Case cases[] = {
        {true, P(150, 10), P(150, 10), {0, 10, 15, 20, 30, 40, 50}, {0, 50}},    // a click
        {true, P(150, 10), P(154, 900), {0, 10, 15.4, 20, 30, 40, 50}, {0, 50}}, // 4 pixels across
        {false, P(10, 120), P(900, 120), {0, 10, 20, 30, 40, 50}, {0, 12, 50}},  // a row line
        {true, P(500, 10), P(500, 10), {0, 10, 20, 30, 40, 50}, {0, 50}},        // the extra last column
        {true, P(2, 10), P(-2, 10), {0, 10, 20, 30, 40, 50}, {0, 50}},           // released before the grid
    };
    // All cases share one grid, which works because every pass ends with an Undo. The last two add
    // no line, and there Undo and Redo must change nothing.
    for (const Case& c : cases) {
        AAddGridLine command(layer, grid, c.start, c.vertical, true);
        command.DoFrom(c.start, c.end);
        EXPECT_EQ(Lines(grid, true), c.columns) << c.end.x;
        EXPECT_EQ(Lines(grid, false), c.rows) << c.end.x;
        command.Undo();
        EXPECT_EQ(Lines(grid, true), (Offsets{0, 10, 20, 30, 40, 50})) << c.end.x;
        EXPECT_EQ(Lines(grid, false), (Offsets{0, 50}));
        EXPECT_FALSE(grid->IsBlockActive(ABlockId(1, 2)));
        EXPECT_TRUE(grid->IsBlockActive(ABlockId(1, 3)));
        command.Redo();
        EXPECT_EQ(Lines(grid, true), c.columns) << c.end.x;
        command.Undo();
    }
}

// The drag is widened to whole blocks, and the lines inside the span are replaced by those the
// dialog asks for. Pixels 150 to 330 are 15 to 33, so the span is 10 to 40 across and 0 to 50
// down.
TEST_F(AGridLineToolsTest, RangeFormReplacesTheLinesOfTheSpanInBothModes)
{
    struct Case {
        bool byCount;
        std::string horizontal, vertical;
        Offsets columns, rows;
    };
    // The lines expected for a 0 in the field: one at every unit of the span from 10 to 40, plus
    // the two grid edges.
    Offsets everyUnit;
    everyUnit.push_back(0);
    for (int x = 10; x <= 40; ++x) {
        everyUnit.push_back(x);
    }
    everyUnit.push_back(50);
    // Count 2 cuts 30 units into three parts, giving 20 and 30 again. Distance 7 gives 17, 24, 31
    // and 38; the next, 45, passes 40, and the old line at 40 goes as well.
    const Case cases[] = {
        {true, "2", "1", {0, 10, 20, 30, 40, 50}, {0, 25, 50}},
        {false, "7", "50", {0, 10, 17, 24, 31, 38, 50}, {0, 50}},
        {true, "0", "1", everyUnit, {0, 25, 50}},
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = FiveColumns();
        grid->DeactivateBlock(ABlockId(1, 3));
        grid->SetBlockIcon(ABlockId(1, 5), 2);
        // One answer is queued for DoFrom and none for Redo, so Redo has to work from what the
        // command kept, without a second dialog.
        AnswerDialog(c.byCount, c.horizontal, c.vertical);
        AAddGridLine command(layer, grid, P(150, 50), true, false);
        command.DoFrom(P(150, 50), P(330, 450));
        EXPECT_EQ(seenHorizontalTitle, "Horizontal Distance:");
        const Offsets columns = Lines(grid, true);
        // The sizes must match before the loop, which indexes the expected lines by the actual
        // count.
        ASSERT_EQ(columns.size(), c.columns.size()) << c.horizontal;
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_NEAR(columns[i], c.columns[i], 1e-9) << c.horizontal << " line " << i;
        }
        EXPECT_EQ(Lines(grid, false), c.rows) << c.horizontal;
        EXPECT_TRUE(grid->IsBlockActive(ABlockId(1, 3))) << "every stored value is gone";
        // Block (1, 5) lies at 40 to 50, outside the span, and loses its icon too. It is checked
        // where five columns remain, otherwise block (1, 1) is.
        EXPECT_EQ(grid->GetBlockIcon(ABlockId(1, columns.size() == 6 ? 5 : 1)), 0);
        command.Undo();
        EXPECT_EQ(Lines(grid, true), (Offsets{0, 10, 20, 30, 40, 50}));
        EXPECT_EQ(Lines(grid, false), (Offsets{0, 50}));
        EXPECT_FALSE(grid->IsBlockActive(ABlockId(1, 3)));
        EXPECT_EQ(grid->GetBlockIcon(ABlockId(1, 5)), 2);
        command.Redo();
        EXPECT_EQ(Lines(grid, true).size(), c.columns.size());
        EXPECT_TRUE(grid->IsBlockActive(ABlockId(1, 3)));
    }
}

// The press at pixel 100 lies exactly on the line at 10, and the span must start there, not at 5.
// It ends at 30, the first line past 22, so 15 and 20 are replaced by two lines in steps of 20 /
// 3.
TEST_F(AGridLineToolsTest, RangeFormKeepsTheLineBelowALineOnTheLeftEdge)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 50, 50, 0, 0, 0);
    for (double x : {5.0, 10.0, 15.0, 20.0, 30.0, 40.0}) {
        grid->InsertColumnLine(layer, x, false);
    }
    AnswerDialog(true, "2", "0");
    AAddGridLine command(layer, grid, P(100, 50), true, false);
    command.DoFrom(P(100, 50), P(220, 60));
    const Offsets columns = Lines(grid, true);
    const Offsets expected{0, 5, 10, 10 + 20.0 / 3, 10 + 40.0 / 3, 30, 40, 50};
    ASSERT_EQ(columns.size(), expected.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_NEAR(columns[i], expected[i], 1e-9) << i;
    }
    command.Undo();
    EXPECT_EQ(Lines(grid, true), (Offsets{0, 5, 10, 15, 20, 30, 40, 50}));
}

// Worked out, 2 x 1251 - 1 is 2501 and asks, while 41 x 61 - 1 is 2500 and does not: the limit
// itself is still allowed.
TEST_F(AGridLineToolsTest, RangeFormAsksAbove2500CellsAndCancelChangesNothing)
{
    // One block; the span is the whole grid: created = (1 + k) x (1 + m) - 1.
    struct Case {
        std::string horizontal, vertical;
        bool asked;
    };
    const Case cases[] = {{"1", "1250", true}, {"40", "60", false}};
    for (const Case& c : cases) {
        AGraphicGrid* grid = MakeGrid(0, 0, 50, 50, 0, 0, 0);
        const size_t alerts = driver.Alerts().size();
        AnswerDialog(true, c.horizontal, c.vertical);
        // The answer is queued just for the case that asks; otherwise it would be left over for a
        // later alert.
        if (c.asked) {
            driver.AnswerAlert("Cancel");
        }
        AAddGridLine command(layer, grid, P(10, 10), true, false);
        command.DoFrom(P(10, 10), P(480, 480));
        EXPECT_EQ(driver.Alerts().size(), alerts + (c.asked ? 1 : 0)) << c.vertical;
        if (c.asked) {
            EXPECT_EQ(driver.Alerts().back().text,
                      "You are about to remove 0 cells and create 2501 cells.\nAre you sure you want to continue?");
            EXPECT_EQ(Lines(grid, true), (Offsets{0, 50}));
            // Undo after a cancelled command has nothing to take back and must leave the lines
            // alone.
            command.Undo();
            EXPECT_EQ(Lines(grid, true), (Offsets{0, 50}));
        } else {
            EXPECT_EQ(grid->GetColumnCount(), 41);
            EXPECT_EQ(grid->GetRowCount(), 61);
        }
    }
}

// The dialog is driven by five queued steps, one for each time it waits. The steps capture by
// reference, so the variables they fill must outlive RunModal.
TEST_F(AGridLineToolsTest, DialogConvertsOnceAndRefusesMoreLinesThanAGridHolds)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 100000, 50, 0, 0, 0);
    YBlock<double> rows, columns;
    const size_t alerts = driver.Alerts().size();
    std::string afterTwice;
    // A press takes effect after the step that made it.
    std::string afterOnce, title;
    driver.WhenWaiting([&] { driver.PressButton("ByCount*TButton"); });
    // The second press picks the mode that is already on. It must leave the number alone, since
    // converting it again as if it were a distance would change it.
    driver.WhenWaiting([&] {
        afterOnce = driver.FieldText("Horizontal*TField");
        driver.PressButton("ByCount*TButton");
    });
    driver.WhenWaiting([&] {
        afterTwice = driver.FieldText("Horizontal*TField");
        title = driver.Label("HorizTitle*TArea");
        driver.PressButton("ByDist*TButton");
    });
    // Text that is no number leads to the limit message on a span this wide. The dialog then stays
    // open, which is why one more step has to press Cancel.
    driver.WhenWaiting([&] {
        driver.TypeInto("Horizontal*TField", std::string(30, '\b') + "x");
        driver.PressButton("Ok*TButton");
    });
    driver.AnswerAlert("OK");
    driver.WhenWaiting([&] { driver.PressButton("Cancel*TButton"); });
    // The first point lies to the right of the second, and the span still comes out 100000 wide.
    // The two blocks receive the positions, and after Cancel the column block is empty.
    auto* dialog = A_NEW ANumLinesDialog(layer, P(999990, 100), P(0, 100), &rows, &columns);
    dialog->Open();
    EXPECT_EQ(dialog->GetSpan().GetWidth(), 100000);
    EXPECT_EQ(dialog->RunModal(), 0);
    dialog->Close(false);
    EXPECT_EQ(afterOnce, "1");
    EXPECT_EQ(afterTwice, "1");
    EXPECT_EQ(title, "Horizontal Count:");
    ASSERT_EQ(driver.Alerts().size(), alerts + 1);
    EXPECT_NE(driver.Alerts().back().text.find("32767"), std::string::npos);
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_EQ(grid->GetColumnLineCount(), 2);
}

// With a count of 6, the 9 units are cut into seven parts, which makes eight positions with both
// ends. The last must equal 9.0 exactly, where adding up seven steps of 9 / 7 could end just
// beside it.
TEST_F(AGridLineToolsTest, CountModeEndsOnTheSpansRightEnd)
{
    YBlock<double> out;
    ASSERT_TRUE(ANumLinesDialog::MakePositions(0, 9, true, 6, 0, -1, 100, out));
    ASSERT_EQ(out.Count(), 8);
    EXPECT_EQ(out.At(7), 9.0);
    // Steps of 2 give 0, 2, 4, 6 and 8; the next, 10, would pass 9.
    ASSERT_TRUE(ANumLinesDialog::MakePositions(0, 9, false, 0, 2, -1, 100, out));
    EXPECT_EQ(out.Count(), 5) << "distance mode stops before passing the end";
    // A distance of 0 over 100000 units is refused, and the block is emptied of the five positions
    // from the call before.
    EXPECT_FALSE(ANumLinesDialog::MakePositions(0, 100000, false, 0, 0, -1, 1e6, out));
    EXPECT_EQ(out.Count(), 0);
}

} // namespace
