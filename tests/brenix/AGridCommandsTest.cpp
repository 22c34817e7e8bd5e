// The grid layer's commands: going to a block, block icons and activity with
// undo, and the grid information.
#include "ACellIconCommand.h"
#include "ADeactivateCommand.h"
#include "AGotoBlockCommand.h"
#include "GridWorld.h"

#include <algorithm>
#include <map>

namespace {

// Each test puts one grid into the layer, runs a command or opens a dialog on it and reads the
// grid back. Dialog input is queued with WhenWaiting before the command runs, one callback for
// each wait. Block ids are given row first, then column.
class AGridCommandsTest : public GridWorld {
protected:
    // 5 columns and 3 rows of 2 by 2.
    AGraphicGrid* FiveByThree() { return MakeGrid(0, 0, 10, 6, 0, 2.2, 2.2); }
};

TEST_F(AGridCommandsTest, GoToBlockChecksTheRangesAndSelectsTheBlock)
{
    AGraphicGrid* grid = FiveByThree();
    grid->SelectBlock(ABlockId(1, 1));
    struct {
        std::string colRange, rowRange, col, row;
    } seen;
    // The grid has columns 1 to 5 and rows 1 to 3: 6 is past the last column, 0 is before the
    // first row and x is no number.
    const std::pair<std::string, std::string> refused[] = {{"6", "1"}, {"1", "0"}, {"x", "2"}};
    driver.WhenWaiting([&] {
        seen.colRange = driver.Label("ColRange*TArea");
        seen.rowRange = driver.Label("RowRange*TArea");
        seen.col = driver.FieldText("Col*TField");
        seen.row = driver.FieldText("Row*TField");
    });
    // Everything shown or typed here is one character long, so the single leading backspace
    // empties the field whatever the last try left in it.
    const auto type = [this](const std::string& col, const std::string& row) {
        driver.TypeInto("Col*TField", "\b" + col);
        driver.TypeInto("Row*TField", "\b" + row);
        driver.PressButton("Ok*TButton");
    };
    for (const auto& entry : refused) {
        // The answer is arranged before Ok is pressed, as that press raises the alert. The dialog
        // stays open after a refusal, so the next callback types into the same one. The entry is
        // copied because the callbacks run inside command.Do(), after this loop.
        driver.WhenWaiting([&, entry] {
            driver.AnswerAlert("OK");
            type(entry.first, entry.second);
        });
    }
    driver.WhenWaiting([&] { type("5", "3"); });
    const size_t alerts = driver.Alerts().size();
    AGotoBlockCommand command(layer);
    command.Do();
    EXPECT_EQ(seen.colRange, "1...5");
    EXPECT_EQ(seen.rowRange, "1...3");
    EXPECT_EQ(seen.col, "1");
    EXPECT_EQ(seen.row, "1");
    ASSERT_EQ(driver.Alerts().size(), alerts + 3);
    EXPECT_EQ(driver.Alerts().back().text, "Please type numbers within the valid range");
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(3, 5)));
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(1, 1))) << "the others stay selected";
    ASSERT_EQ(layer->flashed.size(), 1u);
    // Columns and rows are 2 wide: column 5 runs from 8 to 10 and row 3 from 4 to 6, so the flash
    // falls on the block's centre, (9, 5).
    EXPECT_EQ(layer->flashed[0].x, 9);
    EXPECT_EQ(layer->flashed[0].y, 5);
    // A cancelled dialog changes nothing.
    driver.WhenWaiting([&] { driver.PressButton("Cancel*TButton"); });
    AGotoBlockCommand cancelled(layer);
    cancelled.Do();
    EXPECT_EQ(grid->CountSelectedBlocks(), 2);
    EXPECT_EQ(layer->flashed.size(), 1u);
}

