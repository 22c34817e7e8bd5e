// The mouse side of a grid and its layer: part codes, the parts the layer and
// the grid answer per mode, cursors, block selection by click, rectangle and
// lasso, the lever, the drags of lines, corners and the whole grid, and Clear.
#include "AClearCommand.h"
#include "ADragFeedback.h"
#include "APointList.h"
#include "GridWorld.h"

namespace {

using G = AGraphicGrid;
using R = AGridResources;

// Grid() puts a fresh grid with the wanted flags into the layer, Find() asks the layer which
// handler, part and kind answer for a point and a mode, and DragBy() plays a drag on that answer.
// The tests go on with the handler found, because it may be the layer or the grid itself. Ten
// screen pixels make one world unit.
class AGridInteractionTest : public GridWorld {
protected:
    // World (5, 5, 20, 10) in cells of 5: screen (50, 50) to (250, 150), column
    // lines at x = 50, 100, 150, 200, 250, row lines at y = 50, 100, 150.
    AGraphicGrid* Grid(bool selected, bool locked)
    {
        // The sizes passed are upper limits, not the final block sizes: 20 / 5.5 = 3.6 gives 4
        // columns and 10 / 6 = 1.7 gives 2 rows, so each block comes out 5 by 5.
        AGraphicGrid* grid = MakeGrid(5, 5, 20, 10, 0, 5.5, 6); // 4 by 2 blocks of 5
        grid->ChangeFlags(AGraphicItem::kSelected, selected);
        grid->ChangeFlags(G::kLocked, locked);
        return grid;
    }
    struct Found {
        AInteractionHandler* handler = nullptr;
        AGraphicItem* part = nullptr;
        int32_t kind = -1;
    };
    Found Find(AScreenPoint p, int32_t mode)
    {
        Found f;
        layer->FindPart(layer, p, mode, &f.handler, &f.part, &f.kind);
        return f;
    }
    // What a drag tracker does with the handler it found, without its loop.
    void DragBy(const Found& f, AScreenPoint press, AScreenPoint d)
    {
        // The token links the calls of one drag and belongs to the caller, hence the A_DELETE at
        // the end. It is passed on unchecked, so the press must hit something that can be dragged;
        // a corner of a locked grid would give null.
        AObject* token = f.handler->BeginDrag(layer, f.part, f.kind, press);
        AScreenRect bounds;
        f.handler->GetDragBounds(&bounds, layer, token);
        f.handler->DrawDragFeedback(layer, token, d, 1);
        // A refused move skips MoveBy(), so the grid stays as it was. The last argument of
        // MoveBy() is 0 for doing the move; the corner test passes 1 to undo it.
        if (f.handler->CanMoveBy(layer, token, d)) {
            f.handler->MoveBy(layer, token, d, layer->ScreenToWorldOffset(d), 0);
        }
        A_DELETE(token);
    }
    static RES_Obj Cursor(ACursorHandle handle) { return handle.GetCursor(); }
};

TEST_F(AGridInteractionTest, PartCodesOfTheHitTest)
{
    // The column line at x = 100 answers from 98 to 102. The corner codes are met one or two
    // pixels outside the rectangle, at 48 and 251, while (52, 148), just as close to a corner but
    // inside, is border.
    struct Case {
        bool selected, locked;
        AScreenPoint p;
        int32_t code;
    } cases[] = {
        {false, true, {52, 52}, G::kUnlockedLever}, // an unselected grid's lever, even locked
        {false, false, {120, 80}, G::kNoPart},
        {true, false, {52, 52}, G::kUnlockedLever},
        {true, true, {52, 52}, G::kLockedLever},
        {true, false, {53, 120}, G::kBorder},
        {true, true, {53, 120}, G::kInside}, // no border band when locked
        {true, true, {101, 80}, G::kInside}, // nor lines
        {true, false, {102, 80}, G::kColumnLine},
        {true, false, {98, 80}, G::kColumnLine},
        {true, false, {103, 80}, G::kInside}, // 3 pixels is outside the tolerance
        {true, false, {97, 80}, G::kInside},
        {true, false, {120, 101}, G::kRowLine},
        {true, false, {102, 101}, G::kColumnLine}, // columns first
        {true, false, {48, 48}, 4360},             // default axes: top-left
        {true, false, {251, 48}, 4104},
        {true, false, {251, 151}, 4616},
        {true, false, {48, 151}, 4872},
        {true, true, {251, 151}, 4616},       // corners also on a locked grid
        {true, false, {52, 148}, G::kBorder}, // the band wins inside the rectangle
        {true, false, {40, 80}, G::kNoPart},
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = Grid(c.selected, c.locked);
        EXPECT_EQ(grid->HitTest(layer, c.p), c.code) << c.p.x << "," << c.p.y << " locked " << c.locked;
    }
}

TEST_F(AGridInteractionTest, WithoutAGridEveryModeAnswersTheLayerWithNothing)
{
    for (int32_t mode = 0; mode <= 6; ++mode) {
        const Found f = Find({60, 60}, mode);
        EXPECT_EQ(f.handler, layer);
        EXPECT_EQ(f.part, nullptr);
        EXPECT_EQ(f.kind, 0);
    }
    EXPECT_EQ(Cursor(layer->GetCursor(layer, nullptr, 0)), R::GetCursor(R::kNormal));
    EXPECT_EQ(layer->GetPartCount(), 0);
    // The layer is its own top owner until a locked grid takes that place, as the lever test
    // shows.
    EXPECT_EQ(layer->GetTopOwner(), layer);
}

TEST_F(AGridInteractionTest, ThePartsTheLayerAndTheGridAnswerPerMode)
{
    // byGrid says whether the handler is the grid or the layer, hasPart whether the part is the
    // grid or null; all four combinations occur. The mode matters as much as the point: (102, 80)
    // goes through the layer in mode 2 and through the grid in mode 5. For the block key, (120,
    // 80) lies 70 / 50 = 1.4 columns and 30 / 50 = 0.6 rows into the grid, which is column 2, row
    // 1 and key 131073.
    struct Case {
        bool locked;
        AScreenPoint p;
        int32_t mode;
        bool byGrid, hasPart;
        int32_t kind;
    } cases[] = {
        {false, {47, 80}, 0, true, false, 0}, // 3 pixels outside: still the layer's bounds
        {false, {47, 47}, 6, false, true, 4360},
        {true, {48, 48}, 2, false, false, 0}, // a locked grid's corner
        {true, {48, 48}, 6, false, true, 0},
        {false, {48, 48}, 2, false, true, 4360},
        {false, {48, 48}, 0, false, true, 4360}, // clicks answer the plain code, no feedback
        {true, {52, 52}, 2, false, true, G::kLockedLever},
        {false, {53, 120}, 3, false, true, G::kBorder},
        {false, {102, 80}, 2, false, true, G::kColumnLine},
        {false, {102, 80}, 5, true, true, G::kColumnLine},
        {false, {120, 101}, 4, true, true, G::kRowLine},
        {false, {120, 80}, 1, false, true, 0},
        {true, {120, 80}, 2, true, false, G::kInside},
        {true, {120, 80}, 5, true, true, G::kInside},
        // A click on a block answers its key, column * 65536 + row, not its id.
        {true, {120, 80}, 0, true, true, 2 * 65536 + 1},
        {true, {160, 120}, 0, true, true, 3 * 65536 + 2},
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = Grid(true, c.locked);
        const Found f = Find(c.p, c.mode);
        const std::string where =
            std::to_string(c.p.x) + "," + std::to_string(c.p.y) + " mode " + std::to_string(c.mode);
        // The cast gives both arms of the conditional the handler type that FindPart() fills in,
        // so the comparison is between pointers to the same base.
        EXPECT_EQ(f.handler, c.byGrid ? static_cast<AInteractionHandler*>(grid) : layer) << where;
        EXPECT_EQ(f.part, c.hasPart ? static_cast<AGraphicItem*>(grid) : nullptr) << where;
        EXPECT_EQ(f.kind, c.kind) << where;
    }
}

TEST_F(AGridInteractionTest, CursorsByPart)
{
    Grid(true, false);
    const struct {
        int32_t kind;
        R::Cursor cursor;
    } cases[] = {{0, R::kNormal},
                 {G::kUnlockedLever, R::kOpenLeverHand},
                 {G::kBorder, R::kMoveGrid},
                 {G::kMovingGrid, R::kMovingGrid},
                 {4360, R::kAboveNode},
                 {4872, R::kAboveNode},
                 {G::kLockedLever, R::kOpenDownLeverHand},
                 {G::kRowLine, R::kMoveHLine},
                 {G::kColumnLine, R::kMoveVLine},
                 {G::kInside, R::kNormal}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cursor(layer->GetCursor(layer, nullptr, c.kind)), R::GetCursor(c.cursor)) << c.kind;
        // Two null cursors would also compare equal above, so a cursor that failed to load is
        // caught here.
        EXPECT_NE(R::GetCursor(c.cursor), nullptr) << c.kind;
    }
    // FindPart() can name the grid as the handler, so the grid's own GetCursor() has to agree with
    // the layer's.
    EXPECT_EQ(Cursor(layer->GetGrid()->GetCursor(layer, nullptr, G::kRowLine)), R::GetCursor(R::kMoveHLine));
}

