#pragma once

#include "AStringMapFunCx.h"

class AGridLayer;

// The functions of a grid layer's whole grid for its layer-wide parameters:
// line positions, block counts, areas and the layer's parameter counts. The
// grid functions fail silently while the layer has no grid.
class AGridLayerFunCx : public AStringMapFunCx {
public:
    explicit AGridLayerFunCx(AGridLayer* owner);
    ~AGridLayerFunCx() override = default;

    // The base's items, then a separator whatever the kind.
    void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask) override;
    virtual AGridLayer* GetOwner();

    // The line index of an argument: its whole part limited to 0 .. count - 1,
    // in double so that no value wraps.
    static int32_t ClampLineIndex(double argument, int32_t lineCount);

private:
    AGridLayer* owner_;
};
