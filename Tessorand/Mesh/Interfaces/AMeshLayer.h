#pragma once
// The layer kind "Mesh": it embeds the drawn mesh and keeps the nine view
// flags that the drawing of nodes and elements reads.
#include <cstdint>

#include "AGraphicMesh.h"
#include "ALayer.h"
#include "RES.h"

class AMeshLayer : public ALayer {
public:
    // The view flags in their stored order.
    enum ViewFlag : int32_t {
        kElementsOpaque,
        kElementNumbersShown,
        kElementNamesShown,
        kElementIconsShown,
        kNodeMarkersShown,
        kNodeNumbersShown,
        kNodeNamesShown,
        kNodeIconsShown,
        kReservedViewFlag,
        kViewFlagCount
    };

    AMeshLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin, const String& kindName,
               ALayerManager* manager);
    // For reading.
    AMeshLayer();

    // The mesh's element values answer first in the context, or in the layer's own.
    void SetEvalContext(AEvalContext* context) override;

    virtual AGraphicMesh& GetMesh() { return mesh_; }
    virtual AGraphicMesh* GetItemsMesh() { return &mesh_; }

    bool ElementsOpaque() const { return Flag(kElementsOpaque); }
    bool ElementNumbersShown() const { return Flag(kElementNumbersShown); }
    bool ElementNamesShown() const { return Flag(kElementNamesShown); }
    bool ElementIconsShown() const { return Flag(kElementIconsShown); }
    bool NodeMarkersShown() const { return Flag(kNodeMarkersShown); }
    bool NodeNumbersShown() const { return Flag(kNodeNumbersShown); }
    bool NodeNamesShown() const { return Flag(kNodeNamesShown); }
    bool NodeIconsShown() const { return Flag(kNodeIconsShown); }
    // Whether any of the four node flags asks for nodes to be drawn.
    bool AnyNodeFlagSet() const;
    void SetViewFlag(ViewFlag flag, bool on) { flags_[flag] = on ? 1 : 0; }

    // What the drawing asks of the document: icon n of the set in use (none out
    // of range) and the drawing-complete mark.
    virtual RES_Obj GetIcon(int32_t number);
    virtual void SetDrawingComplete(bool complete);

private:
    bool Flag(ViewFlag flag) const { return flags_[flag] != 0; }

    AGraphicMesh mesh_;
    int32_t flags_[kViewFlagCount] = {1, 0, 1, 1, 1, 0, 1, 1, 0};
};
