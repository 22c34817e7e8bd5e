#pragma once

#include "ABlockId.h"
#include "AObject.h"
#include "AOverrideValues.h"
#include "AValueMap.h"

class AGraphicGrid;

// Walks the stored entries of one key of a grid's cell values. The values must
// not change during the walk.
class ACellValueCursor : public AObject {
public:
    ACellValueCursor(AGraphicGrid& grid, AOverrideValues::Key key);

    // Advances; answers whether an entry is current.
    bool Next();
    ABlockId GetBlock() const;
    double GetValue() const;

private:
    AValueMap::Iterator fIterator;
};
