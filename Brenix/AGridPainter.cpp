/*
 * Paints a grid in its layer, from the background up to the lever at the corner, and animates that
 * lever. Draw works out the visible lines and blocks once and hands these ranges to the single
 * passes, which paint over each other in a fixed order. The passes share the widget's colours,
 * pattern and pen, so each sets what it needs or relies on what the step before left. Figures go
 * through small helpers at the end, which convert to toolkit coordinates; rectangles and lines are
 * first limited by fClip.
 */
#include "AGridPainter.h"

#include <algorithm>

#include "ACellValueCursor.h"
#include "AColorHandle.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridAxis.h"
#include "AGridLayer.h"
#include "AIconHandle.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "AScreenRect16.h"
#include "BreakState.h"
#include "DRAW.h"
#include "EVENT.h"
#include "ICON.h"

namespace {

// The toolkit's coordinates are 16-bit: figures are cut to the clip grown by
// this margin first.
constexpr int32_t kMargin = 8;

// Rectangles that merely touch don't meet: one from 0 to 10 and one starting at 10 give false.
bool Meets(const AScreenRect& a, const AScreenRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

AScreenRect Grow(const AScreenRect& r, int32_t by)
{
    return AScreenRect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Rectangles that don't overlap give a width or height of 0, never a negative one; Rect tests for
// this.
AScreenRect Cut(const AScreenRect& r, const AScreenRect& limit)
{
    const int32_t x1 = std::max(r.x, limit.x);
    const int32_t y1 = std::max(r.y, limit.y);
    const int32_t x2 = std::min(r.x + r.width, limit.x + limit.width);
    const int32_t y2 = std::min(r.y + r.height, limit.y + limit.height);
    return AScreenRect{x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)};
}

RES_Obj Brenix(AGridResources::Color color)
{
    return AGridResources::GetColor(color);
}

using R = AGridResources;

} // namespace

// The screen rectangle is computed once, so a painter is good only until the grid or the view
// moves.
AGridPainter::AGridPainter(AGridLayer* view, AGraphicGrid& grid)
    : fView(view), fGrid(grid), fWidget(view->GetToolkitWidget()), fScreen(view->WorldRectToScreen(grid.GetRect()))
{
    fClip = Grow(fScreen, kMargin);
}

void AGridPainter::Draw(const AScreenRect& clip)
{
    if (!Meets(Grow(fScreen, 2), clip) || fWidget == nullptr) {
        return;
    }
    fClip = Grow(clip, kMargin);
    const RES_Obj fg = Brenix(R::kForeground);
    const RES_Obj bg = Brenix(R::kBackground);
    const RES_Obj standard0 = StandardColor0().GetColor();
    Colors(bg, standard0);
    Pattern(APatternHandle::Empty().GetPattern());
    Rect(fScreen);
    Colors(fg, fView->IsOpaque() ? bg : standard0);
    Rect(fScreen);
    // Both ranges come from the caller's clip, not from the grown fClip.
    const Range columns = VisibleRange(true, clip);
    const Range rows = VisibleRange(false, clip);
    if (fGrid.GetNodeCentred()) {
        DrawNodeBoundaries(columns, rows);
    }
    const bool colored = fView->ShowsBlockColors() && fView->GetColorExpression() != nullptr;
    if (colored) {
        DrawBlockColors(columns, rows);
    }
    // Comes after the block colours, which would otherwise paint over the lines.
    DrawInteriorLines(columns, rows);
    Colors(fg, standard0);
    Pattern(AGridResources::GetPattern(R::kInactive));
    Pen(APenHandle(1).GetPen());
    DrawStateBlocks(ACellOverrideValues::kInactiveKey, columns, rows);
    // The inactive pattern must be gone before the outer frame is drawn, or the frame's rectangle
    // would use it over the whole grid.
    Pattern(APatternHandle::Empty().GetPattern());
    Colors(fg, bg);
    Pen(APenHandle::Solid().GetPen());
    Colors(fg, standard0);
    Rect(fScreen);
    Colors(fg, bg);
    // In an opaque coloured grid DrawBlockColors has already shown the selection by its pattern; a
    // second marking here would cover the colours.
    if (fView->IsActive() && !(colored && fView->IsOpaque())) {
        const RES_Obj standard1 = StandardColor1().GetColor();
        Colors(standard1, standard1);
        DrawStateBlocks(ACellOverrideValues::kSelectedKey, columns, rows);
        Colors(fg, bg);
    }
    if (fView->ShowsIcons()) {
        DrawIcons();
    }
    if (fView->ShowsBlockNumbers()) {
        DrawBlockNumbers(columns, rows);
    }
    if (fView->ShowsBullets()) {
        DrawBullets(columns, rows);
    }
    if (fGrid.IsSelected() && fView->IsActive()) {
        DrawHandles();
    }
    // Must stay last: DrawLever replaces fClip by a small box at the corner, and any later
    // rectangle or line would be limited to that.
    if (fView->IsActive()) {
        DrawLever(fGrid.IsLocked() ? R::kLeverDown : R::kLeverUp);
    }
}

// Finds the lines and blocks to paint along one axis. Lines count from 0 and endLine is exclusive,
// while blocks count from 1 and lastBlock is inclusive. With offsets 0, 100, 200, 300, 400, four
// blocks and a clip from 150 to 250, firstLine is 2 and endLine 3, which gives blocks 2 to 3. The
// grid needs at least one block, since std::clamp requires ordered bounds.
AGridPainter::Range AGridPainter::VisibleRange(bool columns, const AScreenRect& clip)
{
    // Lines within 3 world units of the clip count as visible.
    const ARect world = fView->ScreenRectToWorld(clip);
    const ARect grid = fGrid.GetRect();
    const double origin = columns ? grid.GetX() : grid.GetY();
    const double low = (columns ? world.GetX() : world.GetY()) - origin;
    const double high = (columns ? world.GetMaxX() : world.GetMaxY()) - origin;
    YBlock<double> lines;
    const int32_t count = columns ? fGrid.GetColumnLineCount() : fGrid.GetRowLineCount();
    Range range;
    const auto position = [&](int32_t i) { return columns ? fGrid.GetColumnLinePos(i) : fGrid.GetRowLinePos(i); };
    // Binary searches over the ascending offsets.
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        (position(mid) + 3 >= low) ? hi = mid : lo = mid + 1;
    }
    range.firstLine = lo;
    // lo keeps its value, so the second search starts at firstLine and endLine can't fall below
    // it.
    hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        (position(mid) - 3 > high) ? hi = mid : lo = mid + 1;
    }
    range.endLine = lo;
    const int32_t blocks = columns ? fGrid.GetColumnCount() : fGrid.GetRowCount();
    range.firstBlock = std::clamp(range.firstLine, int32_t(1), blocks);
    // The lower bound is 0 here and 1 above, so a clip before the first line gives blocks 1 to 0
    // and the loops don't run.
    range.lastBlock = std::clamp(range.endLine, int32_t(0), blocks);
    return range;
}

