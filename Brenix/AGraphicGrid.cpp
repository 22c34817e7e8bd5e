/*
 * Holds a rectangular grid in world coordinates and handles its drawing, hit testing, selection,
 * editing and storage. The geometry is a rectangle plus two ascending lists of line offsets
 * measured from its low corner, while selection, inactive marks, icons and parameter values share
 * one override store keyed by block. A change that renumbers blocks therefore has to update the
 * lines and the store together. A pointer event goes through FindPart to HitTest, and the block
 * key this yields comes back to the select and deselect methods. Rows and columns count from 1.
 */
#include "AGraphicGrid.h"

#include <algorithm>

#include "ABlockInfoDialog.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "ACellValueCursor.h"
#include "ADragFeedback.h"
#include "AGridAxis.h"
#include "AGridLayer.h"
#include "AGridPainter.h"
#include "ALinePosDialog.h"
#include "AObjectRecord.h"
#include "APointList.h"
#include "AScaleManager.h"
#include "ASetLinePosCommand.h"
#include "EVENT.h"
#include "ICON.h"
#include "ARealType.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AVersionRecord.h"
#include "ERR.h"
#include "ParametersInfoBlock.h"

namespace {

// Ties the stream tag to the factory. GetTag must return the same tag, or a written grid could not
// be matched to this class on reading.
AStreamClassRegistrar gRegistrar(AGraphicGrid::CreateForStream, MakeClassTag("ggrd"));

using Key = AOverrideValues::Key;

// The value a selection or deactivation stores: only its presence counts.
GeneralValue Mark()
{
    return GeneralValue(int32_t(1));
}

} // namespace

AGraphicGrid::AGraphicGrid() : AGraphicItem(true, true, true) {}

AGraphicGrid::AGraphicGrid(AGridLayer* view, const AScreenRect& rect, int16_t nodeCentred, double dx, double dy)
    : AGraphicItem(true, true, false), fCellValues(view), fNodeCentred(nodeCentred)
{
    // Built unlocked.
    ClearFlags(kLocked);
    // The screen rectangle is converted once; from here on the shape is kept in world units and
    // turned back into pixels when needed.
    fRect = view->ScreenRectToWorld(rect);
    // A zero in either direction leaves both directions uncut, so the grid starts with two lines
    // on each axis.
    const bool cut = dx != 0 && dy != 0;
    CutLines(fColumnLines, fRect.GetWidth(), cut ? dx : 0.0);
    CutLines(fRowLines, fRect.GetHeight(), cut ? dy : 0.0);
    // The three state keys must exist in the store before blocks can be selected, deactivated or
    // given icons. Parameter keys are added later by their own methods.
    for (Key key :
         {ACellOverrideValues::kSelectedKey, ACellOverrideValues::kInactiveKey, ACellOverrideValues::kIconKey}) {
        fCellValues.AddKey(key, ARealType::Instance());
    }
}

AGraphicGrid::~AGraphicGrid() = default;

// Replaces the list with n equal intervals, which makes n + 1 offsets from 0 to extent. The cell
// size is only a wish: an extent of 100 with cell 30 gives parts 4.33, so n is 4 and the lines lie
// at 0, 25, 50, 75 and 100.
void AGraphicGrid::CutLines(YBlock<double>& lines, double extent, double cell)
{
    int32_t n = 1;
    if (cell != 0) {
        // The whole part of extent / cell plus one, within the line limit.
        const double parts = extent / cell + 1;
        // The limit is compared as a double before the cast, because a tiny cell could give a
        // quotient too large for int32_t. Staying one below kMaxLines leaves room for the closing
        // line.
        n = parts >= kMaxLines - 1 ? kMaxLines - 1 : std::max(int32_t(parts), int32_t(1));
        if (n == 0) {
            n = 1;
        }
    }
    lines.SetCount(0);
    for (int32_t i = 0; i < n; ++i) {
        lines.InsertAt(i * (extent / n), -1);
    }
    // The last line is set to extent itself rather than computed, so rounding cannot move it off
    // the edge of the rectangle.
    lines.InsertAt(extent, -1);
}

// Sums the world area of the blocks that are not marked inactive. The sizes are taken block by
// block because moved or inserted lines make them unequal.
double AGraphicGrid::GetActiveArea()
{
    double area = 0;
    for (int32_t c = 1; c <= GetColumnCount(); ++c) {
        for (int32_t r = 1; r <= GetRowCount(); ++r) {
            if (!IsInactive(r, c)) {
                const ARect block = GetBlockRect(ABlockId(r, c));
                area += block.GetWidth() * block.GetHeight();
            }
        }
    }
    return area;
}

// Takes out one line and the stored values of the row with the same number, so later rows keep
// their values under their new, lower numbers. The index is not checked here.
void AGraphicGrid::RemoveRowLine(int32_t index)
{
    fRowLines.RemoveAt(index);
    fCellValues.RemoveRows(index, 1);
}

void AGraphicGrid::RemoveColumnLine(int32_t index)
{
    fColumnLines.RemoveAt(index);
    fCellValues.RemoveColumns(index, 1);
}

int32_t AGraphicGrid::AddRowLineAt(AGridLayer* view, const AScreenPoint& point)
{
    // Line offsets are relative to the rectangle, so its origin is subtracted from the world
    // position of the click.
    return InsertRowLine(view, view->ScreenToWorld(point).y - fRect.GetY(), true);
}

int32_t AGraphicGrid::AddColumnLineAt(AGridLayer* view, const AScreenPoint& point)
{
    return InsertColumnLine(view, view->ScreenToWorld(point).x - fRect.GetX(), true);
}

int32_t AGraphicGrid::InsertRowLine(AGridLayer* view, double offset, bool redraw)
{
    return InsertLine(view, false, offset, redraw);
}

int32_t AGraphicGrid::InsertColumnLine(AGridLayer* view, double offset, bool redraw)
{
    return InsertLine(view, true, offset, redraw);
}

