#pragma once

#include "AGraphicGroup.h"

class APictContainer;
class APictObject;

// Some objects of a picture container: a remembered selection, the objects
// taken out by Cut or Clear, or a drag. While taken, the list owns its
// objects and deletes them with itself; put back, or never taken, it owns
// none.
class APictObjectList : public AGraphicGroup {
public:
    explicit APictObjectList(APictContainer* owner);
    ~APictObjectList() override;

    bool IsTransferList() const { return true; }
    void RemoveItemFromOwner(AGraphicItem* item);
    void AddItemToOwner(AGraphicItem* item);
    void DeleteItem(AGraphicItem* item);
    void MoveItemsBy(const AScreenPoint& screenOffset, const APoint& worldOffset);
    APictContainer* GetOwnerContainer() const { return fOwner; }
    APictObject* GetObject(int32_t index) const;

    // Invalidates each item, removes it from the owner; the list owns them.
    void Take(ALayerView* view);
    // Invalidates each item, adds it back to the owner; the owner owns them.
    void PutBack(ALayerView* view);
    bool IsTaken() const { return fTaken; }

    void SubclassHook() override {}
    void MoveItems(ALayerView* view, const AScreenPoint& displacement, const APoint& world, int32_t undo) override;

private:
    APictContainer* fOwner;
    bool fTaken = false;
};
