#pragma once

#include "AStringMapFunCx.h"

class AGridLayer;

// The functions of the block being computed, for a grid layer's block
// parameters; the block is the context's object key, column * 65536 + row.
// Every function that reads the grid fails silently without a grid or a
// block of it.
class AGridFunCx : public AStringMapFunCx {
public:
    explicit AGridFunCx(AGridLayer* owner);
    ~AGridFunCx() override = default;

    // The base's items, then a separator whatever the kind.
    void FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask) override;
    virtual AGridLayer* GetOwner();

private:
    AGridLayer* owner_;
};
