/*
 * Registers the grid creation tool during static initialisation and supplies its behaviour. The
 * tool is enabled on a grid layer that has no grid yet, and a drag becomes an ACreateGrid command
 * posted to that layer.
 */
#include "AGridCreateTool.h"

#include "ACreateGrid.h"
#include "AGridLayer.h"
#include "AGridResources.h"
#include "AToolManager.h"
#include "AToolRecord.h"

namespace {

const char* const kKinds[] = {"Grid", ""};
AToolRecord gRecord{
    String("GridCreateTool"), AGridCreateTool::Make, String("GridCreateButton"), 0, 0, 0, kKinds, nullptr};

struct Registration {
    // gRecord is defined above this object, and objects in one source file are initialised in
    // order, so the record is complete when it is registered.
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

} // namespace

ATool* AGridCreateTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AGridCreateTool(manager, record);
}

int32_t AGridCreateTool::IsEnabled()
{
    auto* layer = dynamic_cast<AGridLayer*>(GetLayer());
    return layer != nullptr && layer->GetGrid() == nullptr ? 1 : 0;
}

void AGridCreateTool::OnAdjustCursor(const AScreenPoint&)
{
    if (auto* layer = dynamic_cast<AGridLayer*>(GetLayer())) {
        layer->SetCursorObject(AGridResources::GetCursor(AGridResources::kCreation));
    }
}

int32_t AGridCreateTool::OnDrag(const AScreenPoint& point)
{
    auto* layer = dynamic_cast<AGridLayer*>(GetLayer());
    if (layer == nullptr) {
        return 0;
    }
    layer->PostCommand(A_NEW ACreateGrid(layer, point));
    return 1;
}
