/*
 * Walks the blocks that hold a value under one key. Next must return true before GetBlock or
 * GetValue is called.
 */
#include "ACellValueCursor.h"

#include "AGraphicGrid.h"

ACellValueCursor::ACellValueCursor(AGraphicGrid& grid, AOverrideValues::Key key)
    : fIterator(grid.GetCellValues().GetValueIterator(key))
{}

bool ACellValueCursor::Next()
{
    return fIterator.Next() != nullptr;
}

ABlockId ACellValueCursor::GetBlock() const
{
    return ABlockId(ABlockKey::FromWord(int32_t(fIterator.Key())).Index());
}

double ACellValueCursor::GetValue() const
{
    return fIterator.Value().GetReal();
}
