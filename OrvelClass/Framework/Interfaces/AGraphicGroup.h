#pragma once
// Base of containers of graphic items: passes drawing, selection and
// invalidation to each item and answers the union of their rectangles. The
// group does not own its items. Its source is the interaction handler of the
// container it was made for (not owned), which it asks for the selected items.

#include <cstdint>

#include "AObject.h"
#include "APoint.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"
#include "YBlock.h"

class AGraphicItem;
class AInteractionHandler;
class ALayerView;

class AGraphicGroup : public AObject {
public:
    explicit AGraphicGroup(AInteractionHandler* source);
    AGraphicGroup(const AGraphicGroup&) = delete;
    AGraphicGroup& operator=(const AGraphicGroup&) = delete;
    // Frees the item array; the items stay.
    ~AGraphicGroup() override = default;

    virtual void DrawFeedback(ALayerView* view, const AScreenPoint& displacement);
    // The union of the items' hit rectangles; an empty rectangle for a group
    // without items.
    virtual AScreenRect GetBounds(ALayerView* view);
    virtual void MoveBy(ALayerView* view, const AScreenPoint& displacement, const APoint& world, int32_t undo);
    virtual void SubclassHook() = 0;
    // Adds every item of the source that reports itself selected.
    virtual void CollectSelected();
    virtual void SelectItems(ALayerView* view);
    virtual void ItemSelected(ALayerView* view, AGraphicItem* item);
    virtual void ItemDeselected(ALayerView* view, AGraphicItem* item);
    virtual void ItemHook(AGraphicItem* item);
    // ItemHook for each item, when the group is selected.
    virtual void ApplyToItems();
    virtual void Select(ALayerView* view);
    virtual void Deselect(ALayerView* view);
    virtual void AddItem(AGraphicItem* item);
    virtual void MoveItems(ALayerView* view, const AScreenPoint& displacement, const APoint& world, int32_t undo) = 0;
    virtual void InvalidateItems(ALayerView* view);

    int32_t IsSelected() const { return selected; }
    int32_t GetItemCount() const { return items.Count(); }
    AGraphicItem* GetItem(int32_t index) const { return items.Item(index); }
    AInteractionHandler* GetSource() const { return source; }

private:
    int32_t selected = 0;
    AInteractionHandler* source;
    YBlock<AGraphicItem*> items;
};
