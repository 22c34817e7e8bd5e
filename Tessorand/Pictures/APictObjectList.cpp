/*
 * Keeps a group of one container's objects together so that they can be moved, taken out and put
 * back as a unit. Take hands ownership to the list and PutBack hands it back, with fTaken
 * recording which side must delete the objects.
 */
#include "APictObjectList.h"

#include "APictContainer.h"
#include "GMemory.h"

APictObjectList::APictObjectList(APictContainer* owner) : AGraphicGroup(owner), fOwner(owner) {}

APictObjectList::~APictObjectList()
{
    // Unless taken out, the objects belong to the container and must survive the list.
    if (!fTaken)
        return;
    for (int32_t i = 0; i < GetItemCount(); ++i)
        DeleteItem(GetItem(i));
}

APictObject* APictObjectList::GetObject(int32_t index) const
{
    return dynamic_cast<APictObject*>(GetItem(index));
}

void APictObjectList::RemoveItemFromOwner(AGraphicItem* item)
{
    if (APictObject* object = dynamic_cast<APictObject*>(item))
        fOwner->RemoveItem(object);
}

void APictObjectList::AddItemToOwner(AGraphicItem* item)
{
    if (APictObject* object = dynamic_cast<APictObject*>(item))
        fOwner->AddItem(object);
}

void APictObjectList::DeleteItem(AGraphicItem* item)
{
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    // An item of another class casts to null, and deleting null does nothing.
    delete dynamic_cast<APictObject*>(item);
}

void APictObjectList::MoveItemsBy(const AScreenPoint& screenOffset, const APoint& worldOffset)
{
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (APictObject* object = GetObject(i))
            object->MoveBy(screenOffset, worldOffset);
}

void APictObjectList::Take(ALayerView* view)
{
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        // The area is invalidated first, while the object still belongs to the container.
        GetItem(i)->Invalidate(view);
        RemoveItemFromOwner(GetItem(i));
    }
    fTaken = true;
}

void APictObjectList::PutBack(ALayerView* view)
{
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->Invalidate(view);
        AddItemToOwner(GetItem(i));
    }
    fTaken = false;
}

void APictObjectList::MoveItems(ALayerView*, const AScreenPoint& displacement, const APoint& world, int32_t)
{
    MoveItemsBy(displacement, world);
}
