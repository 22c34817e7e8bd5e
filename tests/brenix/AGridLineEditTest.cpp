// Editing one line and one block: the line position dialog and its checks,
// the undoable line position, and the block information dialog.
#include "ABlockInfoDialog.h"
#include "ALinePosDialog.h"
#include "ASetLinePosCommand.h"
#include "GridWorld.h"

namespace {

// RunLineDialog() queues all its input before the modal loop starts, because RunModal() returns
// only when the dialog is confirmed or cancelled. The result is 1 for an accepted entry and 0 for
// Cancel.
class AGridLineEditTest : public GridWorld {
protected:
    // Runs the dialog; each entry is typed into the field and confirmed, then
    // Cancel ends it when the last one was refused.
    int32_t RunLineDialog(ALinePosDialog* dialog, const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries) {
            driver.WhenWaiting([this, dialog, entry] {
                // The answer to the alert is set up before Ok is pressed, since a refused entry
                // raises the alert in response to that press. Selecting the old text first makes
                // the typed entry replace it.
                driver.AnswerAlert("OK");
                dialog->SelectAllTextField(String("Pos"));
                driver.TypeInto("Pos*TField", entry);
                driver.PressButton("Ok*TButton");
            });
        }
        driver.WhenWaiting([this] { driver.PressButton("Cancel*TButton"); });
        return dialog->RunModal();
    }
};

TEST_F(AGridLineEditTest, TheLineDialogShowsItsLimitsAndRefusesWhatLiesOutside)
{
    // Both limits are excluded, so 5 and 15 are refused like a text that is no number. A refusal
    // keeps the dialog open, and the queued Cancel then ends it with 0.
    struct Case {
        std::string typed;
        std::string alert; // empty when accepted
    } cases[] = {
        {"abc", "Please enter a valid number"},
        {"5", "Please specify a position within the valid range: 5..15"}, // a limit itself
        {"15", "Please specify a position within the valid range: 5..15"},
        {"7.25", ""},
    };
    for (const Case& c : cases) {
        auto* dialog = A_NEW ALinePosDialog(5, 15);
        dialog->Open();
        dialog->ShowPosition(10);
        EXPECT_EQ(driver.FieldText("Pos*TField", dialog->GetToolkitWindow()), "10");
        EXPECT_EQ(driver.Label("Limits*TArea", dialog->GetToolkitWindow()), "Limits: 5..15");
        const size_t alerts = driver.Alerts().size();
        const int32_t result = RunLineDialog(dialog, {c.typed});
        if (c.alert.empty()) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(driver.Alerts().size(), alerts);
            double read = 0;
            EXPECT_TRUE(dialog->ReadPosition(&read));
            EXPECT_EQ(read, 7.25);
        } else {
            EXPECT_EQ(result, 0) << c.typed;
            ASSERT_EQ(driver.Alerts().size(), alerts + 1) << c.typed;
            EXPECT_EQ(driver.Alerts().back().text, c.alert);
        }
        dialog->Close(false);
        driver.RunUntilIdle();
    }
}

TEST_F(AGridLineEditTest, ConfirmingThePositionUnchangedKeepsTheLineToTheLastBit)
{
    // A line on projected coordinates, which "%g" would round to 512346.
    struct Case {
        // The dialog works with world positions, the grid with offsets from its left edge. With x
        // = 0.1 the value passes through an addition and a subtraction that can each round, and 1
        // / 3 has no finite decimal form; both must still come back exactly.
        double x, offset;
    } cases[] = {{0, 512345.678}, {0.1, 512345.578}, {0, 1.0 / 3}};
    for (const Case& c : cases) {
        AGraphicGrid* grid = MakeGrid(c.x, 0, 2e6, 10, 0, 0, 0);
        grid->InsertColumnLine(layer, c.offset, false);
        // The comparison is against what the grid itself reports, so it covers the way through the
        // dialog and the command and not the insertion.
        const double before = grid->GetColumnLinePos(1);
        auto* dialog = A_NEW ALinePosDialog(c.x, c.x + 2e6);
        dialog->Open();
        dialog->ShowPosition(c.x + before);
        driver.WhenWaiting([this] { driver.PressButton("Ok*TButton"); });
        const size_t alerts = driver.Alerts().size();
        ASSERT_EQ(dialog->RunModal(), 1);
        double read = 0;
        ASSERT_TRUE(dialog->ReadPosition(&read));
        dialog->Close(false);
        EXPECT_EQ(driver.Alerts().size(), alerts);
        ASetLinePosCommand command(layer, true, 1, read);
        command.Do();
        EXPECT_EQ(grid->GetColumnLinePos(1), before) << c.offset; // bit for bit
    }
}

