#pragma once

#include <cstdint>

#include "AObject.h"
#include "AValueRow.h"
#include "YBlock.h"

// The rows of one item in the item-values dialog, owned; assignment copies them.
class AValueRowList : public AObject {
public:
    AValueRowList() = default;
    AValueRowList(const AValueRowList& other);
    AValueRowList& operator=(const AValueRowList& other);
    ~AValueRowList() override;

    int32_t Count() const { return fRows.Count(); }
    AValueRow& At(int32_t index) { return *fRows.Item(index); }
    void Append(const AValueRow& row);
    void Clear();

private:
    YBlock<AValueRow*> fRows;
};
