/*
 * Moves a set of elements and their nodes out of a mesh and back, as cut and restore steps need.
 * ownsItems_ records who must delete them: the set after TakeOutOf, the mesh after PutInto. The
 * two calls therefore have to alternate.
 */
#include "AOwningMeshItemSet.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"

AOwningMeshItemSet::~AOwningMeshItemSet()
{
    if (!ownsItems_)
        return;
    for (int32_t i = 0; i < elements_.Count(); ++i) {
        // Elements go before nodes and let go of their corners first, so no element is deleted
        // while it still refers to a freed node.
        elements_.Item(i)->ClearNodes();
        delete elements_.Item(i);
    }
    // A node that still has elements is in use elsewhere and is left alive.
    for (int32_t i = 0; i < nodes_.Count(); ++i)
        if (nodes_.Item(i)->ElementCount() == 0)
            delete nodes_.Item(i);
}

void AOwningMeshItemSet::TransferHook(ALayerView*, AGraphicMesh&, int32_t) {}

void AOwningMeshItemSet::TakeOutOf(ALayerView* view, AGraphicMesh& mesh)
{
    YBlock<AElement*> taken(elements_.Count());
    for (int32_t i = 0; i < elements_.Count(); ++i) {
        elements_.Item(i)->Invalidate(view);
        taken.InsertAt(elements_.Item(i), -1);
    }
    // Detached first, so that one bulk removal drops exactly the nodes that
    // removing and detaching them one at a time drops.
    for (int32_t i = 0; i < elements_.Count(); ++i)
        elements_.Item(i)->DetachFromNodes();
    mesh.RemoveDetachedElements(taken);
    mesh.DeselectAllParts(view, 0);
    ownsItems_ = 1;
}

void AOwningMeshItemSet::PutInto(ALayerView* view, AGraphicMesh& mesh)
{
    YBlock<AElement*> put(elements_.Count());
    for (int32_t i = 0; i < elements_.Count(); ++i) {
        // Reverses the detaching in TakeOutOf, and comes before the mesh receives the elements.
        elements_.Item(i)->AttachToNodes();
        put.InsertAt(elements_.Item(i), -1);
    }
    mesh.AddElements(put);
    for (int32_t i = 0; i < elements_.Count(); ++i)
        elements_.Item(i)->Invalidate(view);
    SelectIn(view, mesh);
    ownsItems_ = 0;
}
