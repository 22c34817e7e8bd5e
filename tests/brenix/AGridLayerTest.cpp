// The grid layer: menu states, display options, the icon check, the status
// text, the deactivation key, the walk over selected blocks and the version
// gates of its record.
#include "AGridLayer.h"

#include "AObjectRecord.h"
#include "GridWorld.h"

using namespace fields;

namespace {

// The layer has no grid until a test calls MakeGrid(). Item() refreshes the menus before it reads
// one, so it shows the layer as it is now; a test of whether a command refreshes the menus itself
// has to ask the driver directly.
class AGridLayerTest : public GridWorld {
protected:
    Driver::MenuItemState Item(int16_t id)
    {
        layer->UpdateMenus();
        return driver.MenuItem(id, window->GetToolkitWindow());
    }
};

TEST_F(AGridLayerTest, ANewLayerWithoutGrid)
{
    EXPECT_EQ(layer->GetGrid(), nullptr);
    // Items 160 and 170 form a pair with one of them checked. kNewGridCentred sets the option to 0
    // and moves the check from 160 to 170.
    EXPECT_TRUE(Item(160).enabled);
    EXPECT_TRUE(Item(160).checked);
    EXPECT_TRUE(Item(170).enabled);
    EXPECT_FALSE(Item(170).checked);
    for (int16_t id : {120, 140, 150, 701, 710, 711, 720, 7201, 7210, 7299, 552}) {
        EXPECT_FALSE(Item(id).enabled) << id;
    }
    EXPECT_TRUE(Item(554).checked);
    EXPECT_TRUE(Item(554).enabled);
    // The start values of -1 lie outside the fallback range of 0 to 100, so they show that both
    // outputs are written even without a grid.
    double minimum = -1, maximum = -1;
    layer->ComputeValueRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    layer->DoCommand(AGridLayer::kNewGridCentred);
    EXPECT_EQ(layer->GetNewGridOption(), 0);
    EXPECT_TRUE(Item(170).checked);
    EXPECT_FALSE(Item(160).checked);
}

TEST_F(AGridLayerTest, WithAGridTheGridItemsAndLabels)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 2, 2);
    EXPECT_FALSE(Item(160).enabled);
    EXPECT_TRUE(Item(140).enabled);
    EXPECT_EQ(Item(140).label, "Lock &Grid");
    EXPECT_EQ(Item(701).label, "Goto Block...");
    EXPECT_TRUE(Item(710).enabled);
    EXPECT_FALSE(Item(711).enabled);
    // Item 140 takes its label from the lock state, and 711 becomes available once the grid is
    // locked and a block is selected.
    grid->SetFlags(AGraphicGrid::kLocked);
    EXPECT_EQ(Item(140).label, "Unlock &Grid");
    grid->SelectBlock(ABlockId(1, 1));
    EXPECT_TRUE(Item(711).enabled);
    EXPECT_EQ(Item(711).label, "Blocks Info...");
    EXPECT_TRUE(Item(7203).enabled);
}

TEST_F(AGridLayerTest, TheValueRangeRunsOverEveryBlockWithItsStoredValues)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 5, 5); // 3 columns, 1 row
    AExpression* expression = A_NEW AExpression(layer);
    expression->SetText(String("X()"));
    layer->colorExpression = expression;
    double minimum = 0, maximum = 0;
    // X() is evaluated at the block centres. Three columns of 10 / 3 have them at 10 / 6, 30 / 6
    // and 50 / 6, so the first and the last give the range.
    layer->ComputeValueRange(&minimum, &maximum);
    EXPECT_NEAR(minimum, 10.0 / 6, 1e-12);
    EXPECT_NEAR(maximum, 50.0 / 6, 1e-12);
    // A stored value replaces the computed one of its block. The -7 in column 2 becomes the
    // minimum, while the maximum still comes from column 3.
    grid->GetCellValues().SetCellValue(AOverrideValues::KeyOf(expression), ABlockId(1, 2), GeneralValue(-7.0));
    layer->ComputeValueRange(&minimum, &maximum);
    EXPECT_EQ(minimum, -7.0);
    EXPECT_NEAR(maximum, 50.0 / 6, 1e-12);
    // The stored value is filed under a key made from the expression, and the layer points to the
    // expression, so both references go before it is deleted.
    grid->GetCellValues().RemoveKey(AOverrideValues::KeyOf(expression));
    layer->colorExpression = nullptr;
    A_DELETE(expression);
}