TEST_F(AGridCommandsTest, BlockIconsUndoAndRedo)
{
    AGraphicGrid* grid = FiveByThree();
    const ABlockId a(1, 2), b(3, 4), other(2, 2);
    grid->SelectBlock(a);
    grid->SelectBlock(b);
    grid->SetBlockIcon(a, 1);
    grid->SetBlockIcon(other, 6);
    ACellIconCommand command(layer, 3);
    EXPECT_EQ(command.GetName(), "Cell Icon Change");
    EXPECT_TRUE(command.CanUndo());
    command.Do();
    EXPECT_EQ(grid->GetBlockIcon(a), 3);
    EXPECT_EQ(grid->GetBlockIcon(b), 3);
    command.Undo();
    // Undo gives each block its own earlier icon: 1 for a, and 0, none, for b, which had no icon.
    EXPECT_EQ(grid->GetBlockIcon(a), 1);
    EXPECT_EQ(grid->GetBlockIcon(b), 0);
    command.Redo();
    EXPECT_EQ(grid->GetBlockIcon(a), 3);
    EXPECT_EQ(grid->GetBlockIcon(b), 3);
    EXPECT_EQ(grid->GetBlockIcon(other), 6);

    // No icon: the icons go, the other values stay.
    grid->DeactivateBlock(a);
    ACellIconCommand none(layer, 0);
    none.Do();
    EXPECT_EQ(grid->GetBlockIcon(a), 0);
    EXPECT_EQ(grid->GetBlockIcon(b), 0);
    // The one icon value left belongs to the unselected block; those of a and b are removed and
    // not stored as 0.
    EXPECT_EQ(grid->GetCellValues().CountValues(ACellOverrideValues::kIconKey), 1);
    EXPECT_FALSE(grid->IsBlockActive(a));
    EXPECT_TRUE(grid->IsBlockSelected(a));
}

// With a mixed selection the two blocks swap states and do not end up alike, and a second toggle
// of the same blocks brings both back.
TEST_F(AGridCommandsTest, DeactivationTogglesEachSelectedBlockAndUndoes)
{
    AGraphicGrid* grid = FiveByThree();
    const ABlockId active(1, 1), inactive(2, 3);
    grid->SelectBlock(active);
    grid->SelectBlock(inactive);
    grid->DeactivateBlock(inactive);
    ADeactivateCommand command(layer, 0);
    EXPECT_EQ(command.GetName(), "Deactivate");
    command.Do();
    EXPECT_FALSE(grid->IsBlockActive(active));
    EXPECT_TRUE(grid->IsBlockActive(inactive));
    command.Undo();
    EXPECT_TRUE(grid->IsBlockActive(active));
    EXPECT_FALSE(grid->IsBlockActive(inactive));
    grid->DeselectAllBlocks(); // undo and redo toggle the recorded blocks, not the selection
    command.Redo();
    EXPECT_FALSE(grid->IsBlockActive(active));
    EXPECT_TRUE(grid->IsBlockActive(inactive));
}

TEST_F(AGridCommandsTest, TheGridInformationCountsTheBlocks)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 8, 6, 0, 2.2, 2.2); // 4 columns, 3 rows
    grid->DeactivateBlock(ABlockId(1, 1));
    grid->DeactivateBlock(ABlockId(1, 4));
    grid->SelectBlock(ABlockId(3, 3));
    std::map<std::string, std::string> seen;
    driver.WhenWaiting([&] {
        for (const char* name : {"NumCells", "NumCols", "NumRows", "CellsExcluded", "CellsIncluded", "CellsOnBoundary",
                                 "CellsInternal", "CellsSelected", "ActiveArea", "RulerUnits"}) {
            // Integers come in the dialogs' "%6ld", blanks kept.
            const std::string text = driver.Label(std::string(name) + "*TArea");
            // For a text of blanks only, find_first_not_of returns npos; taking the smaller of
            // that and the size gives an empty string where substr would throw.
            seen[name] = text.substr(std::min(text.find_first_not_of(' '), text.size()));
        }
        driver.PressButton("Ok*TButton");
    });
    layer->ShowGridInfo();
    EXPECT_EQ(seen["NumCells"], "12");
    EXPECT_EQ(seen["NumCols"], "4");
    EXPECT_EQ(seen["NumRows"], "3");
    EXPECT_EQ(seen["CellsIncluded"], "10");
    EXPECT_EQ(seen["CellsExcluded"], "2");
    EXPECT_EQ(std::stoi(seen["CellsOnBoundary"]) + std::stoi(seen["CellsInternal"]), 10);
    // Blocks (2, 2) and (2, 3) have active neighbours on all four sides; the inactive corners
    // touch them only diagonally, which does not make them boundary blocks.
    EXPECT_EQ(seen["CellsInternal"], "2"); // the two middle blocks of row 2
    EXPECT_EQ(seen["CellsSelected"], "1");
    EXPECT_EQ(seen["ActiveArea"], "40");
    EXPECT_FALSE(seen["RulerUnits"].empty());
}

} // namespace
