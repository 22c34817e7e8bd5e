#pragma once
// The data import's lookups into a mesh layer's nodes or elements and into
// a grid layer's blocks, by number or by row and column.

#include "AImportDataTarget.h"

class AGraphicGrid;
class AMesh;

class AImportDataLocator : public AImportDataTarget {
public:
    // Null for a layer that is neither a mesh nor a grid layer of the kind.
    static AImportDataTarget* Make(ALayer* layer, Kind kind);

    bool Locate(int32_t first, int32_t second, APoint* at) const override;

private:
    AImportDataLocator(Kind kind, const AMesh* mesh, const AGraphicGrid* grid);

    Kind kind_;
    const AMesh* mesh_;
    // None when the grid layer has no grid: then it holds no block.
    const AGraphicGrid* grid_;
};
