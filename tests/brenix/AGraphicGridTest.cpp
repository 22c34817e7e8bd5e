// The block grid: lines and blocks from cell sizes, block geometry in both
// line modes, line insertion and removal with the stored values, block state,
// the block under a point at the far edges, and resizing.
#include "AGraphicGrid.h"

#include <random>

#include "GridWorld.h"

namespace {

using V = std::vector<double>;

class AGraphicGridTest : public GridWorld {};

TEST_F(AGraphicGridTest, CellSizesCutTheRectangle)
{
    struct Case {
        double dx, dy;
        int32_t columns, rows;
    } cases[] = {{2, 2, 6, 3}, {0, 2, 1, 1}, {2, 0, 1, 1}, {20, 20, 1, 1}, {0.4, 4.1, 26, 1}};
    for (const Case& c : cases) {
        AGraphicGrid* grid = MakeGrid(1, 2, 10, 4, 0, c.dx, c.dy);
        EXPECT_EQ(grid->GetColumnCount(), c.columns) << c.dx;
        EXPECT_EQ(grid->GetRowCount(), c.rows) << c.dy;
        EXPECT_DOUBLE_EQ(grid->GetColumnLinePos(1), 10.0 / c.columns);
        EXPECT_DOUBLE_EQ(grid->GetColumnLinePos(c.columns), 10.0);
        EXPECT_DOUBLE_EQ(grid->GetRowLinePos(c.rows), 4.0);
        EXPECT_FALSE(grid->IsLocked());
        EXPECT_FALSE(grid->IsResizable());
        for (AOverrideValues::Key key : {-1, -2, -3}) {
            EXPECT_TRUE(grid->GetCellValues().HasKey(key));
        }
    }
    AGraphicGrid* grid = MakeGrid(1, 2, 10, 4, 0, 2, 2);
    EXPECT_DOUBLE_EQ(grid->GetArea(), 40.0);
    EXPECT_EQ(grid->GetRect(), ARect(APoint(1, 2), APoint(11, 6)));
}

TEST_F(AGraphicGridTest, NodeCentredBlocksLieBetweenTheMidpoints)
{
    AGraphicGrid* grid = MakeGrid(1, 0, 4, 4, 1, 0, 0);
    grid->InsertColumnLine(layer, 2, false);
    ASSERT_EQ(Lines(grid, true), (V{0, 2, 4}));
    EXPECT_EQ(grid->GetColumnCount(), 3);
    EXPECT_EQ(grid->GetRowCount(), 2);
    const double spans[][2] = {{1, 2}, {2, 4}, {4, 5}};
    for (int32_t c = 1; c <= 3; ++c) {
        const ARect rect = grid->GetBlockRect(ABlockId(1, c));
        EXPECT_DOUBLE_EQ(rect.GetX(), spans[c - 1][0]) << c;
        EXPECT_DOUBLE_EQ(rect.GetMaxX(), spans[c - 1][1]) << c;
    }
    // A point on a midpoint belongs to the lower block; beyond the last one to the last block.
    const struct {
        double x;
        int32_t column;
    } points[] = {{1, 1}, {2, 1}, {2.01, 2}, {4, 2}, {4.01, 3}, {5, 3}, {9, 3}};
    for (const auto& p : points) {
        EXPECT_EQ(grid->BlockAtPoint(APoint(p.x, 0.5)).Column(), p.column) << p.x;
    }
}

TEST_F(AGraphicGridTest, InsertedLinesSplitRowsAndRemovedLinesMergeThem)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 10, 0, 2, 2); // 6 x 6 blocks
    const double h = 10.0 / 6;
    grid->DeactivateBlock(ABlockId(3, 2));
    grid->SetBlockIcon(ABlockId(4, 2), 5);
    grid->SelectBlock(ABlockId(6, 1));
    EXPECT_EQ(grid->InsertRowLine(layer, 2.5 * h, true), 3);
    EXPECT_EQ(grid->GetRowCount(), 7);
    EXPECT_FALSE(grid->IsBlockActive(ABlockId(3, 2)));
    EXPECT_FALSE(grid->IsBlockActive(ABlockId(4, 2)));
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(4, 2)), 0);
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(5, 2)), 5);
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(7, 1)));
    // The band between the new line's neighbours is redrawn.
    ASSERT_FALSE(layer->invalidated.empty());
    const AScreenRect band = layer->invalidated.back();
    EXPECT_EQ(band.y, int32_t(std::floor(20 * h)) - 1);

    grid->RemoveRowLine(3);
    EXPECT_EQ(grid->GetRowCount(), 6);
    EXPECT_FALSE(grid->IsBlockActive(ABlockId(3, 2)));
    EXPECT_TRUE(grid->IsBlockActive(ABlockId(4, 2)));
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(4, 2)), 5);
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(6, 1)));
}

