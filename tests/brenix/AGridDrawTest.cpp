// The grid's drawing as the headless back end records it, and the lever's
// lock and unlock animation.
#include "AGraphicGrid.h"

#include <algorithm>

#include "GridWorld.h"

namespace {

// The node-centred test picks the block boundaries out of the recorded lines by this fore colour.
const DrawColor kGridLine{32768, 32768, 65535};
const DrawColor kBlack{0, 0, 0};

// These tests look at the recorded drawing calls, not at pixels. One world unit is 10 pixels here,
// so a grid at 10 with a width of 10 covers pixels 100 to 200, and positions are counted from the
// layer's corner once DrawAll has shifted them.
class AGridDrawTest : public GridWorld {
protected:
    // The drawing in the layer's pixels (the scroll area's corner taken off).
    std::vector<DrawCall> DrawAll(const AScreenRect& clip = AScreenRect{0, 0, 640, 500})
    {
        std::vector<DrawCall> calls = Draw(clip);
        AScreenPoint16 origin;
        // The toolkit position of the layer's (0, 0) is the offset contained in the recorded
        // calls. Both the box and the points are shifted because the checks read positions from
        // either.
        layer->LogicalToToolkit(AScreenPoint{0, 0}, &origin);
        for (DrawCall& call : calls) {
            call.box.x -= origin.x;
            call.box.y -= origin.y;
            for (DrawPoint& p : call.points) {
                p.x -= origin.x;
                p.y -= origin.y;
            }
        }
        return calls;
    }
    static std::vector<DrawCall> Of(const std::vector<DrawCall>& calls, const std::string& name)
    {
        std::vector<DrawCall> out;
        // The copy keeps the drawing order, which the tests that index the result rely on.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                     [&](const DrawCall& c) { return c.call == name; });
        return out;
    }
    // Of any width, or of that width (the bullets are 5 pixels wide).
    static bool HasIconAt(const std::vector<DrawCall>& calls, int16_t x, int16_t y, int16_t width = 0)
    {
        return std::any_of(calls.begin(), calls.end(), [&](const DrawCall& c) {
            return c.call == "DRAW_Icon" && c.box.x == x && c.box.y == y && (width == 0 || c.box.w == width);
        });
    }
};

TEST_F(AGridDrawTest, AGridOutsideTheClipDrawsNothing)
{
    MakeGrid(10, 10, 10, 10, 0, 2, 2); // pixels 100 to 200
    EXPECT_TRUE(DrawAll(AScreenRect{203, 0, 100, 400}).empty());
    EXPECT_TRUE(DrawAll(AScreenRect{0, 0, 97, 97}).empty());
    // The grid ends at pixel 200, yet a clip starting at 201 still gets drawing while one starting
    // at 203 gets none: the test against the clip allows a small margin round the grid.
    EXPECT_FALSE(DrawAll(AScreenRect{201, 0, 100, 400}).empty());
    layer->SetGrid(nullptr);
    EXPECT_TRUE(DrawAll().empty());
}

TEST_F(AGridDrawTest, NodeCentredBoundariesAndBullets)
{
    AGraphicGrid* grid = MakeGrid(10, 10, 8, 4, 1, 0, 0);
    grid->InsertColumnLine(layer, 4, false); // lines 0, 4, 8; rows 0, 4
    layer->DoCommand(AGridLayer::kBullets);
    const std::vector<DrawCall> calls = DrawAll();
    std::vector<int16_t> boundaries;
    for (const DrawCall& c : Of(calls, "DRAW_Line")) {
        if (c.fore == kGridLine && c.points[0].x == c.points[1].x) {
            boundaries.push_back(c.points[0].x);
        }
    }
    // In a node-centred grid the boundaries lie midway between the lines: the nodes are at pixels
    // 100, 140 and 180, so the blocks meet at 120 and 160.
    EXPECT_EQ(boundaries, (std::vector<int16_t>{120, 160}));
    // Bullets at the crossings of the lines, 2 pixels up and left.
    for (int16_t x : {100, 140, 180}) {
        for (int16_t y : {100, 140}) {
            EXPECT_TRUE(HasIconAt(calls, x - 2, y - 2, 5)) << x << "," << y;
        }
    }

    AGraphicGrid* plain = MakeGrid(10, 10, 8, 4, 0, 4, 4); // 3 x 2 blocks
    const std::vector<DrawCall> centres = DrawAll();
    // Without node centring the bullets sit at the block centres. Three columns share 80 pixels,
    // so the first centre is 80 / 6 = 13 pixels in, and two rows share 40, which puts it 10 down;
    // 2 less each way gives the icon's corner at (111, 108).
    EXPECT_TRUE(HasIconAt(centres, int16_t(100 + 80 / 6) - 2, 110 - 2, 5));
    EXPECT_FALSE(HasIconAt(centres, 98, 98, 5));
    EXPECT_EQ(plain->GetColumnCount(), 3);
}

TEST_F(AGridDrawTest, SmallBlocksShowNoNumberAndNoIcon)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 60, 3, 0, 6, 0.5); // 11 columns of about 55 pixels, rows of 5
    grid->SetBlockIcon(ABlockId(1, 1), 2);
    layer->DoCommand(AGridLayer::kBlockNumbers);
    std::vector<DrawCall> calls = DrawAll();
    EXPECT_TRUE(Of(calls, "DRAW_Text").empty());
    // Only the height is too small: these columns are as wide as those of the next grid, which
    // shows both number and icon.
    EXPECT_FALSE(HasIconAt(calls, 27 - 4, 2));

    grid = MakeGrid(0, 0, 60, 30, 0, 6, 6); // blocks of about 55 x 50 pixels
    grid->SetBlockIcon(ABlockId(1, 1), 2);
    calls = DrawAll();
    const std::vector<DrawCall> texts = Of(calls, "DRAW_Text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "1,1");
    EXPECT_EQ(texts[0].points[0].x, 2);
    // The icon hangs from the block centre, centred, in a frame.
    const AScreenPoint centre = layer->WorldToScreen(grid->GetBlockCenter(ABlockId(1, 1)));
    EXPECT_TRUE(HasIconAt(calls, int16_t(centre.x - 4), int16_t(centre.y)));
    grid->SelectBlock(ABlockId(2, 3));
    grid->SetBlockIcon(ABlockId(2, 3), 4);
    const std::string number = std::to_string(texts.size());
    // 11 columns by 6 rows: each of the 66 blocks gets one number.
    EXPECT_EQ(number, std::to_string(grid->GetColumnCount() * grid->GetRowCount()));
}

