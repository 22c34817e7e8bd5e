/*
 * Keeps a tree as a flat list in which each item has a level, and an item's descendants are the
 * deeper items that follow it directly. Navigation moves one shared index, current, and insertion
 * and deletion work from there, so callers position first and edit second. The index may also
 * stand one past the last item, which means that no item is current.
 */
#include "AOutline.h"

#include "AOutlineItem.h"

AOutline::~AOutline()
{
    AOutline::Clear();
}

void AOutline::Clear()
{
    items.DeleteAll();
    current = 0;
}

bool AOutline::IsValid()
{
    int32_t n = items.Count();
    // Zero is accepted for an empty outline, which is the state Clear leaves; otherwise the index
    // must name an item.
    return current >= 0 && (current < n || (current == 0 && n == 0));
}

void AOutline::SetCurrent(int32_t index)
{
    // Stored unchecked; IsValid tells whether it fits the list.
    current = index;
}

int32_t AOutline::GetCurrent()
{
    return current;
}

int32_t AOutline::LevelAt(int32_t index) const
{
    return items.Item(index)->GetLevel();
}

int32_t AOutline::GoToLevel(int32_t level)
{
    if (items.Count() == 0)
        return 1;
    if (!HasCurrentItem())
        return 0;
    int32_t start = LevelAt(current);
    if (start == level)
        return 1;
    if (start > level) {
        // Going up, the walk back stops at the nearest earlier item that is not deeper than the
        // level asked for, or at the first item.
        do
            Previous();
        while (current > 0 && LevelAt(current) > level);
        return 1;
    }
    Next();
    // Going down, the walk passes only levels between the start and the target. With levels 0, 1,
    // 2, current 0 and target 2, it steps to 1 and then 2, and succeeds.
    while (start < LevelAt(current) && LevelAt(current) < level && current + 1 < items.Count())
        Next();
    if (LevelAt(current) == level)
        return 1;
    Previous();
    return 0;
}

void AOutline::Previous()
{
    if (current > 0)
        --current;
}

void AOutline::Next()
{
    if (current + 1 < items.Count())
        ++current;
}

int32_t AOutline::PreviousSibling()
{
    if (!HasCurrentItem())
        return 0;
    int32_t level = LevelAt(current);
    int32_t i = current > 0 ? current - 1 : current;
    while (i > 0 && LevelAt(i) > level)
        --i;
    // The index moves even when 0 is returned: with levels 0, 1 and current 1 it lands on the
    // parent at 0.
    current = i;
    return LevelAt(i) == level ? 1 : 0;
}

int32_t AOutline::NextSibling()
{
    if (!HasCurrentItem())
        return 0;
    int32_t n = items.Count();
    int32_t level = LevelAt(current);
    int32_t i = current + 1;
    while (i < n && LevelAt(i) > level)
        ++i;
    // This is the first position after the subtree, and it equals the count when nothing follows.
    // InsertSibling and DeleteSubtree depend on that even when the result is 0.
    current = i;
    return i < n && LevelAt(i) == level ? 1 : 0;
}

int32_t AOutline::GetCount()
{
    return items.Count();
}

AOutlineItem* AOutline::GetCurrentItem()
{
    return HasCurrentItem() ? items.Item(current) : nullptr;
}

int32_t AOutline::GetCurrentLevel()
{
    return HasCurrentItem() ? LevelAt(current) : -1;
}

AOutlineItem* AOutline::GetItem(int32_t index)
{
    return index >= 0 && index < items.Count() ? items.Item(index) : nullptr;
}

void AOutline::InsertChild(AOutlineItem* item)
{
    if (!HasCurrentItem()) {
        InsertSibling(item);
        return;
    }
    item->SetLevel(LevelAt(current) + 1);
    items.InsertAt(item, current + 1);
    // The new item goes in as the first child and becomes current; the list has just grown, so
    // this step always succeeds.
    Next();
}

void AOutline::InsertSibling(AOutlineItem* item)
{
    if (!HasCurrentItem()) {
        // An index equal to the count is kept, as it is a valid place to append.
        if (current < 0 || current > items.Count())
            current = items.Count();
        item->SetLevel(0);
        items.InsertAt(item, current);
        return;
    }
    item->SetLevel(LevelAt(current));
    // Skips the current item's descendants, so the new item does not split them off. With levels
    // 0, 1, 1, 0 and current 0, it is inserted at 3 and is then current.
    NextSibling();
    items.InsertAt(item, current);
}

int32_t AOutline::GetParentIndex(int32_t index)
{
    if (index < 0 || index >= items.Count())
        return -1;
    int32_t level = LevelAt(index);
    if (level == 0)
        return -1;
    int32_t i = current < items.Count() ? current : items.Count() - 1;
    for (; i >= 0; --i)
        if (LevelAt(i) < level)
            return i;
    return -1;
}

void AOutline::DeleteSubtree()
{
    if (!HasCurrentItem())
        return;
    int32_t first = current;
    NextSibling();
    // Backwards, so that a removal does not shift the indices still to be removed.
    for (int32_t i = current - 1; i >= first; --i)
        RemoveAt(i);
    // The item that followed the subtree now stands at first; if there was none, first equals the
    // count and no item is current.
    current = items.Count() > 0 ? first : 0;
}

void AOutline::SetCurrentLevel(int32_t level)
{
    if (HasCurrentItem())
        items.Item(current)->SetLevel(level);
}

void AOutline::InsertAt(AOutlineItem* item, int32_t index)
{
    items.InsertAt(item, index);
}

void AOutline::RemoveAt(int32_t index)
{
    if (index < 0 || index >= items.Count())
        return;
    AOutlineItem* item = items.Item(index);
    // The entry leaves the list before its item is deleted, so the list never holds a dead
    // pointer.
    items.RemoveAt(index);
    A_DELETE(item);
}
