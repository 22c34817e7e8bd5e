#pragma once
// Address of one block of the finite-difference grid: 1-based column and row.
// As a block id the row is the high and the column the low half of a 32-bit
// word; as a key of per-block values the halves are swapped.

#include <cstdint>

class ABlockIndex {
public:
    ABlockIndex() {} // fields left unset
    // Note the order: row first, while the fields hold the column first.
    ABlockIndex(int32_t row, int32_t column);
    explicit ABlockIndex(int32_t key);

    // column * 65536 + row, both sign-extended (wrapping, never overflowing).
    int32_t ToKey() const;
    // row * 65536 + column: the word the grid's block operations take.
    int32_t ToId() const;
    static ABlockIndex FromId(int32_t id);

    int16_t column;
    int16_t row;
};
