#include "AExportBlockItem.h"

#include "AListOutline.h"

void AExportBlockItem::InsertInOutline(AListOutline& outline, AOutlineItem* row)
{
    outline.InsertChildItem(row);
}

void AExportBlockItem::RemoveFromOutline(AListOutline& outline)
{
    RemoveCurrentBlock(outline);
}

void AExportBlockItem::RemoveCurrentBlock(AListOutline& outline)
{
    const int32_t first = outline.GetCurrentIndex();
    if (first < 0 || first >= outline.GetItemCount())
        return;
    outline.DeleteCurrentSubtree();
    // The end item has the opener's level, so it is the row that followed the subtree.
    if (first < outline.GetItemCount())
        outline.RemoveItem(first);
    if (outline.GetItemCount() > 0)
        outline.SelectItem(first > 0 ? first - 1 : 0);
}
