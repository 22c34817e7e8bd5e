/*
 * Registers a tool at startup that turns clicks and drags on a grid layer into AAddGridLine
 * commands. OnClick and OnDrag both go through Post, which checks the grid and the point before
 * posting. The tool's button value decides between column and row lines, for the cursor as well as
 * for the command.
 */
#include "AAddLineTool.h"

#include "AAddGridLine.h"
#include "ACursorHandle.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AToolManager.h"
#include "AToolRecord.h"
#include "DSPLY.h"

namespace {

const char* const kKinds[] = {"Grid", ""};
AToolRecord gRecord{String("AddLineTool"), AAddLineTool::Make, String("LineCreateButton"), 0, 1, 0, kKinds, nullptr};

struct Registration {
    // gRecord stands above this object so that it is constructed before its address is registered.
    Registration() { AToolManager::RegisterTool(&gRecord); }
} gRegistration;

AGridLayer* GridLayerOf(ATool* tool)
{
    return dynamic_cast<AGridLayer*>(tool->GetLayer());
}

} // namespace

ATool* AAddLineTool::Make(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AAddLineTool(manager, record);
}

bool AAddLineTool::AddsColumnLines()
{
    // Any value but 2 means column lines.
    return GetButtonValue() != 2;
}

int32_t AAddLineTool::IsEnabled()
{
    AGridLayer* layer = GridLayerOf(this);
    return layer != nullptr && layer->GetGrid() != nullptr && !layer->GetGrid()->IsLocked() ? 1 : 0;
}

void AAddLineTool::OnAdjustCursor(const AScreenPoint&)
{
    if (AGridLayer* layer = GridLayerOf(this)) {
        layer->SetCursor(
            ACursorHandle(String("Brenix"), String(AddsColumnLines() ? "crCreateVLineCursor" : "crCreateHLineCursor")));
    }
}

int32_t AAddLineTool::OnClick(const AScreenPoint& point)
{
    return Post(point, true);
}

int32_t AAddLineTool::OnDrag(const AScreenPoint& point)
{
    return Post(point, false);
}

int32_t AAddLineTool::Post(const AScreenPoint& point, bool click)
{
    AGridLayer* layer = GridLayerOf(this);
    AGraphicGrid* grid = layer != nullptr ? layer->GetGrid() : nullptr;
    if (grid == nullptr) {
        return 0;
    }
    const AScreenRect rect = grid->GetScreenRect(layer);
    // The right and bottom edges are outside: with x 10 and width 100, points 10 to 109 pass.
    if (point.x < rect.x || point.y < rect.y || point.x >= rect.x + rect.width || point.y >= rect.y + rect.height) {
        DSPLY_Beep();
        return 0;
    }
    layer->PostCommand(A_NEW AAddGridLine(layer, grid, point, AddsColumnLines(), click));
    return 1;
}
