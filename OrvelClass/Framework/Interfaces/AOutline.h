#pragma once
// A tree kept as a flat list: the items in display order, each with a level
// (0 at the top), and one current index. The subtree of an item is the run
// of items after it with greater levels. The outline owns its items.
//
// The current index may stand one past the last item (after moving beyond
// the last subtree); there is no current item then, and the operations that
// need one leave the outline unchanged.

#include <cstdint>

#include "AObject.h"
#include "YBlock.h"

class AOutlineItem;

class AOutline : public AObject {
public:
    AOutline() = default;
    AOutline(const AOutline&) = delete;
    AOutline& operator=(const AOutline&) = delete;
    ~AOutline() override;

    // Deletes every item; current 0.
    virtual void Clear();
    virtual bool IsValid();
    virtual void SetCurrent(int32_t index);
    virtual int32_t GetCurrent();
    // Moves to the nearest item of that level around the current one; 1 when
    // it is reached (or the outline is empty), else 0.
    virtual int32_t GoToLevel(int32_t level);
    virtual void Previous();
    virtual void Next();
    virtual int32_t PreviousSibling();
    // Moves to the first position after the current item's subtree; 1 when a
    // sibling stands there.
    virtual int32_t NextSibling();
    virtual int32_t GetCount();
    // Null when there is no current item.
    virtual AOutlineItem* GetCurrentItem();
    // -1 when there is no current item.
    virtual int32_t GetCurrentLevel();
    // Null outside the items.
    virtual AOutlineItem* GetItem(int32_t index);
    // The item becomes the first child of the current one, and current.
    virtual void InsertChild(AOutlineItem* item);
    // The item follows the current item's subtree at its level, and becomes
    // current. Without a current item it is placed at the current index at
    // level 0.
    virtual void InsertSibling(AOutlineItem* item);
    // -1 for a top item; otherwise the nearest index at or before the current
    // one whose level is below the item's.
    virtual int32_t GetParentIndex(int32_t index);
    // Deletes the current item and its subtree; the item that followed
    // becomes current.
    virtual void DeleteSubtree();
    virtual void SetCurrentLevel(int32_t level);
    // Negative indexes count from the end (-1 appends).
    virtual void InsertAt(AOutlineItem* item, int32_t index);
    // Deletes the item at the index.
    virtual void RemoveAt(int32_t index);

private:
    int32_t LevelAt(int32_t index) const;
    bool HasCurrentItem() const { return current >= 0 && current < items.Count(); }

    YBlock<AOutlineItem*> items;
    int32_t current = 0;
};
