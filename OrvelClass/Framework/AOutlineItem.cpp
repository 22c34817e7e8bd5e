/*
 * An outline entry that owns its object: SetObject deletes the previous one, and setting the same
 * pointer again leaves it alone.
 */
#include "AOutlineItem.h"

AOutlineItem::AOutlineItem(int32_t level) : level(level) {}

AOutlineItem::~AOutlineItem()
{
    if (object)
        A_DELETE(object);
}

void AOutlineItem::SetObject(AObject* newObject)
{
    if (newObject == object)
        return;
    if (object)
        A_DELETE(object);
    object = newObject;
}
