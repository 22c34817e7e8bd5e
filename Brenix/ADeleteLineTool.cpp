/*
 * Registers a tool at startup that posts ADeleteGridLine commands for clicks and drags on a grid
 * layer. Both gestures go through Post and differ only in the flag that tells the command to end
 * tracking at once.
 */
#include "ADeleteLineTool.h"

#include "ADeleteGridLine.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Grid", ""};
AToolRecord gRecord{String("DeleteLineTool"), ADeleteLineTool::Make, String("DeleteButton"), 0, 0, 0, kKinds, nullptr};

struct Registration {
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* ADeleteLineTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ADeleteLineTool(manager, record);
}

int32_t ADeleteLineTool::IsEnabled()
{
    // The cast gives null for a layer of another kind, which disables the tool, as does a missing
    // or locked grid.
    auto* layer = dynamic_cast<AGridLayer*>(GetLayer());
    return layer != nullptr && layer->GetGrid() != nullptr && !layer->GetGrid()->IsLocked() ? 1 : 0;
}

void ADeleteLineTool::OnAdjustCursor(const AScreenPoint& point)
{
    if (auto* layer = dynamic_cast<AGridLayer*>(GetLayer())) {
        layer->SetCursorAt(point);
    }
}

int32_t ADeleteLineTool::OnClick(const AScreenPoint& point)
{
    return Post(point, true);
}

int32_t ADeleteLineTool::OnDrag(const AScreenPoint& point)
{
    return Post(point, false);
}

int32_t ADeleteLineTool::Post(const AScreenPoint& point, bool click)
{
    auto* layer = dynamic_cast<AGridLayer*>(GetLayer());
    if (layer == nullptr || layer->GetGrid() == nullptr) {
        return 0;
    }
    // The point is not tested against the grid's rectangle, so a drag may begin outside it.
    layer->PostCommand(A_NEW ADeleteGridLine(layer, layer->GetGrid(), point, click));
    return 1;
}