TEST_F(AGridDrawTest, TheBreakKeyStopsTheColouringButNotTheRest)
{
    AGraphicGrid* grid = MakeGrid(0, 0, 60, 40, 0, 2, 2); // 31 x 21 blocks
    grid->DeactivateBlock(ABlockId(20, 30));
    AExpression* expression = A_NEW AExpression(layer);
    expression->SetText(String("1"));
    layer->colorExpression = expression;
    layer->colors = true;
    layer->color = StandardColor4().GetColor();
    layer->breakAfter = 10;
    const std::vector<DrawCall> calls = DrawAll();
    EXPECT_EQ(layer->colorQueries, 10);
    EXPECT_FALSE(layer->drawingComplete);
    // The drawing has used up the request, so it does not also stop what runs next.
    EXPECT_FALSE(IsBreakRequested());
    SetBreakEnabled(false);
    // Interior lines, the inactive block, the frame and the lever follow.
    EXPECT_EQ(Of(calls, "DRAW_Line").size(), size_t(30 + 20));
    const AScreenRect inactive = grid->GetBlockScreenRect(layer, ABlockId(20, 30));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const DrawCall& c) {
        return c.call == "DRAW_Rect" && c.box.x == inactive.x && c.box.w == inactive.width && !c.patternEmpty;
    }));
    EXPECT_GE(Of(calls, "DRAW_Icon").size(), 2u);

    layer->breakAfter = 0;
    layer->colorQueries = 0;
    DrawAll();
    // With breakAfter at 0 the pass runs through and asks for all 651 blocks, the inactive one
    // included.
    EXPECT_EQ(layer->colorQueries, 31 * 21);
    // The layer lets go of the expression before it is deleted, as it must not keep a pointer to
    // freed memory.
    layer->colorExpression = nullptr;
    A_DELETE(expression);
}