TEST_F(AGraphicGridTest, InsertionRefusesOffsetsOutsideAndFullLists)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 5, 2);
    const V columns = Lines(grid, true);
    const int32_t count = grid->GetColumnLineCount();
    for (double offset : {-1.0, -1e-9, 10.0, 11.0, std::nan("")}) {
        EXPECT_EQ(grid->InsertColumnLine(layer, offset, false), count) << offset;
        EXPECT_EQ(Lines(grid, true), columns) << offset;
    }
    // An offset of 0 and an equal offset go after the line: a block of no width.
    EXPECT_EQ(grid->InsertColumnLine(layer, 0, false), 1);
    EXPECT_EQ(grid->InsertColumnLine(layer, columns[1], false), 3);
    EXPECT_EQ(grid->GetColumnLineCount(), count + 2);

    AGraphicGrid* full = MakeGrid(0, 0, 10, 4, 0, 0, 0);
    for (int32_t i = 2; i < AGraphicGrid::kMaxLines; ++i) {
        full->InsertRowLine(layer, 4.0 * (i - 1) / AGraphicGrid::kMaxLines, false);
    }
    ASSERT_EQ(full->GetRowLineCount(), AGraphicGrid::kMaxLines);
    EXPECT_EQ(full->InsertRowLine(layer, 3.99999, false), AGraphicGrid::kMaxLines);
    EXPECT_EQ(full->GetRowLineCount(), AGraphicGrid::kMaxLines);
    EXPECT_EQ(full->GetRowCount(), 32766);
}

TEST_F(AGraphicGridTest, SelectionActivityIconsAndBoundaryBlocks)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 10, 0, 2.5, 2.5); // 5 x 5
    EXPECT_FALSE(grid->HasSelection());
    grid->SelectBlock(ABlockId(2, 3));
    EXPECT_TRUE(grid->HasSelection());
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(2, 3)));
    EXPECT_FALSE(grid->IsBlockSelected(ABlockId(3, 2)));
    grid->DeselectAllBlocks();
    EXPECT_FALSE(grid->HasSelection());
    grid->SelectAllBlocks();
    EXPECT_EQ(grid->CountSelectedBlocks(), 25);

    grid->SetBlockIcon(ABlockId(2, 2), 7);
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(2, 2)), 7);
    grid->SetBlockIcon(ABlockId(2, 2), 0);
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(2, 2)), 0);
    EXPECT_TRUE(grid->GetCellValues().IsKeyEmpty(ACellOverrideValues::kIconKey));

    EXPECT_TRUE(grid->IsBoundaryBlock(ABlockId(3, 1)));
    EXPECT_TRUE(grid->IsBoundaryBlock(ABlockId(5, 3)));
    EXPECT_FALSE(grid->IsBoundaryBlock(ABlockId(3, 3)));
    grid->ToggleBlockActive(ABlockId(3, 3));
    EXPECT_FALSE(grid->IsBlockActive(ABlockId(3, 3)));
    EXPECT_TRUE(grid->IsBoundaryBlock(ABlockId(3, 3)));
    EXPECT_TRUE(grid->IsBoundaryBlock(ABlockId(2, 3)));
    EXPECT_TRUE(grid->IsBoundaryBlock(ABlockId(3, 4)));
    EXPECT_FALSE(grid->IsBoundaryBlock(ABlockId(2, 2)));
    EXPECT_DOUBLE_EQ(grid->GetActiveArea(), 100 - 4); // 5 x 5 blocks of 2 x 2
    grid->ActivateAllBlocks();
    EXPECT_TRUE(grid->IsBlockActive(ABlockId(3, 3)));
}

