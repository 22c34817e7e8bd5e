/*
 * Inserts a plain item as one new outline row and removes it as the current subtree.
 */
#include "AExportSimpleItem.h"

#include "AListOutline.h"

void AExportSimpleItem::InsertInOutline(AListOutline& outline, AOutlineItem* row)
{
    outline.InsertItem(row);
}

void AExportSimpleItem::RemoveFromOutline(AListOutline& outline)
{
    outline.DeleteCurrentSubtree();
}
