/*
 * Smooths a mesh layer around its selected nodes by posting a command. Unlike refining, it depends
 * on selected nodes rather than elements, and it is disabled when there are none.
 */
#include "ASmoothTool.h"

#include "ACommand.h"
#include "AGraphicMesh.h"
#include "ALayer.h"
#include "AMeshLayer.h"
#include "AMeshToolSupport.h"
#include "ASmoothCommand.h"
#include "AToolCommandFactories.h"

ASmoothTool::ASmoothTool(AToolManager* manager, AImmediateToolRecord* record) : AImmediateTool(manager, record) {}

AImmediateTool* ASmoothTool::Create(AToolManager* manager, AImmediateToolRecord* record)
{
    return A_NEW ASmoothTool(manager, record);
}

int32_t ASmoothTool::IsEnabled()
{
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    return mesh && mesh->SelectedNodeCount() > 0 ? 1 : 0;
}

// An installed factory takes the place of ASmoothCommand and also receives the layer's owner; a
// null result posts nothing.
void ASmoothTool::Perform()
{
    ALayer* layer = AMeshToolSupport::LayerOf(GetLayer());
    AGraphicMesh* mesh = AMeshToolSupport::MeshOf(GetLayer());
    auto factory = AToolCommandFactories::Installed().smooth;
    if (!layer || !mesh)
        return;
    if (ACommand* command = factory ? factory(0, layer, layer->GetOwner(), mesh)
                                    : A_NEW ASmoothCommand(AMeshLayer::kSmooth, layer, mesh))
        layer->PostCommand(command);
}