// Takes an offset from the grid's origin and trims the line to both grid and clip, which keeps its
// ends within reach of 16-bit coordinates.
void AGridPainter::VerticalLine(double offset)
{
    const int32_t x = fView->WorldToScreen(APoint(fGrid.GetRect().GetX() + offset, fGrid.GetRect().GetY())).x;
    Line(AScreenPoint{x, std::max(fScreen.y, fClip.y)},
         AScreenPoint{x, std::min(fScreen.y + fScreen.height, fClip.y + fClip.height)});
}

void AGridPainter::HorizontalLine(double offset)
{
    const int32_t y = fView->WorldToScreen(APoint(fGrid.GetRect().GetX(), fGrid.GetRect().GetY() + offset)).y;
    Line(AScreenPoint{std::max(fScreen.x, fClip.x), y},
         AScreenPoint{std::min(fScreen.x + fScreen.width, fClip.x + fClip.width), y});
}

void AGridPainter::DrawNodeBoundaries(const Range& columns, const Range& rows)
{
    Colors(Brenix(R::kGridLine), Brenix(R::kBackground));
    Pen(APenHandle::Solid().GetPen());
    for (int32_t i = std::max(columns.firstLine, int32_t(1)); i < columns.endLine; ++i) {
        VerticalLine((fGrid.GetColumnLinePos(i - 1) + fGrid.GetColumnLinePos(i)) / 2);
    }
    for (int32_t i = std::max(rows.firstLine, int32_t(1)); i < rows.endLine; ++i) {
        HorizontalLine((fGrid.GetRowLinePos(i - 1) + fGrid.GetRowLinePos(i)) / 2);
    }
}

