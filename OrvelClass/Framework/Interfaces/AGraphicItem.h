#pragma once
// The part every drawn object of a layer carries beside its own class: one
// flag word for selection and display state, selection and visibility
// changes that redraw themselves, drawing limited to an update rectangle,
// hit rectangles and containment tests, and the flag word's persistence.
// Rectangles are the view's pixel rectangles.

#include <atomic>
#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenRect.h"

class ALayerView;
class APointList;
class AStreamBase;

class AGraphicItem {
public:
    enum : uint32_t {
        kSelectable = 1,
        kSelected = 2,
        kMovable = 4,
        kResizable = 16,
        kVisible = 32,
        kDrawable = 128,
        kFirstUserFlag = 65536,
    };

    // Visible and drawable always, plus the switches that are on.
    AGraphicItem(bool selectable, bool movable, bool resizable);
    AGraphicItem(const AGraphicItem& other);
    AGraphicItem& operator=(const AGraphicItem& other);
    virtual ~AGraphicItem() = default;

    virtual void Select(ALayerView* view);
    virtual void Deselect(ALayerView* view);
    virtual void ToggleSelection(ALayerView* view);
    virtual void GetBounds(ALayerView* view, AScreenRect* out);
    virtual void GetHitBounds(ALayerView* view, AScreenRect* out);
    virtual void Show(ALayerView* view);
    virtual void Hide(ALayerView* view);
    // The drawing context is the toolkit widget drawn into.
    virtual void Draw(ALayerView* view, intptr_t context);
    virtual void DrawIfInRect(ALayerView* view, intptr_t context, const AScreenRect& update);
    // Drag feedback of the item moved by the displacement.
    virtual void DrawFeedback(ALayerView* view, const AScreenPoint& displacement);
    virtual void DrawOverview(ALayerView* view);
    virtual bool IsSelectable();
    virtual bool IsSelected();
    virtual bool IsMovable();
    virtual bool IsResizable();
    virtual bool IsVisible();
    virtual void SetDrawable(bool on);
    virtual bool IsDrawable();
    // User flags 0 to 15.
    virtual void SetUserFlag(int32_t n);
    virtual void ClearUserFlag(int32_t n);
    virtual bool TestUserFlag(int32_t n);
    virtual void Invalidate(ALayerView* view);
    virtual void RedrawSelection(ALayerView* view);
    virtual bool IsInsideRect(ALayerView* view, const AScreenRect& rect);
    virtual bool IsInPolygon(ALayerView* view, const APointList& polygon);

    void SetFlags(uint32_t bits)
    {
        NoteSelection(bits);
        flags |= bits;
    }
    void ClearFlags(uint32_t bits)
    {
        NoteSelection(bits);
        flags &= ~bits;
    }
    void ChangeFlags(uint32_t bits, bool on) { on ? SetFlags(bits) : ClearFlags(bits); }
    // True when any of the bits is set.
    bool TestFlags(uint32_t bits) const { return (flags & bits) != 0; }
    uint32_t GetFlags() const { return flags; }
    // Moves on whenever the selected bit of any item may have changed: counts of selected items
    // kept under one stamp hold while it stands.
    static uint64_t SelectionStamp() { return selectionStamp_.load(std::memory_order_relaxed); }

    void WriteFlags(AStreamBase& stream) const;
    // Files of format version 28 and older did not store the drawable bit.
    void ReadFlags(AStreamBase& stream);

private:
    static uint32_t UserFlag(int32_t n);
    static void NoteSelection(uint32_t bits)
    {
        if (bits & kSelected)
            selectionStamp_.fetch_add(1, std::memory_order_relaxed);
    }

    static std::atomic<uint64_t> selectionStamp_;

    uint32_t flags;
};
