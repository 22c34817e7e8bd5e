/*
 * Posts an element creation command for a drag on a layer, and shows a different cursor while the
 * pointer is over a node. The two cursors are loaded through the registrar and shared by the tools
 * made here. OnDrag hands the layer and the drag's point to an installed factory, or else to the
 * built-in command.
 */
#include "AElementCreateTool.h"

#include "ACommand.h"
#include "ACreateElement.h"
#include "AMeshLayer.h"
#include "ACursorHandle.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "AMeshToolSupport.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AToolCommandFactories.h"

namespace {

AStaticHandle<ACursorHandle> gCreationCursor;
AStaticHandle<ACursorHandle> gCreationNodeCursor;
AStartupRegistrar gLoadCreationCursors(AElementCreateTool::LoadCursors);

} // namespace

void AElementCreateTool::LoadCursors()
{
    LoadStaticHandle(gCreationCursor, "Mesh", "CreationCursor");
    LoadStaticHandle(gCreationNodeCursor, "Mesh", "CreationNodeCursor");
}

AElementCreateTool::AElementCreateTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* AElementCreateTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AElementCreateTool(manager, record);
}

void AElementCreateTool::OnAdjustCursor(const AScreenPoint& point)
{
    ALayerView* layer = GetLayer();
    if (!layer)
        return;
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(layer);
    const bool overNode = mesh && mesh->FindNodeAt(layer, point);
    layer->SetCursor(ACursorHandle(overNode ? gCreationNodeCursor.Object() : gCreationCursor.Object()));
}

int32_t AElementCreateTool::OnClick(const AScreenPoint&)
{
    // A plain click is taken as handled and creates nothing.
    return 1;
}

int32_t AElementCreateTool::OnDrag(const AScreenPoint& point)
{
    ALayer* layer = AMeshToolSupport::LayerOf(GetLayer());
    auto* meshLayer = dynamic_cast<AMeshLayer*>(layer);
    auto factory = AToolCommandFactories::Installed().createElement;
    // Only the built-in command needs an AMeshLayer; an installed factory is handed whatever layer
    // the tool has.
    if (!layer || (!factory && !meshLayer))
        return 0;
    if (ACommand* tracker = factory ? factory(layer, point) : A_NEW ACreateElement(meshLayer, point))
        layer->PostCommand(tracker);
    return 1;
}
