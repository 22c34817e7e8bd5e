#pragma once
// The widget of kind "Scroller": a document's drawing inside a toolkit scroll
// area. Its child (the Root layer) draws and takes pointer and key events
// through it; it sizes the scroll range to the drawing, scrolls, computes
// the auto-scroll of mouse trackers, draws its two rulers and lets the
// toolkit print its contents.

#include <cstdint>

#include "AOIWidget.h"
#include "AScreenPoint.h"
#include "TIME.h"

class ARuler;
class ASOverView;

class AScroller : public AOIWidget {
public:
    AScroller();
    AScroller(const AScroller&) = delete;
    AScroller& operator=(const AScroller&) = delete;
    // Deletes both rulers; the interface-object part deletes the children.
    ~AScroller() override;

    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    void HandleEvent(int32_t code) override;
    void DrawSelf(const AScreenRect& clip) override;
    // Scrolls by one bar step for an arrow key; false for any other key.
    bool ScrollForKey(int32_t keyCode);
    AInterfaceObject* GetScroller(int32_t directOnly) override;
    // The contents part's size + 2 per axis.
    void GetChildExtent(AScreenPoint* size) override;
    // The scroll position (minus the contents' origin while printing).
    void GetChildOrigin(AScreenPoint* out) override;
    // The contents part's right and bottom edge.
    void GetExtent(AScreenPoint* size) override;
    void PropagateInvalidate(const AScreenRect16& rect) override;

    virtual void InitFromResource(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    virtual void ScrollTo(const AScreenPoint& position, int32_t update);
    virtual void ScrollBy(const AScreenPoint& amount, int32_t update);
    virtual AScreenPoint GetScrollPosition();
    virtual AScreenPoint GetViewCentre();
    // The overview linked to the scroll area; null when none is.
    virtual ASOverView* GetOverview();
    // The scroll amount for a pointer at the point (own coordinates).
    virtual void AutoScroll(const AScreenPoint& point, AScreenPoint* amount);
    virtual AScreenPoint GetContentOrigin();
    virtual void InvalidateAll();
    virtual ARuler* GetRuler1();
    virtual ARuler* GetRuler2();
    // The amount rounded to whole steps: at least one step, then at most the limit.
    virtual int32_t SnapToStep(int32_t amount, int32_t step, int32_t limit);
    virtual AScreenPoint GetScrollStep();
    virtual RES_Obj GetScrollArea();
    virtual RES_Obj GetOverviewObject();

    // Sets the scroll range to the drawing, optionally centring the point.
    void FitScrollArea(const AScreenPoint* centre);

    // The time before which pointer movements are not passed to the child.
    const TIME_Val& GetPointerGate() const { return pointerGate; }

private:
    void ContentsRect(RES_Box* box);
    AScreenPoint PointerLocation();

    ARuler* horizontalRuler = nullptr;
    ARuler* verticalRuler = nullptr;
    TIME_Val pointerGate;
};
