/*
 * Keeps the state of one graphic item in a single flag word and redraws the item when that state
 * changes. Select, Deselect, Show and Hide do nothing if the state already holds; otherwise they
 * change the flag and then invalidate the item's bounds in the view. Copying, assigning and
 * reading write the whole word directly and call NoteSelection(kSelected) as well. Drawing and
 * bounds are empty here and left to derived classes.
 */
#include "AGraphicItem.h"

#include "ALayerView.h"
#include "AStreamBase.h"

// A new item starts visible, drawable and unselected; the arguments can only add abilities.
AGraphicItem::AGraphicItem(bool selectable, bool movable, bool resizable) : flags(kVisible | kDrawable)
{
    if (selectable)
        flags |= kSelectable;
    if (movable)
        flags |= kMovable;
    if (resizable)
        flags |= kResizable;
}

std::atomic<uint64_t> AGraphicItem::selectionStamp_{1};

// The selected bit is copied too, so the copy of a selected item starts out selected.
AGraphicItem::AGraphicItem(const AGraphicItem& other) : flags(other.flags)
{
    NoteSelection(kSelected);
}

AGraphicItem& AGraphicItem::operator=(const AGraphicItem& other)
{
    NoteSelection(kSelected);
    flags = other.flags;
    return *this;
}

void AGraphicItem::Select(ALayerView* view)
{
    if (IsSelected())
        return;
    SetFlags(kSelected);
    RedrawSelection(view);
}

void AGraphicItem::Deselect(ALayerView* view)
{
    if (!IsSelected())
        return;
    ClearFlags(kSelected);
    RedrawSelection(view);
}

void AGraphicItem::ToggleSelection(ALayerView* view)
{
    if (IsSelected())
        Deselect(view);
    else
        Select(view);
}

// Leaves the rectangle untouched, so the caller sees whatever it held before.
void AGraphicItem::GetBounds(ALayerView*, AScreenRect*) {}

void AGraphicItem::GetHitBounds(ALayerView* view, AScreenRect* out)
{
    GetBounds(view, out);
}

void AGraphicItem::Show(ALayerView* view)
{
    if (IsVisible())
        return;
    SetFlags(kVisible);
    Invalidate(view);
}

void AGraphicItem::Hide(ALayerView* view)
{
    if (!IsVisible())
        return;
    ClearFlags(kVisible);
    Invalidate(view);
}

void AGraphicItem::Draw(ALayerView*, intptr_t) {}

void AGraphicItem::DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& r)
{
    // A zero-sized item inside the rectangle still counts: x 5 width 0 against x 0 width 10 passes
    // both tests, 5 > 0 and 10 > 5.
    AScreenRect item;
    GetBounds(view, &item);
    // Open intervals: rectangles that only touch do not overlap. Sums in 64
    // bits so that rectangles near the coordinate limits do not wrap.
    bool overlaps = int64_t(item.x) + item.width > r.x && int64_t(r.x) + r.width > item.x &&
                    int64_t(item.y) + item.height > r.y && int64_t(r.y) + r.height > item.y;
    if (overlaps && IsDrawable())
        Draw(view, context);
}

void AGraphicItem::DrawFeedback(ALayerView*, const AScreenPoint&) {}

void AGraphicItem::DrawOverview(ALayerView*) {}

bool AGraphicItem::IsSelectable()
{
    return TestFlags(kSelectable);
}
bool AGraphicItem::IsSelected()
{
    return TestFlags(kSelected);
}
bool AGraphicItem::IsMovable()
{
    return TestFlags(kMovable);
}
bool AGraphicItem::IsResizable()
{
    return TestFlags(kResizable);
}
bool AGraphicItem::IsVisible()
{
    return TestFlags(kVisible);
}

void AGraphicItem::SetDrawable(bool on)
{
    ChangeFlags(kDrawable, on);
}

bool AGraphicItem::IsDrawable()
{
    return TestFlags(kDrawable);
}

uint32_t AGraphicItem::UserFlag(int32_t n)
{
    // Only 16 user flags exist; another number names no bit.
    return n >= 0 && n < 16 ? uint32_t(kFirstUserFlag) << n : 0u;
}

void AGraphicItem::SetUserFlag(int32_t n)
{
    SetFlags(UserFlag(n));
}

void AGraphicItem::ClearUserFlag(int32_t n)
{
    ClearFlags(UserFlag(n));
}

bool AGraphicItem::TestUserFlag(int32_t n)
{
    return TestFlags(UserFlag(n));
}

void AGraphicItem::Invalidate(ALayerView* view)
{
    // Without a view the flag change that led here still stands; only the redraw is skipped.
    if (!view)
        return;
    AScreenRect bounds;
    GetBounds(view, &bounds);
    view->InvalidateViewRect(bounds);
}

void AGraphicItem::RedrawSelection(ALayerView* view)
{
    Invalidate(view);
}

bool AGraphicItem::IsInsideRect(ALayerView* view, const AScreenRect& r)
{
    AScreenRect item;
    GetHitBounds(view, &item);
    // An empty item has nothing that could stick out, so it counts as inside.
    if (item.width <= 0 || item.height <= 0)
        return true;
    // Shared edges count as inside: x 10 width 20 lies within x 10 width 20.
    return r.x <= item.x && int64_t(item.x) + item.width <= int64_t(r.x) + r.width && r.y <= item.y &&
           int64_t(item.y) + item.height <= int64_t(r.y) + r.height;
}

bool AGraphicItem::IsInPolygon(ALayerView*, const APointList&)
{
    return false;
}

void AGraphicItem::WriteFlags(AStreamBase& stream) const
{
    stream.WriteULong(flags);
}

void AGraphicItem::ReadFlags(AStreamBase& stream)
{
    NoteSelection(kSelected);
    flags = stream.ReadULong();
    // Up to format 28 the drawable bit is forced on, since DrawIfInRect would otherwise skip the
    // item; from 29 on the stored bit decides.
    if (stream.GetVersionRecord().GetFormatVersion() <= 28)
        flags |= kDrawable;
}