TEST_F(AGridInteractionTest, TheLeverSelectsAndLocksThenUnlocks)
{
    AGraphicGrid* grid = Grid(false, false);
    Found f = Find({52, 52}, 0);
    ASSERT_EQ(f.kind, G::kUnlockedLever);
    driver.ClearPauses();
    f.handler->SelectPart(layer, f.part, f.kind);
    EXPECT_TRUE(grid->IsSelected());
    EXPECT_TRUE(grid->IsLocked());
    EXPECT_EQ(driver.Pauses(), (std::vector<int32_t>{250, 150, 150})); // the animation ran
    // Locking makes the grid the top owner, so selection counts asked through GetTopOwner() are
    // then about blocks. Unlocking hands the role back to the layer.
    EXPECT_EQ(layer->GetTopOwner(), grid);
    // The part has to be looked up again: the same point now answers kLockedLever, and the old
    // kind no longer fits the grid's state.
    f = Find({52, 52}, 0);
    ASSERT_EQ(f.kind, G::kLockedLever);
    EXPECT_EQ(f.handler, layer);
    f.handler->ClickSelectedPart(layer, f.part, f.kind, {52, 52});
    EXPECT_FALSE(grid->IsLocked());
    EXPECT_EQ(layer->GetTopOwner(), layer);
}