TEST_F(AGridLayerTest, TogglingAnOptionTwiceRestoresItAndRedrawsTheGrid)
{
    MakeGrid(0, 0, 10, 4, 0, 2, 2);
    // Icons start switched on, so the first pass turns them off. The check mark is read without
    // UpdateMenus(), which shows that DoCommand() brought it up to date.
    for (int32_t expected : {0, 1}) {
        layer->invalidated.clear();
        layer->DoCommand(AGridLayer::kIcons);
        EXPECT_EQ(layer->ShowsIcons(), expected);
        EXPECT_EQ(driver.MenuItem(554, window->GetToolkitWindow()).checked, expected == 1);
        // 100 by 40 pixels and one more make 101 by 41; 4 on every side make 109 by 49, starting
        // at -4.
        ASSERT_EQ(layer->invalidated.size(), 1u);
        // The grid's bounds: its screen rectangle and one pixel, grown by 4.
        EXPECT_EQ(layer->invalidated[0], (AScreenRect{-4, -4, 109, 49}));
    }
}

TEST_F(AGridLayerTest, TheIconItemCheckedIsTheOneAllSelectedBlocksShare)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 2, 2);
    // Icon 2 on all selected blocks checks 7202, and a shared 0 checks 7299, the item for no icon.
    // A block without an icon among others counts as a difference, and an empty selection shares
    // nothing.
    struct Case {
        std::vector<int32_t> icons;
        int16_t checked; // 0: none
    } cases[] = {{{2, 2, 2}, 7202}, {{2, 0, 2}, 0}, {{0, 0}, 7299}, {{}, 0}};
    for (const Case& c : cases) {
        grid->DeselectAllBlocks();
        for (size_t i = 0; i < c.icons.size(); ++i) {
            // The blocks run diagonally through (1, 2), (2, 3) and (3, 4), which leaves column 1
            // untouched for the steps after the loop.
            const ABlockId block(int32_t(i % 3) + 1, int32_t(i) + 2);
            grid->SelectBlock(block);
            grid->SetBlockIcon(block, c.icons[i]);
        }
        layer->UpdateMenus();
        for (int16_t id : {7201, 7202, 7203, 7210, 7299}) {
            EXPECT_EQ(driver.MenuItem(id, window->GetToolkitWindow()).checked, id == c.checked)
                << id << " for " << c.icons.size();
        }
    }
    // The answer follows every change of the selection and of the icons.
    grid->SelectBlock(ABlockId(1, 1));
    grid->SetBlockIcon(ABlockId(1, 1), 3);
    int32_t icon = -1;
    EXPECT_TRUE(grid->GetSharedSelectedIcon(&icon));
    EXPECT_EQ(icon, 3);
    grid->SetBlockIcon(ABlockId(1, 1), 4);
    EXPECT_TRUE(grid->GetSharedSelectedIcon(&icon));
    EXPECT_EQ(icon, 4);
    grid->SelectBlock(ABlockId(2, 1));
    EXPECT_FALSE(grid->GetSharedSelectedIcon(&icon));
    grid->RemoveColumnLine(1); // column 1 goes with both selected blocks
    EXPECT_FALSE(grid->GetSharedSelectedIcon(&icon));
}

