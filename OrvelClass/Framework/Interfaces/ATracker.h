#pragma once
// Base of the mouse trackers. A tool makes a tracker on a press or drag and
// posts it; when it runs, the application's tracking loop starts it at the
// press point, steps it for every pointer report and finishes it. The
// tracker keeps the anchor, previous and current points, ignores movement
// inside its hysteresis box, keeps the point inside the view, scrolls the
// view when the pointer leaves the visible area, draws exclusive-or feedback
// that it erases before every change, and may hand over to another tracker.
// Its final answer is the command that performs the edit, usually itself.
//
// Answers of TrackMouse: this tracker to go on, another tracker to hand over
// (it takes over this one's points), or null to stop; at the finish the
// command that performs the edit. The tracking loop alone deletes trackers.

#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenPoint16.h"
#include "AScreenRect.h"
#include "ATrackable.h"

class AInterfaceObject;
class ALayerView;
class AScroller;

class ATracker : public ATrackable {
public:
    ATracker() = default;
    // Leaves its registered layer when the layer is still held by it.
    ~ATracker() override;
    // A copy starts afresh: nothing is copied.
    ATracker(const ATracker&) : ATrackable() {}
    ATracker& operator=(const ATracker&) { return *this; }

    virtual void InitTracker(int16_t number, ACommandHandler* handler, bool undoable, bool changesTarget,
                             AObject* target, AInterfaceObject* view, AScroller* scroller,
                             const AScreenPoint& initialPoint);
    bool IsTrackingDone() override;
    // The view's TrackPointMoved: the view may move the current point.
    virtual void ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                                AScreenPoint* current, int32_t changed);
    virtual void DrawFeedback(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                              const AScreenPoint& current, int32_t changed, int32_t draw);
    virtual ACommand* TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint* previous, AScreenPoint* current,
                                 int32_t changed);
    virtual void Scrolled(const AScreenPoint& amount);
    // The fixed part of a shape being built, drawn in normal mode; nothing here.
    virtual void DrawTrace(AInterfaceObject* view);
    // A layer that redrew a rectangle while this tracker works on it.
    virtual void RedrawFeedback(ALayerView* layer, const AScreenRect& rect);
    virtual int32_t AllowsCursorUpdate();
    ATracker* Start(const AScreenPoint& point, const AScreenPoint16& hysteresis) override;
    ATracker* Step() override;
    ACommand* FinishTracking() override;
    // Takes over the points, hysteresis and registered layer of the tracker
    // it replaces, then enters itself in the registered layer.
    virtual void TakeOver(ATracker* other);
    virtual AInterfaceObject* GetView();
    int32_t IsOnePhase() override;
    virtual bool IsButtonUp();
    virtual bool ButtonStateChanged();
    // Non-zero when drawing may proceed.
    virtual int32_t BeginClip();
    virtual int32_t EndClip();
    virtual bool IsShiftDown();
    virtual bool IsCtrlDown();
    virtual bool IsModifier32Down();
    // 1, 2 or 3 for the first mouse button held, 0 for none.
    virtual int32_t GetMouseButton();
    virtual int32_t GetKeyEvent(int32_t* keyCode, char* character, int32_t* modifiers);
    virtual int32_t DrawFeedbackXor(int32_t changed, int32_t draw);
    virtual void ConstrainCurrent(int32_t changed);
    virtual ACommand* TrackAndSwitch(int32_t changed);

    // Runs the tracking loop and executes the command it ends with.
    void Dispatch() override;
    RES_Obj GetTrackingWidget() override;

    AScroller* GetScrollerView() const { return scroller; }
    const AScreenPoint& GetInitialPoint() const { return initialPoint; }
    int32_t GetPhase() const { return phase; }
    const AScreenPoint& GetAnchor() const { return anchor; }
    const AScreenPoint& GetPrevious() const { return previous; }
    const AScreenPoint& GetCurrent() const { return current; }
    const AScreenPoint16& GetHysteresis() const { return hysteresis; }
    bool HasMoved() const { return moved != 0; }
    ALayerView* GetRegisteredLayer() const { return registeredLayer; }

protected:
    void SetConstrain(bool on) { constrain = on ? 1 : 0; }
    void SetKeepInside(bool on) { keepInside = on ? 1 : 0; }
    void SetEarlyFeedback(bool on) { earlyFeedback = on ? 1 : 0; }
    void SetOnePhase(bool on) { onePhase = on ? 1 : 0; }
    void SetHysteresis(const AScreenPoint16& box) { hysteresis = box; }
    // Enters the tracker in the layer's current-tracker slot.
    void RegisterWithLayer(ALayerView* layer);

private:
    ATracker* AsTracker(ACommand* answer);

    AInterfaceObject* view = nullptr;
    AScreenPoint initialPoint;
    int32_t constrain = 0;
    int32_t keepInside = 1;
    int32_t earlyFeedback = 0;
    AScroller* scroller = nullptr;
    int32_t phase = 0;
    AScreenPoint anchor;
    AScreenPoint previous;
    AScreenPoint current;
    AScreenPoint drawnAnchor;
    AScreenPoint drawnPrevious;
    AScreenPoint drawnCurrent;
    AScreenPoint16 hysteresis;
    int32_t moved = 0;
    ALayerView* registeredLayer = nullptr;
    int32_t onePhase = 0;
};