// The icon all selected blocks share, by a scan of every block.
bool ScanSharedSelectedIcon(AGraphicGrid* grid, int32_t* icon)
{
    bool any = false;
    for (int32_t c = 1; c <= grid->GetColumnCount(); ++c) {
        for (int32_t r = 1; r <= grid->GetRowCount(); ++r) {
            const ABlockId block(r, c);
            if (!grid->IsBlockSelected(block)) {
                continue;
            }
            if (any && grid->GetBlockIcon(block) != *icon) {
                return false;
            }
            *icon = grid->GetBlockIcon(block);
            any = true;
        }
    }
    return any;
}

TEST_F(AGraphicGridTest, SharedSelectedIconFollowsRandomChangesAsTheScanDoes)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 10, 0, 2.5, 2.5); // 5 x 5
    std::mt19937 random(11);
    auto pick = [&](int32_t n) { return std::uniform_int_distribution<int32_t>(1, n)(random); };
    int32_t trueAnswers = 0;
    for (int32_t step = 0; step < 3000; ++step) {
        const ABlockId block(pick(grid->GetRowCount()), pick(grid->GetColumnCount()));
        switch (pick(20)) {
        case 1:
            grid->DeselectAllBlocks();
            break;
        case 2:
            grid->GetCellValues().RemoveItem(ACellOverrideValues::Item(block));
            break;
        case 3:
            grid->InsertRowLine(layer, grid->GetRowLinePos(1) / 2, false);
            grid->InsertColumnLine(layer, grid->GetColumnLinePos(1) / 2, false);
            break;
        case 4:
            if (grid->GetRowLineCount() > 3 && grid->GetColumnLineCount() > 3) {
                grid->RemoveRowLine(pick(grid->GetRowLineCount() - 2));
                grid->RemoveColumnLine(pick(grid->GetColumnLineCount() - 2));
            }
            break;
        case 5:
            grid->SetSelectedBlocksIcon(layer, pick(3) - 1);
            break;
        default:
            if (pick(2) == 1) {
                grid->IsBlockSelected(block) ? grid->DeselectBlock(block) : grid->SelectBlock(block);
            } else {
                // Mostly icons 1 and 0, so that the selection often shares one.
                grid->SetBlockIcon(block, pick(4) == 1 ? 2 : (pick(3) == 1 ? 1 : 0));
            }
        }
        // Some changes pile up before the next question.
        if (pick(4) == 1) {
            continue;
        }
        int32_t fast = -1;
        int32_t scanned = -1;
        const bool found = grid->GetSharedSelectedIcon(&fast);
        ASSERT_EQ(found, ScanSharedSelectedIcon(grid, &scanned)) << "step " << step;
        if (found) {
            ASSERT_EQ(fast, scanned) << "step " << step;
            ++trueAnswers;
        }
    }
    // Both answers occurred often enough to mean something.
    EXPECT_GT(trueAnswers, 100);
}

TEST_F(AGraphicGridTest, ClicksOnTheLastPixelsFindTheLastBlock)
{
    // The document's own conversion at several zooms: every pixel of the grid's
    // screen rectangle, the last column and row included, finds a block of the grid.
    layer->exact = false;
    for (double zoom : {0.5, 1.0, 1.7, 3.0}) {
        scale.SetZoom(zoom, nullptr, nullptr);
        auto* grid = A_NEW AGraphicGrid(layer, AScreenRect{20, 20, 200, 150}, 0, 1.3, 0.7);
        layer->SetGrid(grid);
        const AScreenRect r = grid->GetScreenRect(layer);
        for (const AScreenPoint& p : {AScreenPoint{r.x + r.width - 1, r.y + r.height - 1}, AScreenPoint{r.x, r.y},
                                      AScreenPoint{r.x + r.width - 1, r.y}, AScreenPoint{r.x, r.y + r.height - 1}}) {
            const ABlockId block = grid->BlockAtScreenPoint(layer, p);
            EXPECT_GE(block.Column(), 1) << zoom;
            EXPECT_LE(block.Column(), grid->GetColumnCount()) << zoom;
            EXPECT_GE(block.Row(), 1) << zoom;
            EXPECT_LE(block.Row(), grid->GetRowCount()) << zoom;
        }
    }
    layer->exact = true;
    AGraphicGrid* grid = MakeGrid(0, 0, 10, 4, 0, 2, 2);
    const ARect rect = grid->GetRect();
    EXPECT_EQ(grid->BlockAtPoint(APoint(rect.GetMaxX(), rect.GetMaxY())), ABlockId(3, 6));
    EXPECT_EQ(grid->BlockAtPoint(APoint(rect.GetMaxX() + 5, 0)), ABlockId(1, 6));
    // Points inside keep their blocks; a point on an interior line belongs to the later block.
    EXPECT_EQ(grid->BlockAtPoint(APoint(10.0 / 6, 0)), ABlockId(1, 2));
    EXPECT_EQ(grid->BlockAtPoint(APoint(9.99, 3.99)), ABlockId(3, 6));
    EXPECT_EQ(grid->BlockAtPoint(APoint(0, 0)), ABlockId(1, 1));
}

