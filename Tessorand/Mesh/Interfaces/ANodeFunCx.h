#pragma once

#include "AStringMapFunCx.h"

class ALayer;

// The functions of the node whose parameter is computed, offered to node
// parameters: "EffectiveArea", "NodeNumber", "PositionX", "PositionY" and
// "NodeOnBoundary".
class ANodeFunCx : public AStringMapFunCx {
public:
    explicit ANodeFunCx(ALayer* owner);

    ALayer* GetOwnerLayer() const { return owner_; }

private:
    ALayer* owner_;
};
