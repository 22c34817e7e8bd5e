/*
 * Rubber-bands a grid from one corner and then resizes it. The moving and the fixed corner are
 * captured at construction; drawing spans a rectangle between the displaced press point and the
 * fixed corner, and Apply resizes from the same captured corners. Apply stores the shape and cell
 * values in the object before it changes the grid, and its undo branch puts that snapshot back.
 */
#include "AGridResizeFeedback.h"

#include <algorithm>
#include <cmath>

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "APenHandle.h"
#include "DRAW.h"
#include "TrackerDrawing.h"

AGridResizeFeedback::AGridResizeFeedback(AGridLayer* view, AGraphicGrid* grid, int32_t partCode,
                                         const AScreenPoint& start)
    : fGrid(grid), fStart(start), fPartCode(partCode)
{
    grid->GetCornerPoints(partCode, &fMoving, &fFixed);
    fFixedOnScreen = view->WorldToScreen(fFixed);
}

void AGridResizeFeedback::DrawFeedback(ALayerView* view, AInteractionHandler*, const AScreenPoint& displacement)
{
    auto* layer = dynamic_cast<AGridLayer*>(view);
    if (layer == nullptr) {
        return;
    }
    const AScreenPoint current{fStart.x + displacement.x, fStart.y + displacement.y};
    // The extra 1 counts both end pixels: corners at x 10 and 14 give a width of 5, and coinciding
    // corners still give a 1 by 1 rectangle.
    const AScreenRect r{std::min(current.x, fFixedOnScreen.x), std::min(current.y, fFixedOnScreen.y),
                        std::abs(current.x - fFixedOnScreen.x) + 1, std::abs(current.y - fFixedOnScreen.y) + 1};
    RES_Obj widget = layer->GetToolkitWidget();
    DRAW_SetPen(widget, APenHandle(2).GetObject());
    DrawLayerRect(layer, r);
    DRAW_SetPen(widget, APenHandle::Solid().GetObject());
}

void AGridResizeFeedback::GetFeedbackRect(AScreenRect* out, ALayerView*, AInteractionHandler*)
{
    *out = AScreenRect{fStart.x - 1, fStart.y - 1, 2, 2};
}

void AGridResizeFeedback::Apply(ALayerView* view, AInteractionHandler*, const AScreenPoint& displacement, const APoint&,
                                int32_t undo)
{
    auto* layer = dynamic_cast<AGridLayer*>(view);
    if (layer == nullptr) {
        return;
    }
    if (undo) {
        // Undo before a first Apply has no snapshot to put back and leaves the grid as it is.
        if (fSaved) {
            fGrid->RestoreShape(layer, fRect, fColumns, fRows);
            fGrid->CopyCellValuesFrom(fValues);
        }
        return;
    }
    // The snapshot has to come before the clear and the resize below, which change what undo
    // needs.
    fGrid->SaveShape(&fRect, &fColumns, &fRows);
    fGrid->CopyCellValuesTo(fValues);
    fSaved = true;
    // From the corner at the press, so that a redo lands where the drag did.
    const APoint offset = layer->ScreenToWorldOffset(displacement);
    const APoint moved(fMoving.x + offset.x, fMoving.y + offset.y);
    fGrid->ClearCellValues();
    fGrid->ResizeTo(layer, ARect(moved, fFixed));
}
