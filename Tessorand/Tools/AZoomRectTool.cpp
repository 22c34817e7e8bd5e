/*
 * Zooms by mouse: a click doubles or halves the scale around the clicked point, and a drag hands
 * over to AZoomTrack, which zooms by rectangle. Shift selects zooming out in both cases and in the
 * cursor.
 */
#include "AZoomRectTool.h"

#include "ACursorHandle.h"
#include "ALayer.h"
#include "AScaleManager.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AZoomCommand.h"
#include "AZoomTrack.h"

namespace {

AStaticHandle<ACursorHandle> gZoomIn;
AStaticHandle<ACursorHandle> gZoomOut;
// Statics of one source are built in order of declaration, so this registrar has to stay below the
// two handles that LoadCursors fills.
AStartupRegistrar gLoadZoomCursors(AZoomRectTool::LoadCursors);

} // namespace

void AZoomRectTool::LoadCursors()
{
    LoadStaticHandle(gZoomIn, "Zoom", "crZoomIn");
    LoadStaticHandle(gZoomOut, "Zoom", "crZoomOut");
}

AZoomRectTool::AZoomRectTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* AZoomRectTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AZoomRectTool(manager, record);
}

void AZoomRectTool::OnAdjustCursor(const AScreenPoint&)
{
    if (ALayerView* layer = GetLayer())
        layer->SetCursor(ACursorHandle(IsShiftDown() ? gZoomOut.Object() : gZoomIn.Object()));
}

int32_t AZoomRectTool::OnClick(const AScreenPoint& point)
{
    auto* layer = dynamic_cast<ALayer*>(GetLayer());
    AScaleManager* scale = layer ? layer->GetScaleManager() : nullptr;
    if (!scale)
        return 0;
    // From a zoom of 1.0 a click asks for 2.0 and a Shift click for 0.5.
    const double zoom = IsShiftDown() ? scale->GetZoom() / 2.0 : scale->GetZoom() * 2.0;
    layer->PostCommand(A_NEW AZoomCommand(layer, zoom, layer->ScreenToWorld(point)));
    return 1;
}

int32_t AZoomRectTool::OnDrag(const AScreenPoint& point)
{
    auto* layer = dynamic_cast<ALayer*>(GetLayer());
    if (!layer)
        return 0;
    // Shift is read once, here; releasing it during the drag does not change the direction.
    layer->PostCommand(A_NEW AZoomTrack(0, layer->GetOwner(), false, false, layer, point, IsShiftDown()));
    return 1;
}
