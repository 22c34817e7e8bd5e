/*
 * Moves one row or column line of a grid as an undoable command. The new and the replaced offset
 * are held side by side, and each run of Do applies one and swaps the two, so Undo and Redo are
 * the same call.
 */
#include "ASetLinePosCommand.h"

#include "AGraphicGrid.h"
#include "AGridLayer.h"

#include <utility>

ASetLinePosCommand::ASetLinePosCommand(AGridLayer* view, bool column, int32_t index, double position)
    : fView(view), fColumn(column), fIndex(index)
{
    ACommandHandler* document = view->GetOwner();
    Setup(0, document, true, true, document);
    if (AGraphicGrid* grid = view->GetGrid()) {
        // Lines are stored as offsets from this origin, while position is a world coordinate.
        // Plain subtraction can drift: with origin 0.1 and offset 0.2, the sum minus 0.1 gives
        // 0.20000000000000004.
        const double origin = column ? grid->GetRect().GetX() : grid->GetRect().GetY();
        fReplaced = column ? grid->GetColumnLinePos(index) : grid->GetRowLinePos(index);
        // The position shown, confirmed unchanged, keeps the offset to the last bit.
        fOffset = position == origin + fReplaced ? fReplaced : position - origin;
    }
}

void ASetLinePosCommand::Do()
{
    AGraphicGrid* grid = fView->GetGrid();
    if (grid == nullptr) {
        return;
    }
    const ARect rect = grid->GetRect();
    if (fColumn) {
        grid->SetColumnLinePos(fIndex, fOffset);
        // The repaint reaches from one neighboring line to the other, covering the cells on both
        // sides. The index must therefore have a line before and after it.
        fView->InvalidateWorldArea(rect.GetX() + grid->GetColumnLinePos(fIndex - 1), rect.GetY(),
                                   rect.GetX() + grid->GetColumnLinePos(fIndex + 1), rect.GetMaxY());
    } else {
        grid->SetRowLinePos(fIndex, fOffset);
        fView->InvalidateWorldArea(rect.GetX(), rect.GetY() + grid->GetRowLinePos(fIndex - 1), rect.GetMaxX(),
                                   rect.GetY() + grid->GetRowLinePos(fIndex + 1));
    }
    std::swap(fOffset, fReplaced);
}

void ASetLinePosCommand::Undo()
{
    Do();
}

void ASetLinePosCommand::Redo()
{
    Do();
}

String ASetLinePosCommand::GetName()
{
    return String("Set Line Pos");
}
