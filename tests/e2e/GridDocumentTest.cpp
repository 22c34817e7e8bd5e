// The sample grid document through the real application: the lever, a line
// dragged by the drag tracker and typed in its dialog, block selection,
// deactivation by key, icons, going to a block, the information dialogs, and
// Clear and Undo of the whole grid. Presses reach the arrow tool through the
// grid layer; a drag's press and first move come in one step, the rest in the
// next, while the drag tracker waits with the button held.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AGraphicGrid.h"
#include "AExpression.h"
#include "AGridLayer.h"
#include "AIconHandle.h"
#include "AInfoDialog.h"
#include "AScroller.h"
#include "AStartupRegistrar.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AToolManager.h"
#include "ARealType.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "EVENT.h"

namespace {

// Replays editing sessions against a grid document and compares what was recorded along the way.
// The fixture turns world coordinates and block numbers into window points; the tests queue steps
// that click, drag or choose menu items, and read the effects in a following step. The layer and
// the grid are looked up anew through the fixture, so a step sees the grid as Clear or Undo left
// it. One test writes the sample file that others open, and their expected values rest on its
// layout.
const std::string kSample = std::string(TESSORAND_EXAMPLES) + "/grid.tsb";
constexpr int32_t kBlockParameters = 0x80;

// Copies by length rather than up to a terminator, so the result has exactly the characters the
// String counts.
std::string Std(const String& text)
{
    return std::string(text.Data(), size_t(text.Length()));
}

// Fixture with the shared lookups and mouse gestures. It keeps no pointer to the layer or grid,
// because the document may replace the grid between two steps.
class GridDocument : public ApplicationFixture {
protected:
    // What the program runs after its set-up: the grid's resources among them.
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        RunStartupFunctions();
        // The flash of a found block waits for time to pass.
        driver.SetClockStep(5);
    }
    // Gives the first grid layer in the manager's order, or null when the document has none. Tests
    // assert on it before they lean on the helpers below, which dereference it unchecked.
    AGridLayer* Layer()
    {
        ALayerManager* layers = Front()->GetLayerManager();
        for (int32_t i = 0; i < layers->GetLayerCount(); ++i) {
            if (auto* grid = dynamic_cast<AGridLayer*>(layers->GetLayer(i))) {
                return grid;
            }
        }
        return nullptr;
    }
    // Needs a grid layer to exist; the result itself is null while the layer has no grid, as after
    // Clear.
    AGraphicGrid* Grid() { return Layer()->GetGrid(); }
    AScreenPoint Screen(double x, double y) { return Layer()->WorldToScreen(APoint(x, y)); }
    // The centre of a block on screen.
    AScreenPoint BlockPoint(int32_t row, int32_t column)
    {
        const APoint c = Grid()->GetBlockCenter(ABlockId(row, column));
        return Screen(c.x, c.y);
    }
    // The lever is hit two pixels right of and below the top-left corner of the grid's screen
    // rectangle.
    AScreenPoint LeverPoint()
    {
        const AScreenRect r = Layer()->WorldRectToScreen(Grid()->GetRect());
        return AScreenPoint{r.x + 2, r.y + 2};
    }
    // A press and release with the arrow tool, the current tool on the grid layer.
    void Click(AScreenPoint p, int32_t mods = 0)
    {
        const AScreenPoint16 at = Window(p);
        driver.MouseDown(at.x, at.y, 1, mods);
        driver.MouseUp(at.x, at.y, 1, mods);
    }
    // The press and a first move, which the layer takes for a drag: the arrow
    // tool posts the drag tracker, which waits with the button held for the rest.
    void StartDrag(AScreenPoint from, AScreenPoint to)
    {
        const AScreenPoint16 a = Window(from), b = Window(to);
        driver.MouseDown(a.x, a.y);
        driver.MouseMove(int16_t((a.x + b.x) / 2), int16_t((a.y + b.y) / 2));
    }
    void EndDrag(AScreenPoint to)
    {
        const AScreenPoint16 b = Window(to);
        driver.MouseMove(b.x, b.y);
        driver.MouseUp(b.x, b.y);
        driver.MouseMove(b.x, b.y);
    }
    // The window point of a layer point: the layer counts from its widget's corner.
    AScreenPoint16 Window(AScreenPoint p)
    {
        AScreenPoint16 out;
        Layer()->LogicalToToolkit(p, &out);
        RES_Box box;
        RES_QueryBox(Layer()->GetToolkitWidget(), &box);
        return AScreenPoint16{int16_t(out.x + box.x), int16_t(out.y + box.y)};
    }
    // Lists the active marks column by column, rows running fastest. Block (row, column) is at
    // index (column - 1) * rows + row - 1, so with three rows (1, 1) is at 0 and (1, 4) at 9.
    std::vector<bool> Active()
    {
        std::vector<bool> states;
        for (int32_t c = 1; c <= Grid()->GetColumnCount(); ++c) {
            for (int32_t r = 1; r <= Grid()->GetRowCount(); ++r) {
                states.push_back(Grid()->IsBlockActive(ABlockId(r, c)));
            }
        }
        return states;
    }
    // Counts the draw calls of one full repaint. The earlier record is cleared first and the
    // expose is run to the end before counting, so the number reflects the present content and no
    // older drawing.
    size_t Drawn()
    {
        driver.ClearDrawing(Front()->WindowAt(0)->GetToolkitWindow());
        driver.Expose(Front()->WindowAt(0)->GetToolkitWindow());
        driver.RunUntilIdle();
        return driver.Drawing(Front()->WindowAt(0)->GetToolkitWindow()).size();
    }
};

