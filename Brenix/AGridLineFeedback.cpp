/*
 * Drags one interior grid line along its axis and can put it back. The constructor picks the line
 * near the pointer and records its offset and the screen range between its neighbours; drawing and
 * applying then add the pointer's displacement to the start position. Undo relies on the offset
 * and the moved flag kept here, so it must run on the object that made the move.
 */
#include "AGridLineFeedback.h"

#include <algorithm>

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "APenHandle.h"
#include "DRAW.h"
#include "DSPLY.h"
#include "TrackerDrawing.h"

AGridLineFeedback::AGridLineFeedback(AGridLayer* view, AGraphicGrid* grid, bool column, const AScreenPoint& point)
    : fGrid(grid), fColumn(column)
{
    // Index 0 stands for no line found; drawing and applying then do nothing.
    fIndex = grid->InteriorLineNear(view, column, point, true);
    const AScreenRect r = grid->GetScreenRect(view);
    fExtentStart = column ? r.y + 1 : r.x + 1;
    fExtentEnd = column ? r.y + r.height : r.x + r.width;
    // The drag starts from the pointer and not from the line, so the line jumps to the pointer's
    // position.
    fStart = column ? point.x : point.y;
    if (fIndex == 0) {
        return;
    }
    fOffset = column ? grid->GetColumnLinePos(fIndex) : grid->GetRowLinePos(fIndex);
    const ARect rect = grid->GetRect();
    const auto screen = [&](int32_t i) {
        const APoint at = column ? APoint(rect.GetX() + grid->GetColumnLinePos(i), rect.GetY())
                                 : APoint(rect.GetX(), rect.GetY() + grid->GetRowLinePos(i));
        const AScreenPoint s = view->WorldToScreen(at);
        return column ? s.x : s.y;
    };
    const int32_t before = screen(fIndex - 1);
    const int32_t after = screen(fIndex + 1);
    // Swapped when the screen axis runs the other way, so that the first is the smaller.
    fLimitLow = std::min(before, after) + 1;
    // Neighbours at 100 and 140 give a range of 101 to 139, so the line can't land on either.
    fLimitHigh = std::max(before, after) - 1;
}

int32_t AGridLineFeedback::Along(const AScreenPoint& displacement) const
{
    return fStart + (fColumn ? displacement.x : displacement.y);
}

void AGridLineFeedback::DrawFeedback(ALayerView* view, AInteractionHandler*, const AScreenPoint& displacement)
{
    auto* layer = dynamic_cast<AGridLayer*>(view);
    const int32_t p = Along(displacement);
    if (layer == nullptr || fIndex == 0 || !WithinLimits(p)) {
        return;
    }
    RES_Obj widget = layer->GetToolkitWidget();
    DRAW_SetPen(widget, APenHandle(2).GetObject());
    if (fColumn) {
        DrawLayerLine(layer, AScreenPoint{p, fExtentStart}, AScreenPoint{p, fExtentEnd});
    } else {
        DrawLayerLine(layer, AScreenPoint{fExtentStart, p}, AScreenPoint{fExtentEnd, p});
    }
    DRAW_SetPen(widget, APenHandle::Solid().GetObject());
}

void AGridLineFeedback::GetFeedbackRect(AScreenRect* out, ALayerView*, AInteractionHandler*)
{
    // Describes the line at its start position; the displacement isn't known here.
    const int32_t length = fExtentEnd - fExtentStart;
    *out = fColumn ? AScreenRect{fStart, fExtentStart, 1, length} : AScreenRect{fExtentStart, fStart, length, 1};
}

void AGridLineFeedback::Apply(ALayerView* view, AInteractionHandler*, const AScreenPoint& displacement, const APoint&,
                              int32_t undo)
{
    auto* layer = dynamic_cast<AGridLayer*>(view);
    if (layer == nullptr || fIndex == 0) {
        return;
    }
    if (undo) {
        // Goes back to the offset from construction, and only after a move that took place.
        if (fMoved) {
            fGrid->MoveLine(layer, fColumn, fIndex, fOffset);
            fMoved = false;
        }
        return;
    }
    const int32_t p = Along(displacement);
    if (!WithinLimits(p)) {
        DSPLY_Beep();
        return;
    }
    // Only the coordinate across the line is used, so the other can be 0. MoveLine takes an offset
    // from the grid's origin, hence the subtraction.
    const APoint world = layer->ScreenToWorld(fColumn ? AScreenPoint{p, 0} : AScreenPoint{0, p});
    const ARect rect = fGrid->GetRect();
    fGrid->MoveLine(layer, fColumn, fIndex, fColumn ? world.x - rect.GetX() : world.y - rect.GetY());
    fMoved = true;
}