TEST_F(AGraphicGridTest, ResizeAddsLinesToWideEdgeBlocksAndValuesFollowTheirBlocks)
{
    // Lines 0, 1, 2, 3, 4.5 over width 4.5: the last block is 1.5 wide.
    AGraphicGrid* grid = MakeGrid(0, 0, 4, 3, 0, 1, 1); // lines 0, 0.8, ..., 4
    const V before = Lines(grid, true);
    grid->ResizeTo(layer, grid->GetRect());
    EXPECT_EQ(Lines(grid, true), before);
    EXPECT_EQ(Lines(grid, false), (V{0, 0.75, 1.5, 2.25, 3}));

    // A first block of 0.8 next to one of 0.2 is cut at that spacing.
    grid->InsertColumnLine(layer, 1.0, false);
    grid->ResizeTo(layer, grid->GetRect());
    const V columns = Lines(grid, true);
    ASSERT_EQ(columns.size(), 10u);
    const double front[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(columns[i], front[i], 1e-12) << i;
    }

    // Growing at both ends adds lines at the neighbours' spacing; values shift by the
    // lines added at the low edge.
    AGraphicGrid* g = MakeGrid(10, 10, 4, 4, 0, 1, 1); // 5 x 5 of 0.8
    g->SelectBlock(ABlockId(1, 1));
    g->DeactivateBlock(ABlockId(5, 5));
    g->SetBlockIcon(ABlockId(3, 1), 2);
    g->ResizeTo(layer, ARect(APoint(8.4, 10), APoint(15.6, 14)));
    EXPECT_EQ(g->GetColumnCount(), 9);
    EXPECT_NEAR(g->GetColumnLinePos(1), 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(g->GetColumnLinePos(8), 6.4);
    EXPECT_TRUE(g->IsBlockSelected(ABlockId(1, 3)));
    EXPECT_FALSE(g->IsBlockActive(ABlockId(5, 7)));
    EXPECT_EQ(g->GetBlockIcon(ABlockId(3, 3)), 2);
    EXPECT_EQ(g->CountSelectedBlocks(), 1);

    // Shrinking drops the blocks cut off at the high edges and renumbers after the low.
    g->ResizeTo(layer, ARect(APoint(10.5, 10.9), APoint(14.5, 13.1)));
    EXPECT_DOUBLE_EQ(g->GetRect().GetX(), 10.5);
    EXPECT_EQ(g->GetColumnCount(), 6);
    EXPECT_EQ(g->GetRowCount(), 3);
    EXPECT_FALSE(g->HasSelection()); // its row went at the low edge
    EXPECT_EQ(g->GetCellValues().CountValues(ACellOverrideValues::kInactiveKey), 0);
    EXPECT_EQ(g->GetBlockIcon(ABlockId(2, 1)), 2);
    EXPECT_EQ(g->GetColumnLinePos(0), 0);
    EXPECT_DOUBLE_EQ(g->GetColumnLinePos(6), 4.0);
    EXPECT_NEAR(g->GetColumnLinePos(1), 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(g->GetRowLinePos(3), 2.2);
}

} // namespace
