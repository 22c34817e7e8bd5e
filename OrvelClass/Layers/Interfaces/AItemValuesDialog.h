#pragma once
// What the override tables need of the object-information dialog: show the value rows
// of one item, run, and hand the edited rows back. The product's dialog implements it.

#include <cstdint>

class AValueRowList;

class AItemValuesDialog {
public:
    virtual ~AItemValuesDialog() = default;

    virtual void ShowValueRows(AValueRowList& rows) = 0;
    virtual void TakeValueRows(AValueRowList& rows) = 0;
    // Non-zero when the user confirmed.
    virtual int32_t RunModal() = 0;
};