TEST_F(AGridInteractionTest, SelectionRectangles)
{
    // Block (column 2, row 1) is selected before; the locked grid's rectangle
    // holds blocks (2, 1) and (3, 1).
    struct Case {
        // Rectangles are x, y, width and height in pixels. {40, 40, 220, 120} reaches (260, 160)
        // and encloses the grid, while a width of 150 ends at x = 190 and cuts through it. {95,
        // 45, 110, 60} covers 95 to 205 by 45 to 105, so columns 2 and 3 of row 1 lie fully
        // inside.
        bool locked, toggle;
        AScreenRect rect;
        bool gridSelected;
        int32_t blocks;
    } cases[] = {
        {false, false, {40, 40, 220, 120}, true, 1},  // encloses the grid
        {false, false, {40, 40, 150, 120}, false, 1}, // only a part of it
        {true, false, {95, 45, 110, 60}, true, 2},
        {false, true, {40, 40, 220, 120}, false, 1}, // an extending rectangle toggles the grid
        {true, true, {95, 45, 110, 60}, true, 1},    // and the blocks of a locked one
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = Grid(c.locked || c.toggle, c.locked);
        // ABlockId takes the row first and then the column, the reverse of the order in a block's
        // key.
        grid->SelectBlock(ABlockId(1, 2));
        if (c.toggle) {
            layer->TogglePartsInRect(layer, c.rect, 0);
        } else {
            layer->SelectPartsInRect(layer, c.rect, 0);
        }
        EXPECT_EQ(grid->IsSelected(), c.gridSelected) << c.rect.width << " toggle " << c.toggle;
        EXPECT_EQ(grid->CountSelectedBlocks(), c.blocks) << c.rect.width << " toggle " << c.toggle;
        // Block (1, 3) starts unselected, so it ends up selected exactly when the rectangle worked
        // on blocks, which needs a locked grid. In the last case (1, 2) goes off as (1, 3) comes
        // on, which keeps the count at 1.
        EXPECT_EQ(grid->IsBlockSelected(ABlockId(1, 3)), c.locked);
    }
}