TEST_F(AGridDrawTest, AnInactiveLayerDrawsNoSelectionHandlesOrLever)
{
    AGraphicGrid* grid = MakeGrid(10, 10, 10, 10, 0, 5, 5);
    grid->SelectBlock(ABlockId(1, 1));
    grid->SetFlags(AGraphicItem::kSelected);
    const size_t active = DrawAll().size();
    const std::vector<DrawCall> drawn = DrawAll();
    EXPECT_GE(Of(drawn, "DRAW_Icon").size(), 2u); // lever and its mask
    layer->SetActive(0);
    const std::vector<DrawCall> dimmed = DrawAll();
    EXPECT_TRUE(Of(dimmed, "DRAW_Icon").empty());
    // One selected block and three corner handles fewer.
    EXPECT_EQ(Of(dimmed, "DRAW_Rect").size() + 4, Of(drawn, "DRAW_Rect").size());
    EXPECT_EQ(active, drawn.size());
}

// A domain layer that counts the outlines it is asked to draw.
class OutlineLayer : public ALayer {
public:
    using ALayer::ALayer;
    void DrawOutline() override { ++outlines; }
    int32_t outlines = 0;
};

// The outline needs both conditions: a link in the layer info and an active layer. The count must
// stay at 1 in the last step although the link is still set.
TEST_F(AGridDrawTest, TheActiveLayersRefreshPassDrawsTheLinkedDomainOutline)
{
    auto* domain = A_NEW OutlineLayer(nullptr, root, AScreenPoint{}, String("Domain"), &manager);
    layer->Refresh();
    EXPECT_EQ(domain->outlines, 0) << "no domain layer linked";
    layer->GetLayerInfo()->SetDomainLink(domain);
    layer->Refresh();
    EXPECT_EQ(domain->outlines, 1);
    layer->SetActive(0);
    layer->Refresh();
    EXPECT_EQ(domain->outlines, 1) << "an inactive layer draws no outline";
}

TEST_F(AGridDrawTest, LockingAndUnlockingAnimateTheLever)
{
    AGraphicGrid* grid = MakeGrid(10, 10, 10, 10, 0, 5, 5);
    driver.ClearPauses();
    grid->ShowAnimated(layer, true);
    EXPECT_TRUE(grid->IsLocked());
    // The 250 belongs to the hand cursor: it comes first when locking, last when unlocking, and is
    // missing when the menu command runs. The two pauses of 150 are common to all three.
    EXPECT_EQ(driver.Pauses(), (std::vector<int32_t>{250, 150, 150}));
    driver.ClearPauses();
    grid->HideAnimated(layer, true);
    EXPECT_FALSE(grid->IsLocked());
    EXPECT_EQ(driver.Pauses(), (std::vector<int32_t>{150, 150, 250}));
    // The menu command runs it without the hand cursor.
    driver.ClearPauses();
    layer->DoCommand(AGridLayer::kLockGrid);
    EXPECT_TRUE(grid->IsLocked());
    EXPECT_EQ(driver.Pauses(), (std::vector<int32_t>{150, 150}));
    layer->DoCommand(AGridLayer::kLockGrid);
    EXPECT_FALSE(grid->IsLocked());
    // The lever drawn follows the lock.
    const AScreenRect r = layer->WorldRectToScreen(grid->GetRect());
    std::vector<DrawCall> up = Of(DrawAll(), "DRAW_Icon");
    // The flag is set directly, so the two drawings differ by the lock alone, with no animation
    // between them.
    grid->SetFlags(AGraphicGrid::kLocked);
    std::vector<DrawCall> down = Of(DrawAll(), "DRAW_Icon");
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(up[1].box.x, r.x - 2);
    EXPECT_NE(up[1].image, down[1].image);
}

} // namespace
