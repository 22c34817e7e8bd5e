// Where a record of the data import lies: a node or an element of a mesh
// layer, or a block of a grid layer. The contour layers know neither, so the
// library that knows both installs the maker of these lookups.
#pragma once

#include <cstdint>

#include "APoint.h"

class ALayer;

class AImportDataTarget {
public:
    enum Kind : int32_t { kNodes, kElements, kBlocks };

    // The lookup into the layer's objects of the kind; null when the layer
    // holds no such objects.
    using Maker = AImportDataTarget* (*)(ALayer* layer, Kind kind);
    static void SetMaker(Maker maker);
    // Null without a maker.
    static AImportDataTarget* Make(ALayer* layer, Kind kind);

    AImportDataTarget() = default;
    virtual ~AImportDataTarget() = default;
    AImportDataTarget(const AImportDataTarget&) = delete;
    AImportDataTarget& operator=(const AImportDataTarget&) = delete;

    // The node's position, the element's centroid or the centre of the block
    // (row first, column second; the column unused for nodes and elements);
    // false when the layer holds no such object.
    virtual bool Locate(int32_t first, int32_t second, APoint* at) const = 0;
};
