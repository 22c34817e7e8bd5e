#pragma once
// A list box that owns an outline and shows it one row per item, indented
// by level, keeping the list's selection and the outline's current item
// together. Row r shows item r - 1; every insertion adds a row and every
// removal deletes one.

#include <cstdint>

#include "AListBox.h"

class AOutline;
class AOutlineItem;

class AListOutline : public AListBox {
public:
    AListOutline(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~AListOutline() override;

    void Fill() override;
    bool HasCellText(int32_t cell) override;
    // Two blanks per level, then the item's name.
    String GetCellText(int32_t cell) override;
    void CellSelected(int32_t cell, int32_t code) override;
    void Reset() override;

    virtual AOutline* GetOutline();
    virtual void SelectItem(int32_t index);
    virtual int32_t GoToLevel(int32_t level);
    virtual void Previous();
    virtual void Next();
    virtual int32_t PreviousSibling();
    virtual int32_t NextSibling();
    virtual void SelectCurrentItem();
    virtual void RemoveItem(int32_t index);

    void InsertChildItem(AOutlineItem* item);
    void InsertItem(AOutlineItem* item);
    // Removes the current item with its subtree and selects the item before.
    void DeleteCurrentSubtree();
    AOutlineItem* GetItem(int32_t index);
    int32_t GetCurrentIndex();
    int32_t GetItemCount();

private:
    void AppendRow();

    AOutline* outline = nullptr;
};
