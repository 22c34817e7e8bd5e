/*
 * Refines the selected triangles by splitting them at edge midpoints, with undo. Marking collects
 * the edges to halve, one midpoint node is made for each edge, and Split then reports the changed
 * corners and new elements through the Record methods. Split elements stay in the mesh and only
 * exchange corners, while new elements are added or removed in bulk. Undo and Redo replay the
 * recorded lists without computing the refinement again, and undone_ decides whether the command
 * owns the new items.
 */
#include "ARefineCommand.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ERR.h"

ARefineCommand::ARefineCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh)
    : ASelectionCommand(layer, mesh), layer_(layer), mesh_(mesh)
{
    ACommandHandler* owner = layer != nullptr ? layer->GetOwner() : nullptr;
    Setup(number, owner, true, true, owner);
}

ARefineCommand::~ARefineCommand()
{
    // Unless the command is undone, the new elements and midpoints belong to the mesh and must not
    // be deleted here.
    if (!undone_)
        return;
    for (int32_t i = 0; i < newElements_.Count(); ++i) {
        newElements_.Item(i)->ClearNodes();
        delete newElements_.Item(i);
    }
    for (auto& [key, midpoint] : edges_)
        delete midpoint;
}

String ARefineCommand::GetName()
{
    return String("Refine");
}

void ARefineCommand::AddEdge(AMeshNode* a, AMeshNode* b)
{
    // A second registration of the same edge leaves the first entry in place, so two triangles
    // sharing the edge also share its midpoint. The null is filled in later by MakeMidpoints.
    edges_.emplace(AEdgeKey(a, b), nullptr);
}

AGraphicNode* ARefineCommand::GetMidpoint(AMeshNode* a, AMeshNode* b) const
{
    auto found = edges_.find(AEdgeKey(a, b));
    // Null means that the edge is not to be halved, or that MakeMidpoints has not run yet.
    return found != edges_.end() ? found->second : nullptr;
}

void ARefineCommand::QueueForMarking(AElement* element)
{
    toMark_.InsertAt(element, -1);
}

// Corners are stored three to an element, so element number 2 in the list has slots 6, 7 and 8.
// newCorners_ must follow the same layout: three RecordNewCorner calls for each recorded split, in
// slot order.
void ARefineCommand::RecordSplit(AGraphicElement* element)
{
    splitElements_.InsertAt(element, -1);
    for (uint16_t k = 0; k < 3; ++k)
        oldCorners_.InsertAt(element->GetGraphicNode(k), -1);
}

void ARefineCommand::RecordNewCorner(AGraphicNode* node)
{
    newCorners_.InsertAt(node, -1);
}

void ARefineCommand::RecordNewElement(AGraphicElement* element)
{
    newElements_.InsertAt(element, -1);
}

void ARefineCommand::Do()
{
    ERR_FRAME(frame, "AGraphicMesh") {
        ASelectionCommand::Do();
        // From here on the failure branch may call Undo, which works from the recorded lists.
        listsMade_ = true;
        Refine();
    }
    ERR_ON_FAILURE(frame) {
        // Both marks are cleared on all elements, since a failure can leave them set and a later
        // refinement would then split the wrong triangles.
        for (int32_t i = 0; i < mesh_->ElementCount(); ++i) {
            mesh_->GraphicElementAt(i)->ClearUserFlag(kSplitMark);
            mesh_->GraphicElementAt(i)->ClearUserFlag(kFourMark);
        }
        if (listsMade_)
            Undo();
        SetUndoable(false);
    }
}

void ARefineCommand::MarkSelected()
{
    for (int32_t i = 0; i < mesh_->ElementCount(); ++i) {
        AGraphicElement* element = mesh_->GraphicElementAt(i);
        if (!element->IsSelected())
            continue;
        QueueForMarking(element);
        while (toMark_.Count() > 0) {
            // Taken off the list before the call, because RegisterEdgeMidpoints can queue further
            // elements through QueueForMarking. The list is emptied this way without recursion,
            // however far the marking spreads.
            AElement* next = toMark_.Item(toMark_.Count() - 1);
            toMark_.SetCount(toMark_.Count() - 1);
            next->RegisterEdgeMidpoints(*this);
        }
    }
}

void ARefineCommand::MakeMidpoints()
{
    for (auto& [key, midpoint] : edges_) {
        const APoint a = key.low->GetPosition();
        const APoint b = key.high->GetPosition();
        // Ends at (0, 0) and (4, 2) give a midpoint at (2, 1).
        midpoint = A_NEW AGraphicNode(APoint((a.x + b.x) / 2, (a.y + b.y) / 2));
    }
}

