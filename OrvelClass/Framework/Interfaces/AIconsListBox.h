#pragma once
// The widget of kind "IconsList": a list of icons with labels, loaded from
// the list's own resource module. A list named base*IconsList lists every
// icon of the module whose name holds "*" + base + "Icon", under the name's
// part before its first "*". Each row holds an AIconsListItem, owned by the
// list (which deletes them with itself).

#include <cstdint>

#include "AListBox.h"
#include "YBlock.h"

class AIconsListItem;

class AIconsListBox : public AListBox {
public:
    AIconsListBox(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    // Deletes the item of every row.
    ~AIconsListBox() override;

    void Fill() override;
    bool HasCellText(int32_t cell) override;
    bool CanEditCell(int32_t cell) override;
    void DrawCell(int32_t cell, int32_t code, const AScreenRect16& rect) override;
    void OnListEvent208(int32_t cell, int32_t code) override;
    void OnListEvent209(int32_t cell, int32_t code) override;

    virtual void LoadIcons();
    virtual int32_t GetItemCount();
    // The name of the item in row index + 1; empty outside the rows.
    virtual String GetItemName(int32_t index);

private:
    AIconsListItem* ItemAt(int32_t row);
    void DeleteItems();

    YBlock<AIconsListItem*> items;
};