TEST_F(AGridInteractionTest, ALassoSelectsOnlyBlocksWhoseCornerLiesStrictlyInside)
{
    AGraphicGrid* grid = Grid(true, true);
    // The polygon is in world coordinates and closed: the fifth point repeats the first.
    const auto lasso = [](double x1, double y1, double x2, double y2) {
        APointList list(5);
        for (const APoint& p : {APoint(x1, y1), APoint(x2, y1), APoint(x2, y2), APoint(x1, y2), APoint(x1, y1)}) {
            list.Append(p);
        }
        return list;
    };
    const AScreenRect bounds{40, 40, 220, 120};
    // Touching the outline of block (1, 1) from outside along its edges.
    grid->SelectPartsInPolygon(layer, {}, lasso(5, 5, 10, 10), bounds, ARect(), 0, 0);
    EXPECT_EQ(grid->CountSelectedBlocks(), 0);
    // Half a unit more on each side takes in block (1, 1), which spans 5 to 10. Its neighbour (1,
    // 2) stays out although its left corners at x = 10 are now inside too, so a shared edge is not
    // enough.
    grid->SelectPartsInPolygon(layer, {}, lasso(4.5, 4.5, 10.5, 10.5), bounds, ARect(), 0, 0);
    EXPECT_EQ(grid->CountSelectedBlocks(), 1);
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(1, 1)));
    // The 1 makes the lasso toggle. Block (1, 1) was selected by the call before and goes off, and
    // (1, 2), now inside up to x = 15, comes on, so the order of these calls matters.
    grid->SelectPartsInPolygon(layer, {}, lasso(4.5, 4.5, 15.5, 10.5), bounds, ARect(), 1, 0);
    EXPECT_FALSE(grid->IsBlockSelected(ABlockId(1, 1)));
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(1, 2)));
}

TEST_F(AGridInteractionTest, ClickSelectionOfBlocksAndTheGridsCounts)
{
    AGraphicGrid* grid = Grid(true, true);
    const Found f = Find({160, 120}, 0);
    // The kind found is the block's key, 3 * 65536 + 2, which SelectPart() turns back into row 2,
    // column 3. IsPartSelected() takes the same key.
    f.handler->SelectPart(layer, f.part, f.kind);
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(2, 3)));
    EXPECT_TRUE(f.handler->IsPartSelected(f.part, f.kind));
    EXPECT_EQ(layer->GetTopOwner()->GetSelectedCount(), 1);
    EXPECT_EQ(layer->GetTopOwner()->GetPartCount(), 8);
    layer->DeselectAllParts(layer, 0); // the layer's does nothing
    EXPECT_EQ(grid->CountSelectedBlocks(), 1);
    grid->DeselectAllParts(layer, 0);
    EXPECT_EQ(grid->CountSelectedBlocks(), 0);
    grid->SelectAllParts(layer);
    EXPECT_EQ(grid->CountSelectedBlocks(), 8);
}

