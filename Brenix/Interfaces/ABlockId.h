#pragma once
// A grid block as the grid's operations take it: row * 65536 + column. It
// converts to and from a key only through ABlockIndex, so that a word of the
// other packing does not compile where an id is expected.

#include <cstdint>

#include "ABlockIndex.h"

class ABlockId {
public:
    ABlockId() = default;
    explicit ABlockId(const ABlockIndex& index) : fValue(index.ToId()) {}
    // Row and column from 1.
    ABlockId(int32_t row, int32_t column) : ABlockId(ABlockIndex(row, column)) {}
    static ABlockId FromWord(int32_t word)
    {
        ABlockId id;
        id.fValue = word;
        return id;
    }

    int32_t Word() const { return fValue; }
    ABlockIndex Index() const { return ABlockIndex::FromId(fValue); }
    int32_t Row() const { return Index().row; }
    int32_t Column() const { return Index().column; }
    bool operator==(const ABlockId&) const = default;

private:
    int32_t fValue = 0;
};
