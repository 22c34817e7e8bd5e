/*
 * Treats a set of graphic items as one for drawing, measuring, moving and redrawing.
 * CollectSelected fills the list from the source handler, and the other operations walk it in
 * order. The group's selected state is its own: Select and Deselect invalidate the items and call
 * a hook for each, while SelectItems selects the items themselves.
 */
#include "AGraphicGroup.h"

#include "AGraphicItem.h"
#include "AInteractionHandler.h"

AGraphicGroup::AGraphicGroup(AInteractionHandler* source) : source(source) {}

void AGraphicGroup::DrawFeedback(ALayerView* view, const AScreenPoint& displacement)
{
    for (int32_t i = 0; i < items.Count(); ++i)
        items.Item(i)->DrawFeedback(view, displacement);
}

AScreenRect AGraphicGroup::GetBounds(ALayerView* view)
{
    // A group without items has no extent: the empty rectangle.
    AScreenRect result;
    for (int32_t i = 0; i < items.Count(); ++i) {
        AScreenRect r;
        items.Item(i)->GetHitBounds(view, &r);
        // The first rectangle, or one that follows an empty result, replaces the result outright,
        // so an empty rectangle at 0, 0 cannot stretch the union towards the origin.
        if (i == 0 || result.width == 0 || result.height == 0) {
            result = r;
            continue;
        }
        if (r.width <= 0 || r.height <= 0)
            continue;
        int64_t left = result.x < r.x ? result.x : r.x;
        int64_t top = result.y < r.y ? result.y : r.y;
        // Far edges are compared, not sizes: x 10 width 20 joined with x 25 width 15 gives left
        // 10, right 40 and so width 30.
        int64_t right = int64_t{result.x} + result.width;
        int64_t bottom = int64_t{result.y} + result.height;
        if (int64_t{r.x} + r.width > right)
            right = int64_t{r.x} + r.width;
        if (int64_t{r.y} + r.height > bottom)
            bottom = int64_t{r.y} + r.height;
        result = AScreenRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                             static_cast<int32_t>(bottom - top)};
    }
    return result;
}

void AGraphicGroup::MoveBy(ALayerView* view, const AScreenPoint& displacement, const APoint& world, int32_t undo)
{
    // Invalidated before and after the move, so that both the area left behind and the new one are
    // redrawn.
    InvalidateItems(view);
    MoveItems(view, displacement, world, undo);
    InvalidateItems(view);
}

void AGraphicGroup::CollectSelected()
{
    if (!source)
        return;
    // Nothing checks for items already in the group, so a second call lists them twice.
    for (int32_t i = 0; i < source->GetItemCount(); ++i) {
        AGraphicItem* item = source->GetItemAt(i);
        if (item && item->IsSelected())
            AddItem(item);
    }
}

void AGraphicGroup::SelectItems(ALayerView* view)
{
    for (int32_t i = 0; i < items.Count(); ++i)
        items.Item(i)->Select(view);
}

void AGraphicGroup::ItemSelected(ALayerView*, AGraphicItem*) {}

void AGraphicGroup::ItemDeselected(ALayerView*, AGraphicItem*) {}

void AGraphicGroup::ItemHook(AGraphicItem*) {}

void AGraphicGroup::ApplyToItems()
{
    // The hook runs only between Select and Deselect of the group.
    if (!selected)
        return;
    for (int32_t i = 0; i < items.Count(); ++i)
        ItemHook(items.Item(i));
}

void AGraphicGroup::Select(ALayerView* view)
{
    for (int32_t i = 0; i < items.Count(); ++i) {
        items.Item(i)->Invalidate(view);
        ItemSelected(view, items.Item(i));
    }
    selected = 1;
}

void AGraphicGroup::Deselect(ALayerView* view)
{
    for (int32_t i = 0; i < items.Count(); ++i) {
        items.Item(i)->Invalidate(view);
        ItemDeselected(view, items.Item(i));
    }
    selected = 0;
}

void AGraphicGroup::AddItem(AGraphicItem* item)
{
    items.InsertAt(item, -1);
}

void AGraphicGroup::InvalidateItems(ALayerView* view)
{
    for (int32_t i = 0; i < items.Count(); ++i)
        items.Item(i)->Invalidate(view);
}
