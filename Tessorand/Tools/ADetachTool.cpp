/*
 * Posts a command to the tool's mesh layer for a click or a drag, and holds the cursor the tool
 * shows there. The registrar is given LoadCursor, which fills the shared handle that
 * OnAdjustCursor reads. Both gestures end in PostDetach and differ only in the flag and point they
 * pass, and IsEnabled reports 1 only while the mesh has a selection.
 */
#include "ADetachTool.h"

#include "ACommand.h"
#include "ACursorHandle.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "AMeshLayer.h"
#include "AMeshToolSupport.h"
#include "ADetachCommand.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AToolCommandFactories.h"

namespace {

AStaticHandle<ACursorHandle> gDetachCursor;
AStartupRegistrar gLoadDetachCursor(ADetachTool::LoadCursor);

} // namespace

void ADetachTool::LoadCursor()
{
    LoadStaticHandle(gDetachCursor, "Mesh", "crDetachCursor");
}

ADetachTool::ADetachTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* ADetachTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ADetachTool(manager, record);
}

int32_t ADetachTool::IsEnabled()
{
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    return mesh && mesh->SelectedElementCount() > 0 ? 1 : 0;
}

void ADetachTool::OnAdjustCursor(const AScreenPoint&)
{
    if (ALayerView* layer = GetLayer())
        layer->SetCursor(ACursorHandle(gDetachCursor.Object()));
}

int32_t ADetachTool::PostDetach(bool drag, const AScreenPoint& point)
{
    ALayer* layer = AMeshToolSupport::LayerOf(GetLayer());
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    // An installed factory takes the place of the built-in command; if it returns null nothing is
    // posted, yet the gesture still counts as handled.
    auto factory = AToolCommandFactories::Installed().detach;
    if (!layer || !mesh)
        return 0;
    if (ACommand* command = factory ? factory(0, layer, mesh, drag, point)
                                    : A_NEW ADetachCommand(AMeshLayer::kDetach, layer, mesh, drag, point))
        layer->PostCommand(command);
    return 1;
}

int32_t ADetachTool::OnClick(const AScreenPoint&)
{
    return PostDetach(false, AScreenPoint{});
}

int32_t ADetachTool::OnDrag(const AScreenPoint& point)
{
    return PostDetach(true, point);
}
