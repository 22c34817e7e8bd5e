/*
 * Packs a 16-bit row and column into one 32-bit number in two layouts: ToKey puts the column in
 * the high half, ToId the row.
 */
#include "ABlockIndex.h"

namespace {

int32_t Pack(int16_t high, int16_t low)
{
    // Unsigned arithmetic wraps instead of overflowing. Column 2, row 3 gives 2 * 65536 + 3 =
    // 131075.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(high)) * 65536u +
                                static_cast<uint32_t>(static_cast<int32_t>(low)));
}

} // namespace

ABlockIndex::ABlockIndex(int32_t row, int32_t column)
    : column(static_cast<int16_t>(column)), row(static_cast<int16_t>(row))
{}

ABlockIndex::ABlockIndex(int32_t key) : column(static_cast<int16_t>(key >> 16)), row(static_cast<int16_t>(key)) {}

int32_t ABlockIndex::ToKey() const
{
    return Pack(column, row);
}

int32_t ABlockIndex::ToId() const
{
    // The 16-bit casts stop a negative column from spilling into the row: row 1, column -1 gives
    // 0x1FFFF.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(row)) << 16) |
                                static_cast<uint16_t>(column));
}

ABlockIndex ABlockIndex::FromId(int32_t id)
{
    ABlockIndex index;
    index.column = static_cast<int16_t>(id);
    index.row = static_cast<int16_t>(id >> 16);
    return index;
}