TEST_F(AGridLineEditTest, SetLinePosUndoesAndRedoes)
{
    AGraphicGrid* grid = MakeGrid(2, 3, 20, 10, 0, 5.5, 6); // columns at 0, 5, 10, 15, 20
    // The command takes a world position: 9 minus the grid's x of 2 gives the offset 7. For the
    // row below, 4 minus the y of 3 gives 1.
    ASetLinePosCommand column(layer, true, 2, 9);
    EXPECT_EQ(column.GetName(), "Set Line Pos");
    layer->invalidated.clear();
    column.Do();
    EXPECT_EQ(grid->GetColumnLinePos(2), 7);
    ASSERT_FALSE(layer->invalidated.empty());
    EXPECT_EQ(layer->invalidated.back().x, 69); // from line 1 at x = 7, one pixel wider
    EXPECT_EQ(layer->invalidated.back().width, 102);
    column.Undo();
    EXPECT_EQ(grid->GetColumnLinePos(2), 10);
    column.Redo();
    EXPECT_EQ(grid->GetColumnLinePos(2), 7);
    ASetLinePosCommand row(layer, false, 1, 4);
    row.Do();
    EXPECT_EQ(grid->GetRowLinePos(1), 1);
    row.Undo();
    EXPECT_EQ(grid->GetRowLinePos(1), 5);
}

TEST_F(AGridLineEditTest, BlockInformationWithoutABlockShowsTheFirstOfTheLastSelectedColumn)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 6, 0, 2.2, 2.2); // 5 columns, 3 rows of 2
    // The indices are row, then column. Column 5 is the last with a selected block, so (2, 5) is
    // found, and the dialog's title names it the other way round as 5, 2.
    for (const ABlockIndex at : {ABlockIndex(1, 2), ABlockIndex(3, 2), ABlockIndex(2, 5)}) {
        grid->SelectBlock(ABlockId(at));
    }
    ABlockId found;
    ASSERT_TRUE(grid->FindInfoBlock(&found));
    EXPECT_EQ(found.Column(), 5);
    EXPECT_EQ(found.Row(), 2);
    grid->SetBlockIcon(found, 4);
    grid->DeactivateBlock(found);
    struct {
        std::string title, top, left, area, inactive;
        int32_t icon = -1;
    } seen;
    // This runs while ShowBlockInfo() is held up by its dialog, so it must be queued before that
    // call. The dialog is created inside the call and can be reached only as the front window; its
    // texts are kept in seen for the checks afterwards.
    driver.WhenWaiting([&] {
        RES_Obj front = driver.FrontWindow();
        seen.title = driver.Label("Title*TArea", front);
        seen.top = driver.Label("TopPos*TArea", front);
        seen.left = driver.Label("LeftPos*TArea", front);
        seen.area = driver.Label("Area*TArea", front);
        seen.inactive = driver.Label("Inactive*TArea", front);
        seen.icon = driver.State("Icons*CBox", front);
        driver.ChooseComboElement("Icons*CBox", "Icon 7", front);
        driver.PressButton("Ok*TButton", front);
    });
    // Null leaves the choice of the block to the grid. With columns and rows of 2, column 5 starts
    // at x = 8 and row 2 at y = 2, and the area is 4.
    grid->ShowBlockInfo(layer, nullptr);
    EXPECT_EQ(seen.title, "Information about block 5, 2:");
    EXPECT_EQ(seen.top, "2");
    EXPECT_EQ(seen.left, "8");
    EXPECT_EQ(seen.area, "4");
    EXPECT_EQ(seen.inactive, "Inactive");
    // The combo box counts its entries from 0, so icon 4 is entry 3.
    EXPECT_EQ(seen.icon, 3);
    EXPECT_EQ(grid->GetBlockIcon(found), 7);
    // The entry for no icon, and a cancel that changes nothing.
    driver.WhenWaiting([&] {
        driver.ChooseComboElement("Icons*CBox", "No Icon");
        driver.PressButton("Ok*TButton");
    });
    grid->ShowBlockInfo(layer, &found);
    EXPECT_EQ(grid->GetBlockIcon(found), 0);
    driver.WhenWaiting([&] {
        driver.ChooseComboElement("Icons*CBox", "Icon 2");
        driver.PressButton("Cancel*TButton");
    });
    grid->ShowBlockInfo(layer, &found);
    EXPECT_EQ(grid->GetBlockIcon(found), 0);
    // The block was deactivated before the first dialog, and neither Ok nor Cancel changes that.
    EXPECT_FALSE(grid->IsBlockActive(found));
}

} // namespace
