#pragma once

#include "AStringMapFunCx.h"

class ALayer;

// The functions of the element whose parameter is computed, offered to
// element parameters: area, number, boundary contact, centroid, and the
// "Nth" node, neighbour, side and angle, counted from 1 around the element.
class AElemFunCx : public AStringMapFunCx {
public:
    explicit AElemFunCx(ALayer* owner);

    // The functions, then a separator whatever the kind.
    void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask) override;
    ALayer* GetOwnerLayer() const { return owner_; }

private:
    ALayer* owner_;
};
