/*
 * Runs the undoable command that adds one grid line at a click or short drag, or replaces the
 * lines across a dragged span with those a dialog supplies. DoFrom makes that choice, and both
 * branches record inserted lines as indices and as offsets from the grid's origin. Undo takes the
 * inserted lines out, puts the removed ones back and rewrites the records that Redo plays back, so
 * the two must alternate after Do. Cell values are saved and restored only for a replaced span.
 */
#include "AAddGridLine.h"

#include <cstdlib>
#include <string>

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ANumLinesDialog.h"
#include "Alerts.h"

namespace {

// Interior lines with low <= offset <= high.
int64_t CountInside(const AGraphicGrid& grid, bool columns, double low, double high)
{
    const int32_t count = columns ? grid.GetColumnLineCount() : grid.GetRowLineCount();
    int64_t n = 0;
    // The first and last lines are the grid's edges and are not counted: with 5 lines, i runs from
    // 1 to 3.
    for (int32_t i = 1; i <= count - 2; ++i) {
        const double p = columns ? grid.GetColumnLinePos(i) : grid.GetRowLinePos(i);
        n += low <= p && p <= high ? 1 : 0;
    }
    return n;
}

String ReplaceQuestion(int64_t removed, int64_t created)
{
    String text("You are about to remove ");
    text += std::to_string(removed).c_str();
    text += " cells and create ";
    text += std::to_string(created).c_str();
    text += " cells.\nAre you sure you want to continue?";
    return text;
}

} // namespace

AAddGridLine::AAddGridLine(AGridLayer* view, AGraphicGrid* grid, const AScreenPoint& point, bool vertical, bool click)
    : ARectTracker(0, view->GetOwner(), true, true, view, point),
      fView(view),
      fGrid(grid),
      fVertical(vertical),
      fSavedValues(view),
      fClick(click)
{}

bool AAddGridLine::IsTrackingDone()
{
    return fClick || ARectTracker::IsTrackingDone();
}

void AAddGridLine::Do()
{
    DoFrom(GetAnchor(), GetCurrent());
}

void AAddGridLine::DoFrom(const AScreenPoint& start, const AScreenPoint& current)
{
    fNewRows.Clear();
    fNewColumns.Clear();
    fInsertedRows.Clear();
    fInsertedColumns.Clear();
    // Only movement across the new line counts, widened to 64 bits before subtracting. For a
    // vertical line from x 100, ending at 104 gives 4 and adds one line, while 105 gives 5 and
    // replaces the span.
    const int64_t across = fVertical ? int64_t(current.x) - start.x : int64_t(current.y) - start.y;
    if (std::llabs(across) < 5) {
        AddSingleLine(current);
    } else {
        ReplaceLinesInRange(start, current);
    }
}

void AAddGridLine::AddSingleLine(const AScreenPoint& current)
{
    // Nothing is inserted at or beyond the far edge nor before the low edge;
    // then nothing is recorded.
    if (fVertical) {
        const int32_t count = fGrid->GetColumnLineCount();
        const int32_t index = fGrid->AddColumnLineAt(fView, current);
        if (index < count) {
            fInsertedColumns.InsertAt(index, -1);
            fNewColumns.InsertAt(fGrid->GetColumnLinePos(index), -1);
        }
    } else {
        const int32_t count = fGrid->GetRowLineCount();
        const int32_t index = fGrid->AddRowLineAt(fView, current);
        if (index < count) {
            fInsertedRows.InsertAt(index, -1);
            fNewRows.InsertAt(fGrid->GetRowLinePos(index), -1);
        }
    }
}

// Asks only when the removed and created cells together exceed 2500. With 10 by 10 cells, 2 column
// lines inside the span, 4 new ones and no row changes, 80 cells are kept and 120 result, so 20
// plus 40 is 60 and no question is shown.
bool AAddGridLine::Confirmed(double x0, double x1, double y0, double y1, int32_t newColumns, int32_t newRows)
{
    const int64_t c = CountInside(*fGrid, true, x0, x1);
    const int64_t r = CountInside(*fGrid, false, y0, y1);
    const int64_t columns = fGrid->GetColumnCount();
    const int64_t rows = fGrid->GetRowCount();
    const int64_t total = rows * columns;
    const int64_t kept = (rows - r) * (columns - c);
    const int64_t after = (columns + newColumns - c) * (rows + newRows - r);
    if ((total - kept) + (after - kept) <= 2500) {
        return true;
    }
    return WarningAlert(ReplaceQuestion(total - kept, after - kept));
}

