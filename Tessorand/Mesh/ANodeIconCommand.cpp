/*
 * Changes the icon of the selected nodes as an undoable command. Do records the index and old icon
 * of each selected node before changing it; Undo and Redo work from those lists and not from the
 * current selection. Because nodes are kept by index, the mesh must have the same node order when
 * they run.
 */
#include "ANodeIconCommand.h"

#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"

ANodeIconCommand::ANodeIconCommand(AMeshLayer* layer, AGraphicMesh* mesh, int32_t icon)
    : ASelectionCommand(layer, mesh), icon_(icon)
{
    SetUndoable(true);
    SetChangesTarget(true);
}

void ANodeIconCommand::SetIcon(int32_t index, int32_t icon)
{
    auto* mesh = static_cast<AGraphicMesh*>(GetSelectionHolder());
    AGraphicNode* node = mesh->GraphicNodeAt(index);
    // Invalidated both before and after the change, since the old and the new icon may cover
    // different areas.
    node->Invalidate(GetLayer());
    mesh->SetNodeIcon(node, icon);
    node->Invalidate(GetLayer());
}

void ANodeIconCommand::Do()
{
    ASelectionCommand::Do();
    auto* mesh = static_cast<AGraphicMesh*>(GetSelectionHolder());
    for (int32_t i = 0; i < mesh->NodeCount(); ++i) {
        AGraphicNode* node = mesh->GraphicNodeAt(i);
        if (!node->IsSelected())
            continue;
        // The two lists grow together, so entry k of one belongs to entry k of the other.
        oldIcons_.InsertAt(mesh->GetNodeIcon(node), -1);
        indices_.InsertAt(i, -1);
        SetIcon(i, icon_);
    }
}

void ANodeIconCommand::Undo()
{
    ASelectionCommand::Undo();
    for (int32_t k = 0; k < indices_.Count(); ++k)
        SetIcon(indices_.Item(k), oldIcons_.Item(k));
}

void ANodeIconCommand::Redo()
{
    ASelectionCommand::Redo();
    for (int32_t k = 0; k < indices_.Count(); ++k)
        SetIcon(indices_.Item(k), icon_);
}

String ANodeIconCommand::GetName()
{
    return String("Node Icon Change");
}