// Writes the sample: TESSORAND_WRITE_SAMPLES=1 test_e2e --gtest_filter=GridDocument.WriteSample
TEST_F(GridDocument, WriteSample)
{
    // Skipped unless the variable is set, so that an ordinary run does not overwrite the sample
    // the other tests read.
    if (std::getenv("TESSORAND_WRITE_SAMPLES") == nullptr) {
        GTEST_SKIP() << "writes examples/grid.tsb when asked";
    }
    Then([&] {
        AGridLayer* layer = Layer();
        ASSERT_NE(layer, nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        // 4 by 3 blocks of 3 by 3 at whole units, in view near the window's top-left.
        auto* scroller = dynamic_cast<AScroller*>(layer->GetScroller(0));
        ASSERT_NE(scroller, nullptr);
        AScreenPoint a, b;
        scroller->ToolkitToLogical(AScreenPoint16{80, 80}, &a);
        scroller->ToolkitToLogical(AScreenPoint16{420, 340}, &b);
        const APoint wa = layer->ScreenToWorld(a), wb = layer->ScreenToWorld(b);
        // Taking the smaller coordinate of the two corners works whichever way the world axes run
        // on screen, and floor puts the origin on whole units. The line positions and typed values
        // of the other test depend on that.
        const APoint low(std::floor(std::min(wa.x, wb.x)), std::floor(std::min(wa.y, wb.y)));
        const ARect world(low, APoint(low.x + 12, low.y + 9));
        auto* grid = A_NEW AGraphicGrid(layer, layer->WorldRectToScreen(world), 0, 3.2, 3.2);
        layer->SetGrid(grid);
        grid->ResizeTo(nullptr, world);
        // The loops below index the lines by these counts: 5 column lines bound 4 columns, and 4
        // row lines bound 3 rows.
        ASSERT_EQ(grid->GetColumnLineCount(), 5);
        ASSERT_EQ(grid->GetRowLineCount(), 4);
        for (int32_t i = 0; i < 5; ++i) {
            // Line positions count from the grid's own edge, not from the world origin: 0, 3, 6, 9
            // and 12 for the columns.
            grid->SetColumnLinePos(i, 3.0 * i);
        }
        for (int32_t i = 0; i < 4; ++i) {
            grid->SetRowLinePos(i, 3.0 * i);
        }
        // The other tests expect these two marks: the inactive block is the false entry at index 9
        // of their list, and the icon is the one looked for at (2, 2).
        grid->DeactivateBlock(ABlockId(1, 4));
        grid->SetBlockIcon(ABlockId(2, 2), 2);
        // The answer is set before the command, so that it is ready when Save As asks for a file.
        driver.AnswerFileChooser(kSample);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
}

TEST_F(GridDocument, EditedWithTheMouseAndKeysThenClearedAndUndone)
{
    // Everything the steps observe, kept for the checks after Run, when the document is closed.
    // The starting values of -1 cannot pass for a real count or icon if a step is not reached.
    struct {
        int32_t columns = 0, rows = 0;
        double gridX = 0;
        bool lockedByLever = false, unlockedByMenu = false;
        double dragged = 0, undoneDrag = 0, typed = 0, undoneTyped = 0;
        std::string dragUndo, typedUndo, deactivateUndo, iconUndo;
        std::vector<bool> afterKey, afterUndo;
        int32_t icons = -1, gotoSelected = 0;
        std::string infoCells, blockTitle;
        int32_t blockRows = -1, blockParameters = -1;
        std::string blockRow;
        bool clearedGrid = false, undoneClear = false;
        int32_t restoredIcon = -1;
        size_t drawnBefore = 0, drawnAfterClear = 0, drawnAfterUndo = 0;
    } seen;
    double line1 = 0;
    Then([&] {
        ASSERT_NE(Layer(), nullptr);
        ASSERT_NE(Grid(), nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(Layer());
        seen.columns = Grid()->GetColumnCount();
        seen.gridX = Grid()->GetRect().GetX();
        seen.rows = Grid()->GetRowCount();
        // Taken before the grid is selected or changed, as the measure for the repaint without a
        // grid.
        seen.drawnBefore = Drawn();
        // The lever of the unselected grid selects and locks it.
        Click(LeverPoint());
    });
    Then([&] {
        seen.lockedByLever = Grid()->IsSelected() && Grid()->IsLocked();
        // Counted before the test adds its own parameter, so the later row count can be checked
        // without assuming how many exist already.
        seen.blockParameters = Layer()->CountParameters(ALayerInfo::kAllKinds);
        driver.AdvanceClock(1000);
        driver.ChooseMenuItem(AGridLayer::kLockGrid);
    });
    Then([&] {
        seen.unlockedByMenu = !Grid()->IsLocked();
        line1 = Grid()->GetColumnLinePos(1);
        const APoint at(Grid()->GetRect().GetX() + line1, Grid()->GetBlockCenter(ABlockId(2, 1)).y);
        const AScreenPoint p = Screen(at.x, at.y);
        StartDrag(p, AScreenPoint{p.x + 20, p.y});
    });
    Then([&] {
        // Worked out from the original line position, not the current one, so the drag ends 20
        // pixels from where it began.
        const APoint at(Grid()->GetRect().GetX() + line1, Grid()->GetBlockCenter(ABlockId(2, 1)).y);
        const AScreenPoint p = Screen(at.x, at.y);
        EndDrag(AScreenPoint{p.x + 20, p.y});
    });
    Then([&] {
        seen.dragged = Grid()->GetColumnLinePos(1);
        // The label is read before the command runs, as the undo itself changes what the menu item
        // offers.
        seen.dragUndo = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.undoneDrag = Grid()->GetColumnLinePos(1);
        // A double click on the line opens its dialog.
        const APoint at(Grid()->GetRect().GetX() + line1, Grid()->GetBlockCenter(ABlockId(2, 1)).y);
        const AScreenPoint p = Screen(at.x, at.y);
        Click(p);
        Click(p);
    });
    Then([&] {
        // The backspaces empty the field before typing. The dialog takes a world position, not an
        // offset: with the grid's left edge at 5, "7" is typed and the line's offset becomes 2.
        // The cast to int loses nothing because the sample's origin is whole.
        driver.TypeInto("Pos*TField", std::string(20, '\b') + std::to_string(int(seen.gridX) + 2));
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        seen.typed = Grid()->GetRect().GetX() + Grid()->GetColumnLinePos(1);
        seen.typedUndo = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.undoneTyped = Grid()->GetColumnLinePos(1);
        // Locks the grid again, so that the next clicks pick blocks instead of grid lines.
        driver.ChooseMenuItem(AGridLayer::kLockGrid);
    });
    Then([&] {
        // Blocks (column 1, row 1) and (4, 1) by click, then "D".
        Click(BlockPoint(1, 1));
        driver.AdvanceClock(1000);
        // Shift adds this block to the selection, where a plain click would leave the first one
        // out of the key's effect.
        Click(BlockPoint(1, 4), EVENT_MOD_SHIFT);
        driver.Type("D");
    });
    Then([&] {
        seen.afterKey = Active();
        seen.deactivateUndo = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.afterUndo = Active();
        driver.ChooseMenuItem(7203);
    });
    Then([&] {
        // The undo leaves both blocks selected, so the icon command reaches each of them and the
        // sum is 3 + 3 = 6.
        seen.icons = Grid()->GetBlockIcon(ABlockId(1, 1)) + Grid()->GetBlockIcon(ABlockId(1, 4));
        seen.iconUndo = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(AGridLayer::kGotoBlock);
    });
    Then([&] {
        // The backspace removes the one character already in the field, so the digit replaces it
        // instead of being appended.
        driver.TypeInto("Col*TField", "\b3");
        driver.TypeInto("Row*TField", "\b2");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        seen.gotoSelected = Grid()->CountSelectedBlocks();
        driver.ChooseMenuItem(AGridLayer::kGridInfo);
    });
    Then([&] {
        // The label has leading blanks, which the check strips before comparing with 12, that is 4
        // columns times 3 rows.
        seen.infoCells = driver.Label("NumCells*TArea");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        // A block parameter, listed with its value in the block's dialog.
        auto* expression = A_NEW AExpression(Layer());
        expression->SetText(String("7"));
        Layer()->AddParameter(kBlockParameters, String("Kx"), String("m/d"), ARealType::Instance(), expression);
        driver.ChooseMenuItem(AGridLayer::kBlocksInfo);
    });
    Then([&] {
        seen.blockTitle = driver.Label("Title*TArea");
        // Without an information dialog in front the row count stays at -1 and the check fails,
        // instead of a null pointer being used.
        if (auto* dialog = dynamic_cast<AInfoDialog*>(application->GetActiveWindow())) {
            seen.blockRows = dialog->CountRows();
            seen.blockRow = Std(dialog->GetRowName(1)) + "=" + Std(dialog->FormatRowValue(1));
        }
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        // Unlocked and selected as a whole, Clear takes the grid.
        driver.ChooseMenuItem(AGridLayer::kLockGrid);
    });
    // Clear has a step of its own, so that the unlocking has taken effect; on a locked grid the
    // command would not find the grid selected as a whole.
    Then([&] { driver.ChooseMenuItem(kCmdClear); });
    Then([&] {
        seen.clearedGrid = Layer()->GetGrid() == nullptr;
        seen.drawnAfterClear = Drawn();
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.undoneClear = Layer()->GetGrid() != nullptr;
        // The guard keeps a failed undo from dereferencing a null grid, so it shows up as a failed
        // expectation instead.
        if (seen.undoneClear) {
            seen.restoredIcon = Grid()->GetBlockIcon(ABlockId(1, 4));
        }
        seen.drawnAfterUndo = Drawn();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});

    EXPECT_EQ(seen.columns, 4);
    EXPECT_EQ(seen.rows, 3);
    EXPECT_TRUE(seen.lockedByLever);
    EXPECT_TRUE(seen.unlockedByMenu);
    EXPECT_NE(seen.dragged, line1);
    EXPECT_EQ(seen.dragUndo, "Undo Drag");
    EXPECT_EQ(seen.undoneDrag, line1);
    EXPECT_EQ(seen.typed, seen.gridX + 2);
    EXPECT_EQ(seen.typedUndo, "Undo Set Line Pos");
    EXPECT_EQ(seen.undoneTyped, line1);
    // Three entries for each column, in the order of Active. The only false one is the first of
    // column 4, block (1, 4).
    const std::vector<bool> sample = {true, true, true, true, true, true, true, true, true, false, true, true};
    // The key flips each selected block by its own state: (1, 1) was active and goes off, while
    // (1, 4) was inactive and comes on.
    std::vector<bool> toggled = sample;
    toggled[0] = false;
    toggled[9] = true;
    EXPECT_EQ(seen.afterKey, toggled);
    EXPECT_EQ(seen.deactivateUndo, "Undo Deactivate");
    EXPECT_EQ(seen.afterUndo, sample);
    EXPECT_EQ(seen.icons, 6);
    EXPECT_EQ(seen.iconUndo, "Undo Cell Icon Change");
    // Going to column 3, row 2 adds that block to the two already selected rather than replacing
    // them.
    EXPECT_EQ(seen.gotoSelected, 3);
    EXPECT_EQ(seen.infoCells.substr(seen.infoCells.find_first_not_of(' ')), "12");
    EXPECT_EQ(seen.blockTitle, "Information about block 4, 1:");
    EXPECT_EQ(seen.blockRows, seen.blockParameters + 1);
    EXPECT_EQ(seen.blockRow, "Kx=7");
    EXPECT_TRUE(seen.clearedGrid);
    EXPECT_TRUE(seen.undoneClear);
    // The sample has no icon 3 on this block, so finding it shows that Undo brings back the edited
    // grid and not the one from the file.
    EXPECT_EQ(seen.restoredIcon, 3);
    // The counts are compared by order, not for equality with the first repaint, because the
    // restored grid carries two icons more than the sample did.
    EXPECT_GT(seen.drawnBefore, seen.drawnAfterClear);
    EXPECT_GT(seen.drawnAfterUndo, seen.drawnAfterClear);
}

// The sample's block (2, 2) carries icon 2 and "Block Icon" gives (1, 1) icon 3: each is
// drawn from the document's icon set, centred on its block with its top edge at the centre,
// and switching the icons option off takes both away.
TEST_F(GridDocument, BlockIconsAreDrawnFromTheDocumentsIconSet)
{
    // One repaint's icon boxes with the two block centres of the same moment, so both are in the
    // same window coordinates. Inside this test the name hides the fixture's Drawn method.
    struct Drawn {
        std::vector<RES_Box> icons;
        AScreenPoint16 sampleCentre, chosenCentre;
    };
    Drawn sample, chosen, hidden;
    int16_t width = 0, height = 0;
    int32_t chosenIcon = -1;
    auto take = [&](Drawn* drawn) {
        RES_Obj window = Front()->WindowAt(0)->GetToolkitWindow();
        driver.ClearDrawing(window);
        driver.Expose(window);
        driver.RunUntilIdle();
        drawn->sampleCentre = Window(BlockPoint(2, 2));
        drawn->chosenCentre = Window(BlockPoint(1, 1));
        for (const DrawCall& call : driver.Drawing(window)) {
            if (call.call == "DRAW_Icon") {
                drawn->icons.push_back(call.box);
            }
        }
    };
    // Where an icon of the set's size stands for a block centre.
    auto at = [&](const Drawn& drawn, AScreenPoint16 centre) {
        return std::count_if(drawn.icons.begin(), drawn.icons.end(), [&](const RES_Box& box) {
            return box.w == width && box.h == height && box.x == centre.x - width / 2 && box.y == centre.y;
        });
    };
    Then([&] {
        ASSERT_NE(Grid(), nullptr);
        AIconHandle* icon = Front()->GetIcon(2);
        ASSERT_NE(icon, nullptr);
        // The size of icon 2 serves for icon 3 as well, so the checks expect both to have the same
        // dimensions.
        icon->QuerySize(&width, &height);
        Front()->GetLayerManager()->SetCurrentLayer(Layer());
        take(&sample);
        // The lever selects and locks the grid; then block (1, 1) is picked and given icon 3.
        Click(LeverPoint());
    });
    Then([&] {
        driver.AdvanceClock(1000);
        Click(BlockPoint(1, 1));
    });
    Then([&] { driver.ChooseMenuItem(7203); });
    Then([&] {
        chosenIcon = Grid()->GetBlockIcon(ABlockId(1, 1));
        take(&chosen);
        driver.ChooseMenuItem(AGridLayer::kIcons);
    });
    Then([&] {
        take(&hidden);
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    // A zero width would mean the icon's size was not obtained, and the matches below would then
    // say nothing about real icons.
    ASSERT_GT(width, 0);
    EXPECT_EQ(chosenIcon, 3);
    // The expected count is exactly one, so an icon drawn twice in a single repaint fails as well
    // as a missing one.
    EXPECT_EQ(at(sample, sample.sampleCentre), 1);
    EXPECT_EQ(at(sample, sample.chosenCentre), 0);
    EXPECT_EQ(at(chosen, chosen.sampleCentre), 1);
    EXPECT_EQ(at(chosen, chosen.chosenCentre), 1);
    EXPECT_EQ(at(hidden, hidden.sampleCentre), 0);
    EXPECT_EQ(at(hidden, hidden.chosenCentre), 0);
}

// A new document's grid layer starts with the built-in grid template: Edit Template shows
// it (saved from the editor it is the whole text), and once a grid is drawn with the creation
// tool Export with Template is offered and writes the grid's counts and lines.
TEST_F(GridDocument, ANewGridLayerExportsWithTheBuiltInGridTemplate)
{
    char pattern[] = "/tmp/tessorand-gridtemplate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    const std::string saved = directory + "/grid.exp", exported = directory + "/grid.txt";
    Driver::MenuItemState withoutGrid, withGrid;
    int32_t rows = 0, columns = 0;
    std::vector<double> rowLines, columnLines;
    // Turns an offset from the layer widget's corner into a window point. It works without a grid,
    // which the creation drag needs, as there are no blocks to aim at yet.
    auto press = [&](int16_t x, int16_t y) {
        RES_Box area{};
        RES_QueryBox(Layer()->GetToolkitWidget(), &area);
        return AScreenPoint16{int16_t(area.x + x), int16_t(area.y + y)};
    };
    Then([&] {
        ASSERT_NE(Layer(), nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(Layer());
        // Has the menus brought up to date for the new current layer before the next step reads
        // whether the export item is enabled.
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        withoutGrid = driver.MenuItem(kCmdExportTemplate);
        driver.ChooseMenuItem(kCmdEditTemplate);
    });
    Then([&] {
        driver.AnswerFileChooser(saved);
        driver.PressButton("Save*TButton");
    });
    // The text is already in the file, so the editor can be left without storing anything, and the
    // later export still uses the built-in template.
    Then([&] { driver.PressButton("Cancel*TButton"); });
    Then([&] {
        Front()->GetToolManager()->SelectTool(String("GridCreateTool"));
        // The drag spans 200 by 150 pixels. As in StartDrag, the first move goes halfway and the
        // release waits for the next step, when the tool is tracking.
        const AScreenPoint16 a = press(100, 100), b = press(300, 250);
        driver.MouseDown(a.x, a.y);
        driver.MouseMove(int16_t((a.x + b.x) / 2), int16_t((a.y + b.y) / 2));
    });
    Then([&] {
        const AScreenPoint16 b = press(300, 250);
        driver.MouseMove(b.x, b.y);
        driver.MouseUp(b.x, b.y);
        driver.MouseMove(b.x, b.y);
    });
    Then([&] {
        ASSERT_NE(Grid(), nullptr);
        rows = Grid()->GetRowCount();
        columns = Grid()->GetColumnCount();
        for (int32_t i = 0; i < Grid()->GetRowLineCount(); ++i) {
            // The grid's origin is added because the template writes world positions, whereas the
            // grid keeps its lines as offsets.
            rowLines.push_back(Grid()->GetRect().GetY() + Grid()->GetRowLinePos(i));
        }
        for (int32_t i = 0; i < Grid()->GetColumnLineCount(); ++i) {
            columnLines.push_back(Grid()->GetRect().GetX() + Grid()->GetColumnLinePos(i));
        }
        withGrid = driver.MenuItem(kCmdExportTemplate);
        driver.ChooseMenuItem(kCmdExportTemplate);
    });
    Then([&] {
        // The space matters for the reading below: stream extraction splits at white space and
        // would stop at a comma.
        driver.PressButton("Space*TButton");
        driver.AnswerFileChooser(exported);
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    // Binary mode leaves the line ends as written, on any platform; a file that cannot be opened
    // reads as an empty string.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The editor lists the template's items, one a line (ended by CR LF in the file).
    std::string listed = read(saved);
    std::erase(listed, '\r');
    EXPECT_EQ(listed, "Redirect output to: $BaseName$\n"
                           "Start a new line\n"
                           "Export expression: NumRows(); [I8]\n"
                           "Export expression: NumColumns(); [I8]\n"
                           "Export expression: NumBlockParameters()+1 [I8]\n"
                           "End line\n"
                           "Loop for: Rows\n"
                           "Start a new line\n"
                           "Export expression: NthRowPos($Row$) [F8.2]\n"
                           "End line\n"
                           "End loop\n"
                           "Loop for: Columns\n"
                           "Start a new line\n"
                           "Export expression: NthColumnPos($Column$) [F8.2]\n"
                           "End line\n"
                           "End loop\n"
                           "Export matrix: BlockIsActive() [I1]\n"
                           "Loop for: Parameters\n"
                           "Start a new line\n"
                           "End line\n"
                           "Start a new line\n"
                           "Export expression: \"$Parameter$\"\n"
                           "End line\n"
                           "Export matrix: $Parameter$ [F8.2]\n"
                           "End loop\n"
                           "End file\n"
                           "\n");
    EXPECT_FALSE(withoutGrid.enabled) << "nothing to export without a grid";
    EXPECT_TRUE(withGrid.enabled);
    ASSERT_GT(rows, 0);
    std::istringstream out(read(exported));
    // The values are read in the template's order: the two counts and the number of matrices, then
    // the row lines, then the column lines.
    int32_t readRows = 0, readColumns = 0, values = 0;
    out >> readRows >> readColumns >> values;
    EXPECT_EQ(readRows, rows);
    EXPECT_EQ(readColumns, columns);
    // The template writes NumBlockParameters()+1, which is 0 + 1 for a fresh layer.
    EXPECT_EQ(values, 1) << "no block parameters: the active marks only";
    std::vector<double> readRowLines(rowLines.size()), readColumnLines(columnLines.size());
    for (double& v : readRowLines) {
        out >> v;
    }
    for (double& v : readColumnLines) {
        out >> v;
    }
    for (size_t i = 0; i < rowLines.size(); ++i) {
        // F8.2 keeps two decimals, so a line at 12.346 is written as 12.35 and differs by 0.004;
        // rounding cannot move a value by more than half of 0.01.
        EXPECT_NEAR(readRowLines[i], rowLines[i], 0.005) << "row line " << i;
    }
    for (size_t i = 0; i < columnLines.size(); ++i) {
        EXPECT_NEAR(readColumnLines[i], columnLines[i], 0.005) << "column line " << i;
    }
    std::filesystem::remove_all(directory);
}

// The colours menu of the grid layer offers its block parameters beside the layer-wide ones:
// choosing one colours the blocks by it.
TEST_F(GridDocument, TheColoursMenuOffersTheBlockParameters)
{
    // The flag is an int so that -1 can stand for a step not reached, apart from the 0 or 1 that a
    // bool turns into.
    struct Choice {
        int32_t byParameter = -1;
        std::string name;
    };
    Choice block, layerWide;
    // The label has to be named before the press, since pressing the button opens the popup that
    // consumes it.
    auto choose = [&](const char* label) {
        // Apart from the last press, so that it is no double click.
        driver.AdvanceClock(1000);
        driver.ChoosePopupItem(label);
        driver.PressButton("ColorsMenu*IButton");
    };
    auto take = [&](Choice* choice) {
        choice->byParameter = Layer()->IsColorByParameter();
        choice->name = Std(Layer()->GetColorParameterName());
    };
    Then([&] {
        Front()->GetLayerManager()->SetCurrentLayer(Layer());
        // Two block parameters are added and the second is chosen, so a menu that simply took the
        // first entry would fail.
        for (const char* name : {"Kx", "Ky"}) {
            auto* expression = A_NEW AExpression(Layer());
            expression->SetText(String("7"));
            Layer()->AddParameter(kBlockParameters, String(name), String("m/d"), ARealType::Instance(), expression);
        }
        Layer()->AddParameter(ALayerInfo::kLayerWide, String("Head"), String("m"), ARealType::Instance(),
                              A_NEW AExpression(Layer()));
        choose("Ky");
    });
    Then([&] {
        // The result is read before the next choice replaces it; the menu acts between the steps,
        // not within the step that presses it.
        take(&block);
        choose("Head");
    });
    Then([&] {
        take(&layerWide);
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    // Each of the two choices has to open its own popup, which shows that neither press was
    // swallowed or counted twice.
    EXPECT_EQ(driver.PopupCount(), 2);
    EXPECT_EQ(block.byParameter, 1);
    EXPECT_EQ(block.name, "Ky");
    EXPECT_EQ(layerWide.byParameter, 1);
    EXPECT_EQ(layerWide.name, "Head");
}

} // namespace