void AAddGridLine::ReplaceLinesInRange(const AScreenPoint& start, const AScreenPoint& current)
{
    YBlock<double> rows, columns;
    auto* dialog = A_NEW ANumLinesDialog(fView, current, start, &rows, &columns);
    dialog->Open();
    const int32_t confirmed = dialog->RunModal();
    dialog->Close(false);
    if (confirmed == 0) {
        return;
    }
    const ARect g = fGrid->GetRect();
    const ARect q = fView->ScreenRectToWorld(Spanning(start, current));
    const double x0 = q.GetX() - g.GetX(), x1 = x0 + q.GetWidth();
    const double y0 = q.GetY() - g.GetY(), y1 = y0 + q.GetHeight();
    if (!Confirmed(x0, x1, y0, y1, columns.Count(), rows.Count())) {
        return;
    }
    // Saved before the first line changes, while the values still match the blocks. Both refusals
    // above return with the grid untouched.
    fGrid->CopyCellValuesTo(fSavedValues);
    fRemovedColumns.Clear();
    fRemovedRows.Clear();
    RemoveRange(true, x0, x1, fRemovedColumns);
    RemoveRange(false, y0, y1, fRemovedRows);
    for (int32_t i = 0; i < rows.Count(); ++i) {
        Insert(false, rows.At(i) - g.GetY());
    }
    for (int32_t i = 0; i < columns.Count(); ++i) {
        Insert(true, columns.At(i) - g.GetX());
    }
    fGrid->ClearCellValues();
    fRangeDone = true;
    fGrid->Invalidate(fView);
}

void AAddGridLine::Insert(bool columns, double offset)
{
    const int32_t count = columns ? fGrid->GetColumnLineCount() : fGrid->GetRowLineCount();
    const int32_t index =
        columns ? fGrid->InsertColumnLine(fView, offset, true) : fGrid->InsertRowLine(fView, offset, true);
    // The count was taken before inserting, so an index not below it means no line was added and
    // nothing is recorded for Undo.
    if (index < count) {
        (columns ? fNewColumns : fNewRows).InsertAt(offset, -1);
        (columns ? fInsertedColumns : fInsertedRows).InsertAt(index, -1);
    }
}

void AAddGridLine::RemoveRange(bool columns, double low, double high, YBlock<double>& removed)
{
    const auto at = [&](int32_t i) { return columns ? fGrid->GetColumnLinePos(i) : fGrid->GetRowLinePos(i); };
    const auto remove = [&](int32_t i) {
        removed.InsertAt(at(i), -1);
        columns ? fGrid->RemoveColumnLine(i) : fGrid->RemoveRowLine(i);
    };
    int32_t i = (columns ? fGrid->GetColumnLineCount() : fGrid->GetRowLineCount()) - 2;
    while (i > 1 && at(i - 1) > high) {
        --i;
    }
    // A line exactly at the low edge is the span's low end: it goes last, not the one below it.
    while (i > 1 && at(i) > low) {
        remove(i);
        --i;
    }
    if (i > 0) {
        remove(i);
    }
}

void AAddGridLine::Undo()
{
    fNewRows.Clear();
    fNewColumns.Clear();
    // Each index was right just after its own insertion, so the lines go in reverse order. Their
    // offsets land in fNewRows reversed, which is why Redo walks it backwards to insert in the
    // first order again.
    for (int32_t i = fInsertedRows.Count() - 1; i >= 0; --i) {
        fNewRows.InsertAt(fGrid->GetRowLinePos(fInsertedRows.At(i)), -1);
        fGrid->RemoveRowLine(fInsertedRows.At(i));
    }
    for (int32_t i = fInsertedColumns.Count() - 1; i >= 0; --i) {
        fNewColumns.InsertAt(fGrid->GetColumnLinePos(fInsertedColumns.At(i)), -1);
        fGrid->RemoveColumnLine(fInsertedColumns.At(i));
    }
    fReinsertedRows.Clear();
    fReinsertedColumns.Clear();
    for (int32_t i = 0; i < fRemovedRows.Count(); ++i) {
        fReinsertedRows.InsertAt(fGrid->InsertRowLine(fView, fRemovedRows.At(i), true), -1);
    }
    for (int32_t i = 0; i < fRemovedColumns.Count(); ++i) {
        fReinsertedColumns.InsertAt(fGrid->InsertColumnLine(fView, fRemovedColumns.At(i), true), -1);
    }
    // Restored last, when the rows and columns are again those the values were saved with.
    if (fRangeDone) {
        fGrid->CopyCellValuesFrom(fSavedValues);
    }
    fGrid->Invalidate(fView);
}

void AAddGridLine::Redo()
{
    // Saves the values before any line moves, because the clearing below would lose what the next
    // Undo needs.
    if (fRangeDone) {
        fGrid->CopyCellValuesTo(fSavedValues);
    }
    for (int32_t i = fReinsertedRows.Count() - 1; i >= 0; --i) {
        fGrid->RemoveRowLine(fReinsertedRows.At(i));
    }
    for (int32_t i = fReinsertedColumns.Count() - 1; i >= 0; --i) {
        fGrid->RemoveColumnLine(fReinsertedColumns.At(i));
    }
    for (int32_t i = fNewRows.Count() - 1; i >= 0; --i) {
        fGrid->InsertRowLine(fView, fNewRows.At(i), true);
    }
    for (int32_t i = fNewColumns.Count() - 1; i >= 0; --i) {
        fGrid->InsertColumnLine(fView, fNewColumns.At(i), true);
    }
    if (fRangeDone) {
        fGrid->ClearCellValues();
    }
    fGrid->Invalidate(fView);
}

String AAddGridLine::GetName()
{
    return String("Add Grid Line");
}