TEST_F(AGridLayerTest, TheStatusTextNamesRowAndColumnInsideTheOutermostPixels)
{
    MakeGrid(0, 0, 10, 4, 0, 2, 2); // screen 0, 0, 100, 40; 6 columns, 3 rows
    const std::string position = Std(layer->ALayer::FormatPosition(AScreenPoint{50, 39}));
    // Columns are 100 / 6 = 16.7 and rows 40 / 3 = 13.3 pixels, so (17, 14) is just inside row 2,
    // column 2. Blocks are named from 1 to 98 across and 1 to 38 down; 0, 99 and 39 give the plain
    // position.
    struct Case {
        AScreenPoint point;
        std::string block;
    } cases[] = {
        {{50, 39}, ""},
        {{50, 0}, ""},
        {{0, 20}, ""},
        {{99, 20}, ""},
        {{101, 20}, ""},
        {{1, 1}, "Row: 1      Col: 1     "},
        {{98, 38}, "Row: 3      Col: 6     "},
        {{17, 14}, "Row: 2      Col: 2     "},
    };
    for (const Case& c : cases) {
        const std::string text = Std(layer->FormatPosition(c.point));
        const std::string base = Std(layer->ALayer::FormatPosition(c.point));
        EXPECT_EQ(text, base + c.block) << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(position.empty());
}

TEST_F(AGridLayerTest, DeactivationKeyIsTakenOnlyWithAGrid)
{
    for (char key : {'d', 'D', 'x'}) {
        EXPECT_EQ(layer->HandleKey(EVENT_KEY_CHAR, key), 0) << key;
    }
    MakeGrid(0, 0, 10, 4, 0, 2, 2);
    EXPECT_EQ(layer->HandleKey(EVENT_KEY_CHAR, 'd'), 1);
    EXPECT_EQ(layer->HandleKey(EVENT_KEY_CHAR, 'D'), 1);
    EXPECT_EQ(layer->HandleKey(EVENT_KEY_CHAR, 'x'), 0);
}

TEST_F(AGridLayerTest, NextSelectedVisitsEverySelectedBlockOnceThenBeeps)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 2, 2);
    // The walk ignores the order of selection. It goes column by column and down the rows, so (1,
    // 2) comes before (3, 2), and (2, 5) is last. After a hit the index stands one row further,
    // hence (4, 2) after block (3, 2) although there are only 3 rows.
    grid->SelectBlock(ABlockId(3, 2));
    grid->SelectBlock(ABlockId(1, 2));
    grid->SelectBlock(ABlockId(2, 5));
    layer->SetNextSelectedIndex(0);
    // Each hit flashes the centre of its block: 6 columns of 10/6 by 3 rows of 4/3.
    const struct {
        int32_t next;
        APoint centre;
    } expected[] = {{ABlockIndex(2, 2).ToKey(), APoint(2.5, 2.0 / 3)},
                    {ABlockIndex(4, 2).ToKey(), APoint(2.5, 10.0 / 3)},
                    {ABlockIndex(3, 5).ToKey(), APoint(7.5, 2)}};
    for (const auto& e : expected) {
        layer->DoCommand(AGridLayer::kNextSelected);
        EXPECT_EQ(layer->GetNextSelectedIndex(), e.next);
        ASSERT_FALSE(layer->flashed.empty());
        EXPECT_NEAR(layer->flashed.back().x, e.centre.x, 1e-12);
        EXPECT_NEAR(layer->flashed.back().y, e.centre.y, 1e-12);
    }
    EXPECT_EQ(driver.BeepCount(), 0);
    // With no selected block left the command does not start over: the index stays behind the last
    // hit, so a new walk needs SetNextSelectedIndex(0).
    layer->DoCommand(AGridLayer::kNextSelected);
    EXPECT_EQ(driver.BeepCount(), 1);
    EXPECT_EQ(layer->GetNextSelectedIndex(), expected[2].next);
    EXPECT_EQ(layer->flashed.size(), 3u); // the miss flashes nothing
}

TEST_F(AGridLayerTest, OlderFormatsReadTheOptionsTheyLack)
{
    // Opaque, reserved, numbers, icons, bullets (from 3), no grid, new grid (from 8).
    struct Case {
        // Fields a format lacks get fixed values: bullets 0 before format 3, the new grid option 1
        // before format 8. The false stored in format 8 differs from that 1, so it must have come
        // from the record.
        int16_t format;
        std::string bytes;
        int32_t bullets, newGrid;
    } cases[] = {
        {2, Bool(true) + Bool(false) + Bool(false) + Bool(true) + Long(0), 0, 1},
        {3, Bool(true) + Bool(false) + Bool(false) + Bool(true) + Bool(true) + Long(0), 1, 1},
        {7, Bool(true) + Bool(false) + Bool(false) + Bool(true) + Bool(true) + Long(0), 1, 1},
        {8, Bool(true) + Bool(false) + Bool(false) + Bool(true) + Bool(true) + Long(0) + Bool(false), 1, 0},
    };
    for (const Case& c : cases) {
        MemoryStream in(c.bytes);
        // The stream has to know its format before ReadOwnFields(), which chooses the fields by
        // it. Reading one too many or too few would show in BytesLeft() or in the options.
        SetFormat(in, c.format);
        layer->ReadOwnFields(in);
        EXPECT_EQ(in.BytesLeft(), 0) << c.format;
        EXPECT_EQ(layer->IsOpaque(), 1) << c.format;
        EXPECT_EQ(layer->ShowsIcons(), 1) << c.format;
        EXPECT_EQ(layer->ShowsBullets(), c.bullets) << c.format;
        EXPECT_EQ(layer->GetNewGridOption(), c.newGrid) << c.format;
    }
}

} // namespace