TEST_F(AGridInteractionTest, TakingTheSelectionOfALockedGridChangesActivityByModifier)
{
    AGraphicGrid* grid = Grid(true, true);
    grid->SelectBlock(ABlockId(1, 1));
    grid->SelectBlock(ABlockId(2, 2));
    grid->DeactivateBlock(ABlockId(2, 2));
    // The steps build on each other. Block (1, 1) starts active and (2, 2) inactive; Shift flips
    // each of them, Alt then activates both, and no modifier deactivates both.
    const struct {
        int32_t mods;
        bool first, second;
    } steps[] = {{EVENT_MOD_SHIFT, false, true}, {EVENT_MOD_ALT, true, true}, {0, false, false}};
    for (const auto& s : steps) {
        // TakeSelection() gets no modifiers as an argument. They reach it through the last mouse
        // event, so the move must be processed before the call.
        driver.MouseMove(10, 10, s.mods);
        driver.RunUntilIdle();
        EXPECT_EQ(grid->TakeSelection(layer, nullptr), nullptr);
        EXPECT_EQ(grid->IsBlockActive(ABlockId(1, 1)), s.first) << s.mods;
        EXPECT_EQ(grid->IsBlockActive(ABlockId(2, 2)), s.second) << s.mods;
    }
    EXPECT_EQ(grid->CountSelectedBlocks(), 2);
}

TEST_F(AGridInteractionTest, ACornerDragResizesAndDropsTheValuesAndItsUndoPutsThemBack)
{
    AGraphicGrid* grid = Grid(true, false);
    grid->SelectBlock(ABlockId(1, 1));
    grid->SetBlockIcon(ABlockId(2, 4), 5);
    const std::vector<double> columns = Lines(grid, true);
    const Found f = Find({251, 151}, 2); // bottom-right
    ASSERT_EQ(f.kind, 4616);
    // This drag is played by hand instead of through DragBy(), because one token has to serve both
    // the move and its undo and may be deleted only after the second.
    AObject* token = f.handler->BeginDrag(layer, f.part, f.kind, {251, 151});
    ASSERT_NE(token, nullptr);
    const AScreenPoint d{50, 20};
    // 50 and 20 pixels are 5 and 2 units. The right edge goes from 25 to 30, and y from 5 to 7
    // while the far edge stays at 15, so the height shrinks from 10 to 8.
    f.handler->MoveBy(layer, token, d, layer->ScreenToWorldOffset(d), 0);
    // The default axes put this corner at the low y, which the exact conversion shows at the top.
    EXPECT_EQ(grid->GetRect().GetMaxX(), 30);
    EXPECT_EQ(grid->GetRect().GetY(), 7);
    EXPECT_EQ(grid->GetRect().GetMaxY(), 15);
    EXPECT_EQ(grid->GetRect().GetX(), 5);
    EXPECT_EQ(grid->CountSelectedBlocks(), 0);
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(2, 4)), 0);
    // Undo is the same call with the offset negated and 1 as the last argument. It must restore
    // more than the rectangle: the exact column lines, the block selection and the icons come back
    // too.
    f.handler->MoveBy(layer, token, {-d.x, -d.y}, layer->ScreenToWorldOffset({-d.x, -d.y}), 1);
    EXPECT_EQ(grid->GetRect().GetMaxX(), 25);
    EXPECT_EQ(Lines(grid, true), columns);
    EXPECT_TRUE(grid->IsBlockSelected(ABlockId(1, 1)));
    EXPECT_EQ(grid->GetBlockIcon(ABlockId(2, 4)), 5);
    A_DELETE(token);
    // The same corner of a locked grid gives nothing to drag.
    grid->SetFlags(G::kLocked);
    const Found locked = Find({251, 151}, 2);
    EXPECT_EQ(locked.part, nullptr);
    EXPECT_EQ(locked.handler->BeginDrag(layer, locked.part, locked.kind, {251, 151}), nullptr);
}

