/*
 * Deletes the interior grid lines inside a clicked or dragged rectangle. DoFrom turns the
 * rectangle into offsets from the grid's origin, and RemoveInRange takes the lines out while
 * recording their offsets. Undo reinserts from that record and empties it, and Redo repeats the
 * removal with the stored range.
 */
#include "ADeleteGridLine.h"

#include "AGraphicGrid.h"
#include "AGridLayer.h"

ADeleteGridLine::ADeleteGridLine(AGridLayer* view, AGraphicGrid* grid, const AScreenPoint& point, bool click)
    : ARectTracker(0, view->GetOwner(), true, true, view, point), fView(view), fGrid(grid), fClick(click)
{}

bool ADeleteGridLine::IsTrackingDone()
{
    return fClick || ARectTracker::IsTrackingDone();
}

void ADeleteGridLine::Do()
{
    DoFrom(GetAnchor(), GetCurrent());
}

void ADeleteGridLine::DoFrom(const AScreenPoint& start, const AScreenPoint& current)
{
    AScreenRect rect = Spanning(start, current);
    if (rect.width + rect.height < 6) {
        // A click has almost no extent, so the rectangle grows by 3 pixels on each side: 2 by 1 at
        // 10, 10 becomes 8 by 7 at 7, 7.
        rect = AScreenRect{rect.x - 3, rect.y - 3, rect.width + 6, rect.height + 6};
    }
    const ARect world = fView->ScreenRectToWorld(rect);
    const ARect grid = fGrid->GetRect();
    fX0 = world.GetX() - grid.GetX();
    fX1 = fX0 + world.GetWidth();
    fY0 = world.GetY() - grid.GetY();
    fY1 = fY0 + world.GetHeight();
    fHasRange = true;
    RemoveInRange();
}

void ADeleteGridLine::RemoveInRange()
{
    // Runs downwards so that a removal does not shift the lines still to be tested, and skips both
    // grid edges.
    for (int32_t i = fGrid->GetColumnLineCount() - 2; i >= 1; --i) {
        const double offset = fGrid->GetColumnLinePos(i);
        if (fX0 <= offset && offset <= fX1) {
            fRemovedColumns.InsertAt(offset, -1);
            fGrid->RemoveColumnLine(i);
        }
    }
    for (int32_t i = fGrid->GetRowLineCount() - 2; i >= 1; --i) {
        const double offset = fGrid->GetRowLinePos(i);
        if (fY0 <= offset && offset <= fY1) {
            fRemovedRows.InsertAt(offset, -1);
            fGrid->RemoveRowLine(i);
        }
    }
    fGrid->Invalidate(fView);
}

void ADeleteGridLine::Undo()
{
    for (int32_t i = fRemovedRows.Count() - 1; i >= 0; --i) {
        fGrid->InsertRowLine(fView, fRemovedRows.At(i), true);
    }
    for (int32_t i = fRemovedColumns.Count() - 1; i >= 0; --i) {
        fGrid->InsertColumnLine(fView, fRemovedColumns.At(i), true);
    }
    // Redo appends to these lists again, so entries left here would be reinserted twice by the
    // next Undo.
    fRemovedRows.Clear();
    fRemovedColumns.Clear();
    fGrid->Invalidate(fView);
}

void ADeleteGridLine::Redo()
{
    if (fHasRange) {
        RemoveInRange();
    }
}

String ADeleteGridLine::GetName()
{
    return String("Delete");
}
