/*
 * Smooths the positions of the selected nodes, with undo. Do stores the nodes and their old
 * positions before the mesh moves them. Undo and Redo both call Exchange, which swaps the stored
 * positions with the current ones, so they must alternate.
 */
#include "ASmoothCommand.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ERR.h"

ASmoothCommand::ASmoothCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh)
    : ASelectionCommand(layer, mesh), layer_(layer), mesh_(mesh)
{
    ACommandHandler* owner = layer != nullptr ? layer->GetOwner() : nullptr;
    Setup(number, owner, true, true, owner);
}

String ASmoothCommand::GetName()
{
    return String("Smooth");
}

void ASmoothCommand::InvalidateElementsOf(AGraphicNode* node)
{
    for (int32_t k = 0; k < node->ElementCount(); ++k)
        node->GraphicElementAt(k)->AGraphicItem::Invalidate(layer_);
}

void ASmoothCommand::Do()
{
    ERR_FRAME(frame, "AGraphicMesh") {
        ASelectionCommand::Do();
        const int32_t selected = mesh_->SelectedNodeCount();
        kept_.SetCapacity(uint32_t(selected));
        nodes_.SetCapacity(uint32_t(selected));
        // Set before any node moves, so that the failure branch can restore the nodes recorded so
        // far.
        listsMade_ = true;
        for (int32_t i = 0; i < mesh_->NodeCount(); ++i) {
            AGraphicNode* node = mesh_->GraphicNodeAt(i);
            if (!node->IsSelected())
                continue;
            nodes_.InsertAt(node, -1);
            kept_.InsertAt(node->GetPosition(), -1);
            // Done while the node is still in its old place, so the area its elements are about to
            // leave is redrawn.
            InvalidateElementsOf(node);
        }
        mesh_->SmoothSelectedNodes(nullptr);
    }
    ERR_ON_FAILURE(frame) {
        if (listsMade_)
            Undo();
        SetUndoable(false);
    }
}

void ASmoothCommand::Exchange()
{
    for (int32_t i = 0; i < nodes_.Count(); ++i) {
        AGraphicNode* node = nodes_.Item(i);
        const APoint now = node->GetPosition();
        node->SetPosition(kept_.Item(i));
        // The replaced position takes the free slot. If smoothing moved a node from (1, 1) to (2,
        // 2), Undo puts it at (1, 1) and keeps (2, 2) here for Redo.
        kept_.Data()[i] = now;
        InvalidateElementsOf(node);
    }
}

void ASmoothCommand::Undo()
{
    ASelectionCommand::Undo();
    Exchange();
}

void ASmoothCommand::Redo()
{
    ASelectionCommand::Redo();
    Exchange();
}