TEST_F(AGridInteractionTest, TheLeverOfALockedGridAndTheBorderMoveTheGrid)
{
    for (const AScreenPoint press : {AScreenPoint{52, 52}, AScreenPoint{53, 120}}) {
        // The lever is pressed on a locked grid and the border on an unlocked one, since a locked
        // grid has no border band to press.
        AGraphicGrid* grid = Grid(true, press.y == 52);
        grid->SetBlockIcon(ABlockId(1, 1), 2);
        DragBy(Find(press, 2), press, {30, -20});
        // 30 and -20 pixels are 3 and -2 units, so (5, 5) becomes (8, 3). Unlike a corner drag, a
        // move keeps the block values.
        EXPECT_EQ(grid->GetRect().GetX(), 8);
        EXPECT_EQ(grid->GetRect().GetY(), 3);
        EXPECT_EQ(grid->GetRect().GetWidth(), 20);
        EXPECT_EQ(grid->GetBlockIcon(ABlockId(1, 1)), 2);
    }
}

TEST_F(AGridInteractionTest, ALineDragMovesTheLineBetweenItsNeighboursAndBeepsBeyond)
{
    // The line is not shifted by the distance dragged: pressed at 102 and moved by 20 it lands at
    // 122, and (122 - 50) / 10 = 7.2, not 7. With neighbours at 50 and 150, 102 + 46 = 148 is
    // still accepted as 9.8, while 102 + 47 = 149 is refused, which leaves the line at 5 and beeps
    // once.
    struct Case {
        AScreenPoint press, d;
        double offset;
        int32_t beeps;
    } cases[] = {
        {{102, 80}, {20, 0}, 7.2, 0},                                // the line goes where the press point goes
        {{102, 80}, {46, 0}, 9.8, 0},                                // limits 51 and 149, both excluded
        {{102, 80}, {47, 0}, 5, 1},   {{102, 80}, {48, 0}, 5, 1},    // onto the neighbour at 150
        {{102, 80}, {-51, 0}, 5, 1},  {{120, 101}, {0, 30}, 8.1, 0}, // a row line
    };
    for (const Case& c : cases) {
        AGraphicGrid* grid = Grid(true, false);
        const int32_t before = driver.BeepCount();
        const Found f = Find(c.press, 2);
        DragBy(f, c.press, c.d);
        const double moved = f.kind == G::kColumnLine ? grid->GetColumnLinePos(1) : grid->GetRowLinePos(1);
        EXPECT_NEAR(moved, c.offset, 1e-12) << c.d.x << "," << c.d.y;
        EXPECT_EQ(driver.BeepCount() - before, c.beeps);
    }
}

TEST_F(AGridInteractionTest, ClearTakesTheSelectedUnlockedGridAndUndoPutsItBack)
{
    AGraphicGrid* grid = Grid(false, false);
    auto* clear = A_NEW AClearCommand(layer);
    // Without a selected grid Do() takes nothing, and CanUndo() then has to say so.
    clear->Do();
    EXPECT_EQ(layer->GetGrid(), grid) << "an unselected grid stays";
    EXPECT_FALSE(clear->CanUndo());
    A_DELETE(clear);
    grid->SetFlags(AGraphicItem::kSelected);
    layer->UpdateCommandStates();
    EXPECT_EQ(layer->GetCommandState(ALayer::kClearState), 1);
    clear = A_NEW AClearCommand(layer);
    clear->Do();
    EXPECT_EQ(layer->GetGrid(), nullptr);
    // Undo() returns the very same grid object, not a copy, so pointers to it stay valid across
    // Do() and Undo() as long as the command lives.
    clear->Undo();
    EXPECT_EQ(layer->GetGrid(), grid);
    clear->Redo();
    EXPECT_EQ(layer->GetGrid(), nullptr);
    A_DELETE(clear); // deletes the taken grid
    // The pointer held in grid is dangling from here on, because its object went with the command.
    // The last part uses a new grid and asks the layer for it.
    MakeGrid(0, 0, 10, 10, 0, 5, 5)->SetFlags(AGraphicItem::kSelected);
    clear = A_NEW AClearCommand(layer);
    clear->Do();
    clear->Undo();
    A_DELETE(clear); // undone: the layer keeps it
    ASSERT_NE(layer->GetGrid(), nullptr);
}

} // namespace