// Evaluates the colour expression for each visible block and fills the block with the result. The
// context is fetched after the reset, as a pointer taken earlier would belong to the old one.
void AGridPainter::DrawBlockColors(const Range& columns, const Range& rows)
{
    fView->SetEvalContext(nullptr);
    AEvalContext* context = fView->GetEvalContext();
    AExpression* expression = fView->GetColorExpression();
    const RES_Obj fg = Brenix(R::kForeground);
    const RES_Obj selectedPattern = AGridResources::GetPattern(R::kOpaqueSelected);
    Pattern(selectedPattern);
    Pen(APenHandle::Solid().GetPen());
    const bool opaque = fView->IsOpaque();
    for (int32_t c = columns.firstBlock; c <= columns.lastBlock; ++c) {
        for (int32_t r = rows.firstBlock; r <= rows.lastBlock; ++r) {
            const ABlockId block(r, c);
            AScreenRect fill = fGrid.GetBlockScreenRect(fView, block);
            // Leaves the block's left and top pixel free while the right and bottom edges stay:
            // 10, 10, 20, 20 becomes 11, 11, 19, 19.
            fill = AScreenRect{fill.x + 1, fill.y + 1, fill.width - 1, fill.height - 1};
            // The index and the point must both be set before Eval, or the expression would see
            // the previous block.
            context->SetObjectIndex(ACellOverrideValues::Item(block), AEvalContext::kBlockObject);
            context->SetPoint(fGrid.GetBlockCenter(block));
            const RES_Obj color = fView->GetBlockColor(expression->Eval(*context));
            // A value without a colour leaves its block as it is.
            if (color != nullptr) {
                if (!opaque) {
                    Colors(color, StandardColor0().GetColor());
                } else if (fGrid.IsBlockSelected(block)) {
                    Pattern(selectedPattern);
                    Colors(fg, color);
                } else {
                    // With both colours equal the selection pattern, which stays set, can't be
                    // seen and the block looks solid.
                    Colors(color, color);
                }
                Rect(fill);
            }
            if (IsBreakRequested()) {
                // Taken: disabling drops the request.
                SetBreakEnabled(SetBreakEnabled(false));
                // Only the colouring stops here; Draw goes on with the remaining passes, so the
                // view has to be told that the picture is incomplete.
                fView->SetDrawingComplete(false);
                Colors(fg, Brenix(R::kBackground));
                return;
            }
        }
    }
    Colors(fg, Brenix(R::kBackground));
}

// Leaves out the first and last line, which the outer frame covers: of 5 lines, 1 to 3 are drawn.
void AGridPainter::DrawInteriorLines(const Range& columns, const Range& rows)
{
    Colors(Brenix(R::kForeground), Brenix(R::kBackground));
    Pen(APenHandle::Solid().GetPen());
    const int32_t lastColumn = fGrid.GetColumnLineCount() - 1;
    for (int32_t i = std::max(columns.firstLine, int32_t(1)); i < std::min(columns.endLine, lastColumn); ++i) {
        VerticalLine(fGrid.GetColumnLinePos(i));
    }
    const int32_t lastRow = fGrid.GetRowLineCount() - 1;
    for (int32_t i = std::max(rows.firstLine, int32_t(1)); i < std::min(rows.endLine, lastRow); ++i) {
        HorizontalLine(fGrid.GetRowLinePos(i));
    }
}

// Marks the blocks that the cursor finds for this key. Only the upper ends of the ranges are
// tested; blocks before them are left to the clipping in Rect.
void AGridPainter::DrawStateBlocks(int32_t key, const Range& columns, const Range& rows)
{
    ACellValueCursor cursor(fGrid, key);
    while (cursor.Next()) {
        const ABlockId block = cursor.GetBlock();
        if (block.Column() <= columns.lastBlock && block.Row() <= rows.lastBlock) {
            Rect(fGrid.GetBlockScreenRect(fView, block));
        }
    }
}

// Centres the icon across the block and puts its top edge at the block's centre: a 32 wide icon at
// centre 100 starts at 84. Returns false and leaves the output untouched if there is no icon.
bool AGridPainter::PlaceBlockIcon(AGridLayer* view, AGraphicGrid& grid, ABlockId block, int32_t icon, AScreenRect* out)
{
    const RES_Obj object = view->GetIcon(icon);
    if (object == nullptr) {
        return false;
    }
    const AScreenPoint centre = view->WorldToScreen(grid.GetBlockCenter(block));
    AIconHandle handle(object);
    const AScreenPoint16 size = handle.GetSize();
    *out = AScreenRect{centre.x - size.x / 2, centre.y, size.x, size.y};
    return true;
}

