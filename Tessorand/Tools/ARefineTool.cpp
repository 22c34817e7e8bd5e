/*
 * Refines the selected elements of a mesh layer by posting a command. The tool is enabled only
 * while at least one element is selected, and it changes nothing itself.
 */
#include "ARefineTool.h"

#include "ACommand.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "AMeshLayer.h"
#include "AMeshToolSupport.h"
#include "ARefineCommand.h"
#include "AToolCommandFactories.h"

ARefineTool::ARefineTool(AToolManager* manager, AImmediateToolRecord* record) : AImmediateTool(manager, record) {}

AImmediateTool* ARefineTool::Create(AToolManager* manager, AImmediateToolRecord* record)
{
    return A_NEW ARefineTool(manager, record);
}

int32_t ARefineTool::IsEnabled()
{
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    return mesh && mesh->SelectedElementCount() > 0 ? 1 : 0;
}

// An installed factory replaces ARefineCommand entirely; if it returns null, nothing is posted. A
// view without a mesh is ignored.
void ARefineTool::Perform()
{
    ALayer* layer = AMeshToolSupport::LayerOf(GetLayer());
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    auto factory = AToolCommandFactories::Installed().refine;
    if (!layer || !mesh)
        return;
    if (ACommand* command = factory ? factory(0, layer, mesh) : A_NEW ARefineCommand(AMeshLayer::kRefine, layer, mesh))
        layer->PostCommand(command);
}