void ARefineCommand::SetCorners(int32_t split, const YBlock<AGraphicNode*>& from, const YBlock<AGraphicNode*>& to)
{
    AGraphicElement* element = splitElements_.Item(split);
    // Slot by slot: a replaced node is looked up from the last slot, so a
    // corner that moves to another slot is never taken for one already set.
    for (int32_t k = 0; k < 3; ++k)
        element->ReplaceNode(from.Item(3 * split + k), to.Item(3 * split + k));
    // Attached only once all three slots hold their final nodes.
    element->AttachToNodes();
    element->Moved(true);
}

void ARefineCommand::Refine()
{
    // Marking reads the selection, so it has to run before the deselection below; the midpoints
    // must exist before Split asks for them.
    MarkSelected();
    MakeMidpoints();
    mesh_->DeselectAllParts(layer_, 0);
    const int32_t count = mesh_->ElementCount();
    for (int32_t i = 0; i < count; ++i)
        if (AGraphicElement* element = mesh_->GraphicElementAt(i); element->TestUserFlag(kSplitMark))
            element->Split(layer_, *this);
    // The marks serve this pass only and are removed from new and old elements alike.
    for (int32_t i = 0; i < mesh_->ElementCount(); ++i) {
        mesh_->GraphicElementAt(i)->ClearUserFlag(kSplitMark);
        mesh_->GraphicElementAt(i)->ClearUserFlag(kFourMark);
    }
    // Corners change only after all splits have been worked out, so no Split call meets a
    // neighbour whose corners this loop has already replaced.
    for (int32_t i = 0; i < splitElements_.Count(); ++i) {
        SetCorners(i, oldCorners_, newCorners_);
        splitElements_.Item(i)->Select(layer_);
    }
    // The extra place keeps the requested capacity above zero when there are no new elements.
    YBlock<AElement*> added(uint32_t(newElements_.Count()) + 1);
    for (int32_t i = 0; i < newElements_.Count(); ++i)
        added.InsertAt(newElements_.Item(i), -1);
    // In creation order, as one addition after another numbers them.
    mesh_->AddElements(added);
    for (int32_t i = 0; i < newElements_.Count(); ++i) {
        newElements_.Item(i)->Moved(true);
        newElements_.Item(i)->Select(layer_);
    }
}

void ARefineCommand::Undo()
{
    if (listsMade_) {
        mesh_->DeselectAllParts(layer_, 0);
        for (int32_t i = 0; i < splitElements_.Count(); ++i) {
            // The same exchange as in Refine with the lists swapped, which puts the original
            // corners back.
            SetCorners(i, newCorners_, oldCorners_);
            splitElements_.Item(i)->AGraphicItem::Invalidate(layer_);
        }
        YBlock<AElement*> removed(uint32_t(newElements_.Count()) + 1);
        for (int32_t i = 0; i < newElements_.Count(); ++i) {
            newElements_.Item(i)->AGraphicItem::Invalidate(layer_);
            // RemoveDetachedElements expects elements that their nodes no longer list.
            newElements_.Item(i)->DetachFromNodes();
            removed.InsertAt(newElements_.Item(i), -1);
        }
        // The midpoints leave with the last of their elements.
        mesh_->RemoveDetachedElements(removed);
    }
    ASelectionCommand::Undo();
    // The new elements and midpoints now belong to the command, and its destructor deletes them
    // unless Redo hands them back.
    undone_ = true;
}

void ARefineCommand::Redo()
{
    ASelectionCommand::Redo();
    if (listsMade_) {
        mesh_->DeselectAllParts(layer_, 0);
        for (int32_t i = 0; i < splitElements_.Count(); ++i) {
            SetCorners(i, oldCorners_, newCorners_);
            splitElements_.Item(i)->AGraphicItem::Invalidate(layer_);
            splitElements_.Item(i)->Select(layer_);
        }
        YBlock<AElement*> added(uint32_t(newElements_.Count()) + 1);
        for (int32_t i = 0; i < newElements_.Count(); ++i) {
            // Undo detached these elements, so their nodes must list them again before the mesh
            // takes them.
            newElements_.Item(i)->AttachToNodes();
            added.InsertAt(newElements_.Item(i), -1);
        }
        mesh_->AddElements(added);
        for (int32_t i = 0; i < newElements_.Count(); ++i) {
            newElements_.Item(i)->Moved(true);
            newElements_.Item(i)->Select(layer_);
        }
    }
    undone_ = false;
}