int32_t AGraphicGrid::InsertLine(AGridLayer* view, bool column, double offset, bool redraw)
{
    YBlock<double>& lines = column ? fColumnLines : fRowLines;
    const int32_t count = lines.Count();
    // A negative offset would break the ascending order; a full list would
    // overflow the 16-bit counts.
    if (!(offset >= 0) || count >= kMaxLines) {
        // The test is written as a negated comparison so that a NaN offset is refused too.
        return count;
    }
    const int32_t i = std::max(AGridAxis::FirstBeyond(lines, offset), int32_t(1));
    // No line lies beyond the offset, so it is at or past the high edge and would not split a
    // block.
    if (i >= count) {
        return count;
    }
    lines.InsertAt(offset, i);
    // The store gets a new column or row at the same moment, so values behind the new line move up
    // with their blocks.
    if (column) {
        fCellValues.InsertColumns(i, 1);
    } else {
        fCellValues.InsertRows(i, 1);
    }
    if (redraw && view != nullptr) {
        if (column) {
            // Only the strip between the two neighbours of the new line changes. Both neighbours
            // exist, since i is at least 1 and the old line at i has moved to i + 1.
            view->InvalidateWorldArea(fRect.GetX() + lines.At(i - 1), fRect.GetY(), fRect.GetX() + lines.At(i + 1),
                                      fRect.GetMaxY());
        } else {
            view->InvalidateWorldArea(fRect.GetX(), fRect.GetY() + lines.At(i - 1), fRect.GetMaxX(),
                                      fRect.GetY() + lines.At(i + 1));
        }
    }
    return i;
}

// Writes the new offset without checking it, so the caller must keep it between the neighbouring
// lines. The number of blocks stays the same and the stored values need no renumbering.
void AGraphicGrid::MoveLine(AGridLayer* view, bool column, int32_t index, double offset)
{
    const double t = view->ScreenToWorldLength(3);
    YBlock<double>& lines = column ? fColumnLines : fRowLines;
    lines.At(index) = offset;
    // The strip between the neighbours covers the old and the new position of the line. The clamps
    // let an edge line stand in for its own missing neighbour.
    const double before = lines.At(std::max(index - 1, int32_t(0)));
    const double after = lines.At(std::min(index + 1, lines.Count() - 1));
    if (column) {
        view->InvalidateWorldArea(fRect.GetX() + before, fRect.GetY() - t, fRect.GetX() + after, fRect.GetMaxY() + t);
    } else {
        view->InvalidateWorldArea(fRect.GetX() - t, fRect.GetY() + before, fRect.GetMaxX() + t, fRect.GetY() + after);
    }
}

AScreenRect AGraphicGrid::GetScreenRect(AGridLayer* view)
{
    AScreenRect screen = view->WorldRectToScreen(fRect);
    // One extra pixel in each direction takes in the closing lines at the right and bottom edges.
    screen.width += 1;
    screen.height += 1;
    return screen;
}

void AGraphicGrid::ResizeToScreenRect(AGridLayer* view, const AScreenRect& rect)
{
    ResizeTo(view, view->ScreenRectToWorld(rect));
}

// Fits the lines to a new rectangle through AGridAxis::Resize, then brings the override store into
// step and redraws. The view may be null, in which case nothing is invalidated.
void AGraphicGrid::ResizeTo(AGridLayer* view, const ARect& rect)
{
    // The counts are taken before Resize changes the line lists, because the high-edge removals
    // below are numbered by the old layout.
    const int32_t columns = GetColumnCount();
    const int32_t rows = GetRowCount();
    const AGridAxis::Change x =
        AGridAxis::Resize(fColumnLines, fRect.GetX(), fRect.GetMaxX(), rect.GetX(), rect.GetMaxX(), true, kMaxLines);
    const AGridAxis::Change y =
        AGridAxis::Resize(fRowLines, fRect.GetY(), fRect.GetMaxY(), rect.GetY(), rect.GetMaxY(), false, kMaxLines);
    // The stored values follow their blocks: blocks cut off at the high edges go,
    // lines added or removed at the low edges renumber the rest.
    if (x.removedHigh > 0) {
        // High blocks go first, while the old numbers still hold. With 10 columns, removedHigh 2
        // and removedLow 3, columns 9 and 10 are dropped, then columns 1 to 3; the other order
        // would shift the high ones to 6 and 7 before they were addressed.
        fCellValues.RemoveColumns(columns - x.removedHigh + 1, x.removedHigh);
    }
    if (x.removedLow > 0) {
        fCellValues.RemoveColumns(1, x.removedLow);
    }
    if (x.addedLow > 0) {
        // Position 0 puts the new columns before column 1, so existing values move up by addedLow.
        fCellValues.InsertColumns(0, x.addedLow);
    }
    if (y.removedHigh > 0) {
        fCellValues.RemoveRows(rows - y.removedHigh + 1, y.removedHigh);
    }
    if (y.removedLow > 0) {
        fCellValues.RemoveRows(1, y.removedLow);
    }
    if (y.addedLow > 0) {
        fCellValues.InsertRows(0, y.addedLow);
    }
    if (view != nullptr) {
        // Invalidated once with the old rectangle and once with the new one, so a shrinking or
        // shifting grid leaves no remains on screen.
        Invalidate(view);
    }
    fRect = rect;
    if (view != nullptr) {
        Invalidate(view);
    }
}

void AGraphicGrid::OffsetBy(AGridLayer* view, const APoint& displacement)
{
    Invalidate(view);
    fRect.Offset(displacement);
    Invalidate(view);
}

int32_t AGraphicGrid::GetColumnCount() const
{
    return AGridAxis::BlockCount(fColumnLines, fNodeCentred);
}

int32_t AGraphicGrid::GetRowCount() const
{
    return AGridAxis::BlockCount(fRowLines, fNodeCentred);
}

// Finds row and column independently by passing each axis the point's offset from the origin. What
// a point outside the grid gives is decided by AGridAxis::BlockAt.
ABlockId AGraphicGrid::BlockAtPoint(const APoint& point) const
{
    return ABlockId(AGridAxis::BlockAt(fRowLines, fNodeCentred, point.y - fRect.GetY()),
                    AGridAxis::BlockAt(fColumnLines, fNodeCentred, point.x - fRect.GetX()));
}

ABlockId AGraphicGrid::BlockAtScreenPoint(AGridLayer* view, const AScreenPoint& point)
{
    return BlockAtPoint(view->ScreenToWorld(point));
}