void AGridPainter::DrawIcons()
{
    ACellValueCursor cursor(fGrid, ACellOverrideValues::kIconKey);
    while (cursor.Next()) {
        const ABlockId block = cursor.GetBlock();
        const RES_Obj icon = fView->GetIcon(int32_t(cursor.GetValue()));
        if (icon == nullptr) {
            // A value that has no icon must not end the loop, as later blocks may have one.
            continue;
        }
        const AScreenRect rect = fGrid.GetBlockScreenRect(fView, block);
        const AScreenPoint16 size = AIconHandle(icon).GetSize();
        // An icon larger than its block is left out, not shrunk or cut.
        if (rect.width >= size.x && rect.height >= size.y) {
            Icon(icon, fView->WorldToScreen(fGrid.GetBlockCenter(block)), 20, true);
        }
    }
}

void AGridPainter::DrawBlockNumbers(const Range& columns, const Range& rows)
{
    Colors(Brenix(R::kForeground), StandardColor0().GetColor());
    DRAW_SetFont(fWidget, AGridResources::GetCellNumberFont());
    for (int32_t c = columns.firstBlock; c <= columns.lastBlock; ++c) {
        for (int32_t r = rows.firstBlock; r <= rows.lastBlock; ++r) {
            const AScreenRect rect = fGrid.GetBlockScreenRect(fView, ABlockId(r, c));
            const std::string text = std::to_string(r) + "," + std::to_string(c);
            int16_t width = 0, height = 0;
            DRAW_QueryTextExt(fWidget, text, &width, &height);
            // The text starts one pixel inside the block, and the 2 keeps a pixel free on the far
            // side too: a text 20 wide needs a block of 22.
            if (rect.width - 2 >= width && rect.height - 2 >= height) {
                Text(text, AScreenPoint{rect.x + 1, rect.y + 1});
            }
        }
    }
    Colors(Brenix(R::kForeground), Brenix(R::kBackground));
}

void AGridPainter::DrawBullets(const Range& columns, const Range& rows)
{
    const RES_Obj standard0 = StandardColor0().GetColor();
    // Draws the mask in the background colour first, so that the bullet on top stands out from
    // whatever lies below.
    const auto bullet = [&](const APoint& world) {
        const AScreenPoint at = fView->WorldToScreen(world);
        const AScreenPoint corner{at.x - 2, at.y - 2};
        Colors(Brenix(R::kBackground), standard0);
        Icon(AGridResources::GetIcon(R::kBulletMask), corner, 17, false);
        Colors(Brenix(R::kForeground), standard0);
        Icon(AGridResources::GetIcon(R::kBullet), corner, 17, false);
    };
    const ARect grid = fGrid.GetRect();
    // Node-centred grids have their bullets on the line crossings, outer lines included; other
    // grids have them in the block centres.
    if (fGrid.GetNodeCentred()) {
        for (int32_t i = columns.firstLine; i < columns.endLine; ++i) {
            for (int32_t j = rows.firstLine; j < rows.endLine; ++j) {
                bullet(APoint(grid.GetX() + fGrid.GetColumnLinePos(i), grid.GetY() + fGrid.GetRowLinePos(j)));
            }
        }
        return;
    }
    for (int32_t c = columns.firstBlock; c <= columns.lastBlock; ++c) {
        for (int32_t r = rows.firstBlock; r <= rows.lastBlock; ++r) {
            bullet(fGrid.GetBlockCenter(ABlockId(r, c)));
        }
    }
}

// Marks three corners with squares of 6 pixels around each corner point; the top left one is left
// to the lever.
void AGridPainter::DrawHandles()
{
    if (fGrid.IsLocked()) {
        Colors(Brenix(R::kForeground), StandardColor4().GetColor());
    } else {
        Colors(Brenix(R::kBackground), Brenix(R::kForeground));
    }
    const int32_t right = fScreen.x + fScreen.width;
    const int32_t bottom = fScreen.y + fScreen.height;
    for (const AScreenPoint& corner :
         {AScreenPoint{right, fScreen.y}, AScreenPoint{right, bottom}, AScreenPoint{fScreen.x, bottom}}) {
        Rect(AScreenRect{corner.x - 3, corner.y - 3, 6, 6});
    }
}

// Draws the mask before the lever, so that a lever drawn earlier at this place, as in
// AnimateLever, doesn't show through.
void AGridPainter::DrawLever(AGridResources::Icon lever)
{
    const RES_Obj standard0 = StandardColor0().GetColor();
    const AScreenPoint corner{fScreen.x - 2, fScreen.y - 2};
    fClip = Grow(AScreenRect{corner.x, corner.y, 64, 64}, kMargin);
    Colors(Brenix(R::kBackground), standard0);
    Icon(AGridResources::GetIcon(R::kLeverMask), corner, 17, false);
    Colors(Brenix(R::kForeground), standard0);
    Icon(AGridResources::GetIcon(lever), corner, 17, false);
    Colors(Brenix(R::kForeground), Brenix(R::kBackground));
}

