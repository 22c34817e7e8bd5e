#pragma once
// An item set that can take its elements out of the mesh and put them back,
// and owns them (with the listed nodes no element uses) while they are out:
// the undoable deletion of a selection.
#include <cstdint>

#include "AMeshItemSet.h"

class AOwningMeshItemSet : public AMeshItemSet {
public:
    AOwningMeshItemSet() = default;
    // Deletes the items only when they are out of the mesh.
    ~AOwningMeshItemSet() override;

    virtual void TransferHook(ALayerView* view, AGraphicMesh& mesh, int32_t flag);
    void TakeOutOf(ALayerView* view, AGraphicMesh& mesh);
    // The same numbers come back, and the put-back items become the selection.
    void PutInto(ALayerView* view, AGraphicMesh& mesh);
    bool OwnsItems() const { return ownsItems_ != 0; }

private:
    int32_t ownsItems_ = 0;
};