// BlockSpan yields offsets along each axis; adding the rectangle's origin afterwards turns them
// into world coordinates.
void AGraphicGrid::GetBlockCorners(ABlockId block, double* lowX, double* lowY, double* highX, double* highY) const
{
    AGridAxis::BlockSpan(fColumnLines, fNodeCentred, block.Column(), lowX, highX);
    AGridAxis::BlockSpan(fRowLines, fNodeCentred, block.Row(), lowY, highY);
    *lowX += fRect.GetX();
    *highX += fRect.GetX();
    *lowY += fRect.GetY();
    *highY += fRect.GetY();
}

ARect AGraphicGrid::GetBlockRect(ABlockId block) const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetBlockCorners(block, &x1, &y1, &x2, &y2);
    return ARect(APoint(x1, y1), APoint(x2, y2));
}

AScreenRect AGraphicGrid::GetBlockScreenRect(AGridLayer* view, ABlockId block)
{
    const AScreenRect screen = view->WorldRectToScreen(GetBlockRect(block));
    // The result is one pixel smaller on every side, which leaves the grid lines around the block
    // out of it.
    return AScreenRect{screen.x + 1, screen.y + 1, screen.width - 2, screen.height - 2};
}

APoint AGraphicGrid::GetBlockCenter(ABlockId block) const
{
    const ARect rect = GetBlockRect(block);
    return APoint(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
}

void AGraphicGrid::InvalidateBlock(AGridLayer* view, ABlockId block)
{
    const AScreenRect screen = GetBlockScreenRect(view, block);
    // Growing the inset rectangle by 2 reaches one pixel beyond the block on each side, so its
    // lines are redrawn too. A block at x 100 with width 20 is inset to 101 and 18, then
    // invalidated from 99 with width 22.
    view->InvalidateRect(AScreenRect{screen.x - 2, screen.y - 2, screen.width + 4, screen.height + 4});
    // The icon is placed separately and gets its own invalidated area. It is the icon stored now,
    // which is why code that changes an icon calls this method both before and after the change.
    const int32_t icon = GetBlockIcon(block);
    if (icon != 0 && view->ShowsIcons()) {
        AScreenRect placed;
        if (AGridPainter::PlaceBlockIcon(view, *this, block, icon, &placed)) {
            view->InvalidateRect(AScreenRect{placed.x - 2, placed.y - 2, placed.width + 4, placed.height + 4});
        }
    }
}

// Finds the range of blocks that lie wholly within the rectangle, one axis at a time. With block
// boundaries at 0, 10, 20 and 30, a span from 5 to 25 gives block 2 alone, and a span from 12 to
// 18 gives none. Callers can recognise an empty range by a last value of 0 or one below the first.
void AGraphicGrid::BlocksInScreenRect(AGridLayer* view, const AScreenRect& rect, int32_t* firstRow, int32_t* lastRow,
                                      int32_t* firstColumn, int32_t* lastColumn)
{
    const ARect world = view->ScreenRectToWorld(rect);
    struct Axis {
        const YBlock<double>& lines;
        double origin, low, high, extent;
        int32_t* first;
        int32_t* last;
    };
    const Axis axes[] = {
        {fColumnLines, fRect.GetX(), world.GetX(), world.GetMaxX(), fRect.GetWidth(), firstColumn, lastColumn},
        {fRowLines, fRect.GetY(), world.GetY(), world.GetMaxY(), fRect.GetHeight(), firstRow, lastRow}};
    for (const Axis& a : axes) {
        const int32_t blocks = AGridAxis::BlockCount(a.lines, fNodeCentred);
        const double low = a.low - a.origin;
        const double high = a.high - a.origin;
        int32_t first = 1;
        // A node-centred grid reached at or before its origin starts with block 1. Otherwise a low
        // boundary equal to low does not count as inside.
        if (!(fNodeCentred && 0 >= low)) {
            // The first block whose low boundary lies strictly beyond low.
            int32_t lo = 1, hi = blocks + 1;
            while (lo < hi) {
                const int32_t mid = lo + (hi - lo) / 2;
                double b0 = 0, b1 = 0;
                AGridAxis::BlockSpan(a.lines, fNodeCentred, mid, &b0, &b1);
                (b0 > low) ? hi = mid : lo = mid + 1;
            }
            first = lo;
        }
        // No block starts beyond the low side, so this axis is reported empty as 0 and 0.
        if (first > blocks) {
            *a.first = 0;
            *a.last = 0;
            continue;
        }
        int32_t last = blocks;
        // When the rectangle reaches the high edge the last block is taken directly and no search
        // is needed.
        if (high < a.extent) {
            // The last block whose high boundary lies at or before high.
            int32_t lo = 1, hi = blocks + 1;
            while (lo < hi) {
                const int32_t mid = lo + (hi - lo) / 2;
                double b0 = 0, b1 = 0;
                AGridAxis::BlockSpan(a.lines, fNodeCentred, mid, &b0, &b1);
                (b1 > high) ? hi = mid : lo = mid + 1;
            }
            last = lo - 1;
            if (last < first) {
                // Nothing fits completely. Both answers make a loop from first to last run zero
                // times.
                last = fNodeCentred ? first - 1 : 0;
            }
        }
        *a.first = first;
        *a.last = last;
    }
}

// Bits 256 and 512 of the part code select low x and low y. The first point is the corner so named
// and the second is the one diagonally opposite; with just 256 set they are low x, high y and high
// x, low y.
void AGraphicGrid::GetCornerPoints(int32_t partCode, APoint* first, APoint* second) const
{
    const bool lowX = (partCode & 256) != 0;
    const bool lowY = (partCode & 512) != 0;
    *first = APoint(lowX ? fRect.GetX() : fRect.GetMaxX(), lowY ? fRect.GetY() : fRect.GetMaxY());
    *second = APoint(lowX ? fRect.GetMaxX() : fRect.GetX(), lowY ? fRect.GetMaxY() : fRect.GetY());
}

// Selection is the presence of an entry under kSelectedKey, so selecting a block twice is the same
// as selecting it once, and deselecting removes the entry.
void AGraphicGrid::SelectBlock(ABlockId block)
{
    fCellValues.SetCellValue(ACellOverrideValues::kSelectedKey, block, Mark());
}

void AGraphicGrid::DeselectBlock(ABlockId block)
{
    fCellValues.RemoveCellValue(ACellOverrideValues::kSelectedKey, block);
}

bool AGraphicGrid::HasSelection()
{
    return !fCellValues.IsKeyEmpty(ACellOverrideValues::kSelectedKey);
}

bool AGraphicGrid::IsBlockSelected(ABlockId block)
{
    return !fCellValues.IsCellNotOverridden(ACellOverrideValues::kSelectedKey, block);
}

// Writes one entry per block, inactive blocks included. Nothing is invalidated here;
// SelectAllParts adds the redraw.
void AGraphicGrid::SelectAllBlocks()
{
    for (int32_t c = 1; c <= GetColumnCount(); ++c) {
        for (int32_t r = 1; r <= GetRowCount(); ++r) {
            SelectBlock(ABlockId(r, c));
        }
    }
}

void AGraphicGrid::DeselectAllBlocks()
{
    fCellValues.ClearKey(ACellOverrideValues::kSelectedKey);
}

int32_t AGraphicGrid::CountSelectedBlocks()
{
    return fCellValues.CountValues(ACellOverrideValues::kSelectedKey);
}

// Inactive is the marked state, so a new grid with no entries under this key is fully active and
// ActivateAllBlocks only has to clear the key.
void AGraphicGrid::DeactivateBlock(ABlockId block)
{
    fCellValues.SetCellValue(ACellOverrideValues::kInactiveKey, block, Mark());
}

void AGraphicGrid::ActivateBlock(ABlockId block)
{
    fCellValues.RemoveCellValue(ACellOverrideValues::kInactiveKey, block);
}

void AGraphicGrid::ToggleBlockActive(ABlockId block)
{
    IsBlockActive(block) ? DeactivateBlock(block) : ActivateBlock(block);
}

bool AGraphicGrid::IsBlockActive(ABlockId block)
{
    return fCellValues.IsCellNotOverridden(ACellOverrideValues::kInactiveKey, block);
}

bool AGraphicGrid::IsInactive(int32_t row, int32_t column)
{
    return !IsBlockActive(ABlockId(row, column));
}

// An inactive block counts as boundary, as does one on the outer edge or with an inactive
// neighbour above, below, left or right. Diagonal neighbours are not looked at.
bool AGraphicGrid::IsBoundaryBlock(ABlockId block)
{
    const int32_t r = block.Row();
    const int32_t c = block.Column();
    // Returning here for edge blocks guarantees that the four neighbours tested below exist.
    if (!IsBlockActive(block) || r == 1 || c == 1 || r == GetRowCount() || c == GetColumnCount()) {
        return true;
    }
    return IsInactive(r - 1, c) || IsInactive(r, c - 1) || IsInactive(r + 1, c) || IsInactive(r, c + 1);
}

void AGraphicGrid::ActivateAllBlocks()
{
    fCellValues.ClearKey(ACellOverrideValues::kInactiveKey);
}

void AGraphicGrid::SetSelectedBlocksIcon(AGridLayer* view, int32_t icon)
{
    // The block words are copied out first, because setting an icon writes to the same store the
    // cursor is walking through.
    YBlock<int32_t> selected;
    ACellValueCursor cursor(*this, ACellOverrideValues::kSelectedKey);
    while (cursor.Next()) {
        selected.InsertAt(cursor.GetBlock().Word(), -1);
    }
    for (int32_t i = 0; i < selected.Count(); ++i) {
        const ABlockId block = ABlockId::FromWord(selected.At(i));
        // The first call covers the icon being replaced, the second the new one, which may have
        // another size or place.
        InvalidateBlock(view, block);
        SetBlockIcon(block, icon);
        InvalidateBlock(view, block);
    }
}

// Icon 0 means no icon and is kept as the absence of an entry. Other numbers are stored as
// doubles, the form GetBlockIcon reads back with GetReal.
void AGraphicGrid::SetBlockIcon(ABlockId block, int32_t icon)
{
    if (icon != 0) {
        fCellValues.SetCellValue(ACellOverrideValues::kIconKey, block, GeneralValue(double(icon)));
    } else {
        fCellValues.RemoveCellValue(ACellOverrideValues::kIconKey, block);
    }
}

int32_t AGraphicGrid::GetBlockIcon(ABlockId block)
{
    if (fCellValues.IsCellNotOverridden(ACellOverrideValues::kIconKey, block)) {
        return 0;
    }
    return int32_t(GetCellValue(ACellOverrideValues::kIconKey, block, 1).GetReal());
}

bool AGraphicGrid::GetSharedSelectedIcon(int32_t* icon)
{
    return fCellValues.GetSharedSelectedIcon(icon);
}

GeneralValue AGraphicGrid::GetCellValue(Key key, ABlockId block, int32_t errorTolerant)
{
    return fCellValues.GetCellValue(key, block, errorTolerant);
}

void AGraphicGrid::Draw(AGridLayer* view, const AScreenRect& clip)
{
    AGridPainter(view, *this).Draw(clip);
}

void AGraphicGrid::ShowAnimated(AGridLayer* view, bool cursor)
{
    // The lever animation runs before the item's own Show. That call is qualified with the base
    // class on purpose: the Show defined here leads back to ShowAnimated and would recurse without
    // end.
    AGridPainter(view, *this).AnimateLever(true, cursor);
    AGraphicItem::Show(view);
}

void AGraphicGrid::HideAnimated(AGridLayer* view, bool cursor)
{
    AGridPainter(view, *this).AnimateLever(false, cursor);
    AGraphicItem::Hide(view);
}

void AGraphicGrid::SyncParameterKeys(AGridLayer* view, const ParametersInfoBlock& parameters,
                                     const YBlock<AExpression*>* removedKeys)
{
    view->SyncOverrideKeys(parameters, &fCellValues, removedKeys);
}

void AGraphicGrid::AddParameterKey(AExpression* expression)
{
    fCellValues.AddKey(AOverrideValues::KeyOf(expression), nullptr);
}

void AGraphicGrid::RemoveParameterKey(AExpression* expression)
{
    fCellValues.RemoveKey(AOverrideValues::KeyOf(expression));
}

bool AGraphicGrid::HasParameterKey(AExpression* expression)
{
    return fCellValues.HasKey(AOverrideValues::KeyOf(expression));
}

void AGraphicGrid::AddParameterKeys(const ParametersInfoBlock& parameters)
{
    fCellValues.AddKeys(parameters);
}

void AGraphicGrid::ClearCellValues()
{
    fCellValues.ClearAll();
}

void AGraphicGrid::CopyCellValuesTo(AOverrideValues& other)
{
    other.CopyFrom(fCellValues);
}

void AGraphicGrid::CopyCellValuesFrom(AOverrideValues& other)
{
    fCellValues.CopyFrom(other);
}

void AGraphicGrid::PrepareEvalContext(AEvalContext& context)
{
    context.SetOverrideValues(&fCellValues);
}

void AGraphicGrid::GetBounds(ALayerView* view, AScreenRect* out)
{
    // The bounds depend on the grid layer's scale, so another kind of view gets an empty
    // rectangle.
    auto* layer = dynamic_cast<AGridLayer*>(view);
    if (layer == nullptr) {
        *out = AScreenRect{};
        return;
    }
    // The margin of 4 pixels takes in the corner boxes, which HitTest lets reach 3 pixels outside
    // the frame.
    const AScreenRect screen = GetScreenRect(layer);
    *out = AScreenRect{screen.x - 4, screen.y - 4, screen.width + 8, screen.height + 8};
}

void AGraphicGrid::Show(ALayerView* view)
{
    if (auto* layer = dynamic_cast<AGridLayer*>(view)) {
        ShowAnimated(layer, true);
    }
}

void AGraphicGrid::Hide(ALayerView* view)
{
    if (auto* layer = dynamic_cast<AGridLayer*>(view)) {
        HideAnimated(layer, true);
    }
}

// Read takes the fields back in exactly this order: rectangle, centring, row lines, column lines,
// stored values, flags. A change on one side needs the same change on the other.
void AGraphicGrid::Write(AStreamBase& stream)
{
    WriteRect(stream, fRect);
    stream.WriteShort(fNodeCentred);
    // The 16-bit count is sufficient because the lines are held to kMaxLines where they are cut,
    // inserted or resized.
    stream.WriteShort(int16_t(fRowLines.Count()));
    for (int32_t i = 0; i < fRowLines.Count(); ++i) {
        stream.WriteDouble(fRowLines.At(i));
    }
    stream.WriteShort(int16_t(fColumnLines.Count()));
    for (int32_t i = 0; i < fColumnLines.Count(); ++i) {
        stream.WriteDouble(fColumnLines.At(i));
    }
    WriteObjectRecord(stream, fCellValues);
    WriteFlags(stream);
}

void AGraphicGrid::Read(AStreamBase& stream)
{
    ReadRect(stream, fRect);
    fNodeCentred = stream.ReadShort();
    if (fNodeCentred != 0 && fNodeCentred != 1) {
        ERR_FailSilent();
    }
    ReadLines(stream, fRowLines);
    ReadLines(stream, fColumnLines);
    ReadObjectRecord(stream, fCellValues);
    // Needs both line lists already read, since they determine how many columns and rows are valid
    // for a stored state.
    fCellValues.DropStrayStates(GetColumnCount(), GetRowCount());
    if (stream.GetVersionRecord().GetFormatVersion() < 29) {
        // Runs after the values are loaded and before anything asks for an icon, because
        // GetBlockIcon expects doubles.
        ConvertIcons();
    }
    ReadFlags(stream);
}

void AGraphicGrid::ReadLines(AStreamBase& stream, YBlock<double>& lines)
{
    const int16_t count = stream.ReadShort();
    // A usable axis has at least its two edge lines, and this also rejects a negative count.
    // Comparing the needed bytes with those left stops a false count before the list is filled.
    if (count < 2 || int64_t(count) * AStreamBase::kDoubleSize > stream.BytesLeft()) {
        ERR_FailSilent();
    }
    lines.SetCount(0);
    for (int32_t i = 0; i < count; ++i) {
        lines.InsertAt(stream.ReadDouble(), -1);
    }
}

void AGraphicGrid::ConvertIcons()
{
    // Older files stored the icon numbers as integers.
    YBlock<int32_t> blocks;
    YBlock<int32_t> icons;
    // Blocks and icons are gathered in two parallel lists and written back afterwards, so the
    // store is not changed while the cursor walks through it.
    ACellValueCursor cursor(*this, ACellOverrideValues::kIconKey);
    while (cursor.Next()) {
        blocks.InsertAt(cursor.GetBlock().Word(), -1);
        icons.InsertAt(fCellValues.GetCellValue(ACellOverrideValues::kIconKey, cursor.GetBlock(), 1).GetLong(), -1);
    }
    for (int32_t i = 0; i < blocks.Count(); ++i) {
        fCellValues.SetCellValue(ACellOverrideValues::kIconKey, ABlockId::FromWord(blocks.At(i)),
                                 GeneralValue(double(icons.At(i))));
    }
}

AClassTag AGraphicGrid::GetTag() const
{
    return MakeClassTag("ggrd");
}

// Names the part under a screen point. The order of the tests decides where areas overlap: the
// lever comes first, then the border, the corners, the lines and finally the inside.
int32_t AGraphicGrid::HitTest(AGridLayer* view, const AScreenPoint& point)
{
    // An item that is not selected shows no handles to grab, so only its lever can be hit.
    if (!IsSelected()) {
        return IsOnLeverIcon(view, point) ? kUnlockedLever : kNoPart;
    }
    const AScreenRect r = view->WorldRectToScreen(fRect);
    AScaleManager* scale = view->GetScaleManager();
    // The orientation tells which screen side holds the low coordinates. Without a scale manager x
    // runs to the right and y upwards.
    const bool flipX = scale != nullptr && scale->GetXOrientation() == -2;
    const bool upY = scale == nullptr || scale->GetYOrientation() == 1;
    if (IsOnLeverIcon(view, point)) {
        return IsLocked() ? kLockedLever : kUnlockedLever;
    }
    const auto inside = [&point](const AScreenRect& box) {
        return point.x >= box.x && point.x < box.x + box.width && point.y >= box.y && point.y < box.y + box.height;
    };
    // The border is a band 5 pixels deep inside the frame. A grid less than 10 pixels wide or high
    // has no inner box, so all of it counts as border while unlocked.
    if (inside(r) && !inside(AScreenRect{r.x + 5, r.y + 5, r.width - 10, r.height - 10}) && !IsLocked()) {
        return kBorder;
    }
    // Corner codes follow world coordinates and match GetCornerPoints. With y upwards and x not
    // flipped, the top left corner has low x and high y and gives kCorner + 256.
    const int32_t top = upY ? kCorner : kCorner + 512;
    const int32_t bottom = upY ? kCorner + 512 : kCorner;
    const struct {
        int32_t x, y, code;
    } corners[] = {{r.x, r.y, top + (flipX ? 0 : 256)},
                   {r.x + r.width, r.y, top + (flipX ? 256 : 0)},
                   {r.x + r.width, r.y + r.height, bottom + (flipX ? 256 : 0)},
                   {r.x, r.y + r.height, bottom + (flipX ? 0 : 256)}};
    for (const auto& c : corners) {
        // Each corner answers in a 6-pixel box centred on it. On an unlocked grid the border test
        // has already taken the part of the box inside the frame.
        if (inside(AScreenRect{c.x - 3, c.y - 3, 6, 6})) {
            return c.code;
        }
    }
    if (!inside(r)) {
        return kNoPart;
    }
    // Lines can be picked only while the grid is unlocked; on a locked grid the same point is
    // plain inside. Column lines win where the two cross.
    if (!IsLocked()) {
        if (InteriorLineNear(view, true, point) != 0) {
            return kColumnLine;
        }
        if (InteriorLineNear(view, false, point) != 0) {
            return kRowLine;
        }
    }
    return kInside;
}

bool AGraphicGrid::IsOnLeverIcon(AGridLayer* view, const AScreenPoint& point)
{
    const AScreenRect r = view->WorldRectToScreen(fRect);
    int16_t width = 0, height = 0;
    // If the icon cannot be found the width stays 0 and the final test can never succeed.
    if (RES_Obj lever = AGridResources::GetIcon(AGridResources::kLeverUp)) {
        ICON_QuerySize(lever, &width, &height);
    }
    // The 64-bit differences keep distant coordinates from overflowing in the subtraction and the
    // sum.
    const int64_t dx = int64_t(point.x) - r.x;
    const int64_t dy = int64_t(point.y) - r.y;
    // The lever occupies a triangle at the top left corner. With an icon width of 16, the point 10
    // right and 5 down is a hit, while 10 right and 6 down is not.
    return dx >= 0 && dy >= 0 && dx + dy < width;
}

int32_t AGraphicGrid::InteriorLineNear(AGridLayer* view, bool column, const AScreenPoint& point, bool last)
{
    const YBlock<double>& lines = column ? fColumnLines : fRowLines;
    const double origin = column ? fRect.GetX() : fRect.GetY();
    const APoint world = view->ScreenToWorld(point);
    const double w = column ? world.x : world.y;
    const double t = view->ScreenToWorldLength(3);
    // The search narrows the candidates with a margin for rounding; the test
    // itself decides, in index order.
    const double slack = 1e-9 * (std::abs(w) + std::abs(origin) + t);
    int32_t found = 0;
    for (int32_t i = std::max(AGridAxis::FirstAtLeast(lines, w - origin - t - slack), int32_t(1));
         i < lines.Count() - 1 && lines.At(i) <= w - origin + t + slack; ++i) {
        if (std::abs(origin + lines.At(i) - w) < t) {
            found = i;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

// The index must belong to an interior line, because both neighbours are read as the limits of the
// dialog.
void AGraphicGrid::EditLinePosition(AGridLayer* view, bool column, int32_t index)
{
    const YBlock<double>& lines = column ? fColumnLines : fRowLines;
    const double origin = column ? fRect.GetX() : fRect.GetY();
    // The dialog works in world coordinates, so the origin is added to the limits and to the
    // current position.
    ALinePosDialog* dialog = A_NEW ALinePosDialog(origin + lines.At(index - 1), origin + lines.At(index + 1));
    dialog->Open();
    dialog->ShowPosition(origin + lines.At(index));
    const int32_t accepted = dialog->RunModal();
    double position = 0;
    // The field is read before Close, and a position that cannot be read is treated like a
    // cancelled dialog.
    const bool read = accepted != 0 && dialog->ReadPosition(&position);
    dialog->Close(false);
    if (read) {
        // The line is not moved here; the change goes through a command posted to the view.
        view->PostCommand(A_NEW ASetLinePosCommand(view, column, index, position));
    }
}

// With selected blocks at rows 3 and 5 of column 2 and rows 1 and 7 of column 4, the answer is row
// 1 of column 4. The block is left untouched when nothing is selected.
bool AGraphicGrid::FindInfoBlock(ABlockId* block)
{
    // The first entry of the last column that has one: keys run column by column.
    int32_t column = 0;
    bool found = false;
    ACellValueCursor cursor(*this, ACellOverrideValues::kSelectedKey);
    while (cursor.Next()) {
        if (cursor.GetBlock().Column() != column) {
            column = cursor.GetBlock().Column();
            *block = cursor.GetBlock();
            found = true;
        }
    }
    return found;
}

namespace {

// One maker serves all grids. While it is null, ShowBlockInfo builds the plain dialog.
AGraphicGrid::InfoDialogMaker gInfoDialogMaker = nullptr;

} // namespace

void AGraphicGrid::SetInfoDialogMaker(InfoDialogMaker maker)
{
    gInfoDialogMaker = maker;
}

// Shows the dialog for the given block, or for the one FindInfoBlock picks if none is given. The
// values are edited inside the dialog, while a chosen icon is applied after it has closed.
void AGraphicGrid::ShowBlockInfo(AGridLayer* view, const ABlockId* given)
{
    ABlockId block;
    if (given != nullptr) {
        block = *given;
    } else if (!FindInfoBlock(&block)) {
        return;
    }
    const APoint centre = GetBlockCenter(block);
    AItemValuesDialog* values = nullptr;
    if (gInfoDialogMaker != nullptr) {
        values = gInfoDialogMaker(*this, block, centre);
    } else {
        // The plain dialog is opened here, but one from a maker is not, so the maker has to return
        // it ready for use.
        auto* plain = A_NEW ABlockInfoDialog();
        plain->Open();
        values = plain;
    }
    // The dialog is used through its ADialogBox side below, so whatever a maker returns must
    // derive from that class too.
    auto* dialog = dynamic_cast<ADialogBox*>(values);
    // Here -1 means leave the icon alone, since 0 is a real choice that removes it.
    int32_t icon = -1;
    ERR_FRAME(frame, "AGraphicGrid") {
        ABlockInfoDialog::ShowBlock(*dialog, *this, block);
        if (fCellValues.EditCellValues(*values, block, centre) != 0) {
            icon = ABlockInfoDialog::ChosenIcon(*dialog);
        }
    }
    ERR_ON_FAILURE(frame) {
        // A failure while filling or editing must not leave the dialog open on screen.
        dialog->Close(false);
    }
    dialog->Close(false);
    if (icon >= 0) {
        InvalidateBlock(view, block);
        SetBlockIcon(block, icon);
        InvalidateBlock(view, block);
    }
}

// The shape is the rectangle and the two line lists. Stored block values are not included, so an
// operation that changes the number of lines has to save those separately, for instance with
// CopyCellValuesTo.
void AGraphicGrid::SaveShape(ARect* rect, YBlock<double>* columns, YBlock<double>* rows) const
{
    *rect = fRect;
    *columns = fColumnLines;
    *rows = fRowLines;
}

void AGraphicGrid::RestoreShape(AGridLayer* view, const ARect& rect, const YBlock<double>& columns,
                                const YBlock<double>& rows)
{
    // The first call covers the shape being given up, the second the restored one. Block values
    // are not renumbered here.
    Invalidate(view);
    fRect = rect;
    fColumnLines = columns;
    fRowLines = rows;
    Invalidate(view);
}

namespace {

AGridLayer* GridLayerOf(ALayerView* view)
{
    return dynamic_cast<AGridLayer*>(view);
}

// Unpacks the block from a part key. The select methods below receive such keys in kind, built
// with ACellOverrideValues::Item.
ABlockId BlockOfKey(int32_t key)
{
    return ABlockId(ABlockKey::FromWord(key).Index());
}

} // namespace

// Reports who handles a point, for which item and with which value, and returns 1 if there is an
// item. Some combinations, such as a click on the border, leave part and kind as they were, so the
// caller must set them beforehand.
int32_t AGraphicGrid::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode, AInteractionHandler** handler,
                               AGraphicItem** part, int32_t* kind)
{
    AGridLayer* layer = GridLayerOf(view);
    if (layer == nullptr) {
        return 0;
    }
    const int32_t code = HitTest(layer, point);
    *handler = this;
    const auto answer = [&](AInteractionHandler* by, AGraphicItem* item, int32_t value) {
        *handler = by;
        *part = item;
        *kind = value;
    };
    // These modes want the raw part code, and the grid is reported as the item even when the code
    // is kNoPart.
    if (mode == kLassoMode || mode == kCursorMode) {
        answer(this, this, code);
    } else if (mode == kClickMode || mode == kDragMode || mode == kDoubleClickMode) {
        if (code == kNoPart) {
            answer(this, nullptr, kNoPart);
        } else if (code == kLockedLever) {
            // Clicks on a locked lever go to the layer with the grid as the item, while a drag
            // starting there has no item.
            mode == kDragMode ? answer(this, nullptr, code) : answer(layer, this, code);
        } else if (code == kInside) {
            // A click inside means one block and carries its key. A double click means the grid as
            // a whole, and a drag finds no item.
            if (mode == kClickMode) {
                answer(this, this, ACellOverrideValues::Item(BlockAtScreenPoint(layer, point)));
            } else {
                answer(this, mode == kDragMode ? nullptr : this, code);
            }
        } else if (code == kRowLine || code == kColumnLine) {
            // A hit on a line is passed to the layer as a hit on the inside of the grid.
            answer(layer, this, kInside);
        }
    }
    return *part != nullptr ? 1 : 0;
}

ACursorHandle AGraphicGrid::GetCursor(ALayerView* view, AGraphicItem* part, int32_t kind)
{
    using R = AGridResources;
    switch (kind) {
    case kNoPart:
    case kInside:
        return ACursorHandle(R::GetCursor(R::kNormal));
    case kUnlockedLever:
        return ACursorHandle(R::GetCursor(R::kOpenLeverHand));
    case kLockedLever:
        return ACursorHandle(R::GetCursor(R::kOpenDownLeverHand));
    case kRowLine:
        return ACursorHandle(R::GetCursor(R::kMoveHLine));
    case kColumnLine:
        return ACursorHandle(R::GetCursor(R::kMoveVLine));
    // Border and corner codes are left to the base class.
    default:
        return AInteractionHandler::GetCursor(view, part, kind);
    }
}

void AGraphicGrid::CollectSelected(YBlock<int32_t>& ids)
{
    ACellValueCursor cursor(*this, ACellOverrideValues::kSelectedKey);
    while (cursor.Next()) {
        ids.InsertAt(cursor.GetBlock().Word(), -1);
    }
}

void AGraphicGrid::DeselectAllParts(ALayerView* view, int32_t)
{
    AGridLayer* layer = GridLayerOf(view);
    YBlock<int32_t> selected;
    // The list has to be taken before the selection is cleared, or it would be unknown which
    // blocks need redrawing. Without a grid layer the selection is still cleared, only without
    // redraw.
    CollectSelected(selected);
    for (int32_t i = 0; layer != nullptr && i < selected.Count(); ++i) {
        InvalidateBlock(layer, ABlockId::FromWord(selected.At(i)));
    }
    DeselectAllBlocks();
}

void AGraphicGrid::SelectAllParts(ALayerView* view)
{
    SelectAllBlocks();
    if (view != nullptr) {
        Invalidate(view);
    }
}

bool AGraphicGrid::IsPartSelected(AGraphicItem*, int32_t kind)
{
    return IsBlockSelected(BlockOfKey(kind));
}

void AGraphicGrid::SelectPart(ALayerView* view, AGraphicItem*, int32_t kind)
{
    SelectBlock(BlockOfKey(kind));
    if (AGridLayer* layer = GridLayerOf(view)) {
        InvalidateBlock(layer, BlockOfKey(kind));
    }
}

void AGraphicGrid::DeselectPart(ALayerView* view, AGraphicItem*, int32_t kind)
{
    DeselectBlock(BlockOfKey(kind));
    if (AGridLayer* layer = GridLayerOf(view)) {
        InvalidateBlock(layer, BlockOfKey(kind));
    }
}

// Calls visit for the blocks wholly inside the rectangle, column by column. The range is fixed
// before the first call, so visit may change the selection.
template <typename Visit>
void AGraphicGrid::ForEachBlockIn(AGridLayer* view, const AScreenRect& rect, Visit visit)
{
    int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    BlocksInScreenRect(view, rect, &firstRow, &lastRow, &firstColumn, &lastColumn);
    // A 0 on either axis means that no block fits, even if the other axis has a range.
    if (lastRow == 0 || lastColumn == 0) {
        return;
    }
    for (int32_t c = firstColumn; c <= lastColumn; ++c) {
        for (int32_t r = firstRow; r <= lastRow; ++r) {
            visit(ABlockId(r, c));
        }
    }
}

void AGraphicGrid::SelectPartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    if (AGridLayer* layer = GridLayerOf(view)) {
        // This adds to the selection; blocks outside the rectangle keep their state.
        ForEachBlockIn(layer, rect, [&](ABlockId block) { SelectPart(view, this, ACellOverrideValues::Item(block)); });
    }
}

void AGraphicGrid::TogglePartsInRect(ALayerView* view, const AScreenRect& rect, int32_t)
{
    if (AGridLayer* layer = GridLayerOf(view)) {
        ForEachBlockIn(layer, rect, [&](ABlockId block) {
            const int32_t key = int32_t(ACellOverrideValues::Item(block));
            IsBlockSelected(block) ? DeselectPart(view, this, key) : SelectPart(view, this, key);
        });
    }
}

// Uses the rectangle to narrow the candidates, then compares each block's outline with the
// polygon. With toggle set, blocks already selected are deselected instead.
void AGraphicGrid::SelectPartsInPolygon(ALayerView* view, const YBlock<AScreenPoint>&, const APointList& polygon,
                                        const AScreenRect& rect, const ARect&, int32_t toggle, int32_t)
{
    AGridLayer* layer = GridLayerOf(view);
    if (layer == nullptr) {
        return;
    }
    ForEachBlockIn(layer, rect, [&](ABlockId block) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        GetBlockCorners(block, &x1, &y1, &x2, &y2);
        // Four corners need five points, since the first is repeated to close the outline.
        APointList outline(5);
        for (const APoint& p : {APoint(x1, y1), APoint(x2, y1), APoint(x2, y2), APoint(x1, y2), APoint(x1, y1)}) {
            outline.Append(p);
        }
        if (outline.RelationToPointList(polygon) != 3) {
            return;
        }
        const int32_t key = int32_t(ACellOverrideValues::Item(block));
        (toggle && IsBlockSelected(block)) ? DeselectPart(view, this, key) : SelectPart(view, this, key);
    });
}

int32_t AGraphicGrid::GetPartCount()
{
    return GetColumnCount() * GetRowCount();
}

int32_t AGraphicGrid::GetSelectedCount()
{
    return CountSelectedBlocks();
}

int32_t AGraphicGrid::GetKind()
{
    return HasSelection() ? 1 : 0;
}

// Changes the activity of the selected blocks instead of removing them, and leaves them selected.
// Shift toggles each block, Alt activates it and no modifier deactivates it; with both keys held,
// Shift wins.
AObject* AGraphicGrid::TakeSelection(ALayerView* view, AObject*)
{
    AGridLayer* layer = GridLayerOf(view);
    const int32_t mods = EVENT_GetKbMods();
    YBlock<int32_t> selected;
    // Worked from a copied list, because the activity marks go into the same store as the
    // selection.
    CollectSelected(selected);
    for (int32_t i = 0; i < selected.Count(); ++i) {
        const ABlockId block = ABlockId::FromWord(selected.At(i));
        if (mods & EVENT_MOD_SHIFT) {
            ToggleBlockActive(block);
        } else if (mods & EVENT_MOD_ALT) {
            ActivateBlock(block);
        } else {
            DeactivateBlock(block);
        }
        if (layer != nullptr) {
            InvalidateBlock(layer, block);
        }
    }
    return nullptr;
}

AObject* AGraphicGrid::BeginDrag(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&)
{
    // The blocks do not move: a drag the grid answers has no feedback.
    return nullptr;
}

void AGraphicGrid::GetDragBounds(AScreenRect* out, ALayerView* view, AObject* token)
{
    // Only a token that is an ADragFeedback knows its own bounds. Other tokens, including the null
    // from BeginDrag, fall back to the base class.
    if (auto* feedback = dynamic_cast<ADragFeedback*>(token)) {
        feedback->GetFeedbackRect(out, view, this);
    } else {
        AInteractionHandler::GetDragBounds(out, view, token);
    }
}

void AGraphicGrid::DrawDragFeedback(ALayerView* view, AObject* token, const AScreenPoint& displacement, int32_t)
{
    if (auto* feedback = dynamic_cast<ADragFeedback*>(token)) {
        feedback->DrawFeedback(view, this, displacement);
    }
}

bool AGraphicGrid::CanMoveBy(ALayerView*, AObject*, const AScreenPoint&)
{
    return true;
}

void AGraphicGrid::MoveBy(ALayerView* view, AObject* token, const AScreenPoint& displacement, const APoint& world,
                          int32_t undo)
{
    // The feedback object carries out the move and receives the undo flag; any other token changes
    // nothing.
    if (auto* feedback = dynamic_cast<ADragFeedback*>(token)) {
        feedback->Apply(view, this, displacement, world, undo);
    }
}

// Tests the point again instead of using the part and kind passed in, because FindPart reports a
// line merely as kInside.
void AGraphicGrid::ShowPartInfo(ALayerView* view, AGraphicItem*, int32_t, const AScreenPoint& point)
{
    AGridLayer* layer = GridLayerOf(view);
    if (layer == nullptr) {
        return;
    }
    switch (HitTest(layer, point)) {
    case kInside: {
        const ABlockId block = BlockAtScreenPoint(layer, point);
        ShowBlockInfo(layer, &block);
        break;
    }
    case kRowLine:
        // HitTest returns a line code only when this same search found a line, so the index is not
        // 0 and has neighbours on both sides, as EditLinePosition requires.
        EditLinePosition(layer, false, InteriorLineNear(layer, false, point));
        break;
    case kColumnLine:
        EditLinePosition(layer, true, InteriorLineNear(layer, true, point));
        break;
    default:
        break;
    }
}

AStreamable* AGraphicGrid::CreateForStream()
{
    // The new grid has no lines yet; Read must fill it before its geometry is used.
    return A_NEW AGraphicGrid();
}