// Shows the lever passing through its middle position to the one that Draw uses for the given lock
// state. It only draws: the lock itself is not changed here. With the cursor shown, both
// directions take 550 ms, as 250 + 150 + 150 or 150 + 150 + 250.
void AGridPainter::AnimateLever(bool lock, bool cursor)
{
    if (fWidget == nullptr) {
        return;
    }
    const AGridResources::Icon last = lock ? R::kLeverDown : R::kLeverUp;
    if (cursor) {
        fView->SetCursorObject(AGridResources::GetCursor(lock ? R::kCloseLeverHand : R::kCloseDownLeverHand));
        Wait(lock ? 250 : 150);
        fView->SetCursorObject(ACursorHandle(2).GetCursor());
    }
    DrawLever(R::kLeverMid);
    Wait(150);
    DrawLever(last);
    Wait(lock ? 150 : 250);
    if (cursor) {
        fView->SetCursorObject(AGridResources::GetCursor(lock ? R::kOpenLeverHand : R::kOpenDownLeverHand));
    }
}

void AGridPainter::Colors(RES_Obj fore, RES_Obj back)
{
    DRAW_SetColors(fWidget, fore, back);
}

void AGridPainter::Pattern(RES_Obj pattern)
{
    DRAW_SetPattern(fWidget, pattern);
}

void AGridPainter::Pen(RES_Obj pen)
{
    DRAW_SetPen(fWidget, pen);
}

void AGridPainter::Rect(const AScreenRect& rect)
{
    // Cutting comes before the conversion, since large coordinates wouldn't fit the 16-bit
    // rectangle. The margin in fClip keeps the edges made by the cut outside the area being
    // painted.
    const AScreenRect cut = Cut(rect, fClip);
    if (cut.width <= 0 || cut.height <= 0) {
        return;
    }
    AScreenRect16 toolkit;
    fView->LogicalToToolkitRect(cut, &toolkit);
    const RES_Box box{toolkit.x, toolkit.y, toolkit.width, toolkit.height};
    DRAW_Rect(fWidget, &box);
}

// Handles only vertical and horizontal lines. A line is dropped if its fixed coordinate lies
// outside the clip; a start outside along its own length is no reason to drop it, as the callers
// have trimmed the ends.
void AGridPainter::Line(AScreenPoint from, AScreenPoint to)
{
    if (from.x < fClip.x || from.x > fClip.x + fClip.width || from.y < fClip.y || from.y > fClip.y + fClip.height) {
        if (from.x == to.x ? (from.x < fClip.x || from.x > fClip.x + fClip.width)
                           : (from.y < fClip.y || from.y > fClip.y + fClip.height)) {
            return;
        }
    }
    AScreenPoint16 a, b;
    fView->LogicalToToolkit(from, &a);
    fView->LogicalToToolkit(to, &b);
    DRAW_Line(fWidget, a.x, a.y, b.x, b.y);
}

void AGridPainter::Icon(RES_Obj icon, AScreenPoint at, int32_t placement, bool frame)
{
    if (icon == nullptr) {
        return;
    }
    AScreenPoint16 point;
    fView->LogicalToToolkit(at, &point);
    AScreenRect16 placed;
    AIconHandle(icon).PlaceAt(&placed, point, placement);
    const RES_Box box{placed.x, placed.y, placed.width, placed.height};
    if (frame) {
        // The frame is 2 pixels larger on each side, so 32 becomes 36, and is drawn first to lie
        // beneath the icon.
        const RES_Box grown{int16_t(box.x - 2), int16_t(box.y - 2), int16_t(box.w + 4), int16_t(box.h + 4)};
        DRAW_Rect(fWidget, &grown);
    }
    DRAW_Icon(fWidget, &box, icon);
}

void AGridPainter::Text(const std::string& text, AScreenPoint at)
{
    AScreenPoint16 point;
    fView->LogicalToToolkit(at, &point);
    // Packs y into the upper and x into the lower 16 bits. The step through uint16_t keeps a
    // negative x from spilling into y: x -1 and y 2 give 0x0002FFFF.
    const int32_t position = int32_t(uint32_t(uint16_t(point.y)) << 16 | uint16_t(point.x));
    DRAW_Text(fWidget, position, DRAW_ALIGN_LEFT | DRAW_ALIGN_TOP, text);
}

void AGridPainter::Wait(int32_t millis)
{
    // Converts to sixtieths of a second, rounding down: 250 gives 15, 150 gives 9, and anything
    // from 0 to 16 gives no wait.
    EVENT_Wait(fWidget, millis * 60 / 1000);
}
