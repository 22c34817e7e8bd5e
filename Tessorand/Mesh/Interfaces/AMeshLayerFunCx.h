#pragma once

#include "AStringMapFunCx.h"

class ALayer;

// The functions of the owner layer and its whole mesh, offered to layer-wide
// parameters: the element and node counts, the mesh area and the numbers of
// parameters by kind.
class AMeshLayerFunCx : public AStringMapFunCx {
public:
    explicit AMeshLayerFunCx(ALayer* owner);

    virtual ALayer* GetOwner();
    // The functions, then a separator whatever the kind.
    void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask) override;

private:
    ALayer* owner_;
};
