#include "AExportEndItem.h"

#include "AExportBlockItem.h"
#include "AListOutline.h"

void AExportEndItem::RemoveFromOutline(AListOutline& outline)
{
    const int32_t end = outline.GetCurrentIndex();
    if (outline.PreviousSibling() == 0 || outline.GetCurrentIndex() == end) {
        // No opener before it (a template with errors): the end item alone.
        outline.SelectItem(end);
        outline.DeleteCurrentSubtree();
        return;
    }
    AExportBlockItem::RemoveCurrentBlock(outline);
}
