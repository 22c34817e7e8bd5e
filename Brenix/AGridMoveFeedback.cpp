/*
 * Drags the whole grid: an outline follows the pointer, and the grid itself moves only when the
 * drag is applied. Each method starts from GridOf and does nothing, or gives an empty rectangle,
 * if the view has no grid.
 */
#include "AGridMoveFeedback.h"

#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AGridResources.h"
#include "APenHandle.h"
#include "DRAW.h"
#include "TrackerDrawing.h"

namespace {

AGraphicGrid* GridOf(ALayerView* view)
{
    auto* layer = dynamic_cast<AGridLayer*>(view);
    return layer != nullptr ? layer->GetGrid() : nullptr;
}

} // namespace

void AGridMoveFeedback::DrawFeedback(ALayerView* view, AInteractionHandler*, const AScreenPoint& displacement)
{
    AGraphicGrid* grid = GridOf(view);
    if (grid == nullptr) {
        return;
    }
    // A static cast is enough, as GridOf returns a grid only for an AGridLayer.
    auto* layer = static_cast<AGridLayer*>(view);
    layer->SetCursorObject(AGridResources::GetCursor(AGridResources::kMovingGrid));
    AScreenRect r = grid->GetScreenRect(layer);
    r.x += displacement.x;
    r.y += displacement.y;
    RES_Obj widget = layer->GetToolkitWidget();
    DRAW_SetPen(widget, APenHandle(2).GetObject());
    DrawLayerRect(layer, r);
    DRAW_SetPen(widget, APenHandle::Solid().GetObject());
}

void AGridMoveFeedback::GetFeedbackRect(AScreenRect* out, ALayerView* view, AInteractionHandler*)
{
    AGraphicGrid* grid = GridOf(view);
    *out = grid != nullptr ? grid->GetScreenRect(static_cast<AGridLayer*>(view)) : AScreenRect{};
}

// The world displacement alone decides the move; the undo argument is ignored, so the caller has
// to supply the right direction.
void AGridMoveFeedback::Apply(ALayerView* view, AInteractionHandler*, const AScreenPoint&, const APoint& world, int32_t)
{
    if (AGraphicGrid* grid = GridOf(view)) {
        grid->OffsetBy(static_cast<AGridLayer*>(view), world);
    }
}
