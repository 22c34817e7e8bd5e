// The model's event queue: what back ends queue, the current event, the
// dispatch of events into notifications, and mouse tracking.
#pragma once

#include "EVENT.h"
#include "ToolkitEvent.h"

#include <deque>

class EventQueue {
public:
    static EventQueue& Get();

    void Post(ToolkitEvent event);
    bool Pending() const { return !queue_.empty(); }
    bool ProcessNext();
    void ProcessPending();
    void Update();
    void Clear();
    // The object is going away: its queued events and references go too.
    void Forget(ResObject* object);

    const ToolkitEvent& Current() const { return current_; }
    int32_t UserType() const { return userType_; }
    bool& KeyHandled() { return keyHandled_; }
    void WaitCursorUsed() { waitCursor_ = true; }

    void TrackBegin(bool down);
    bool Track(bool down);
    void TrackEnd(bool down);
    void SetTrackProc(EVENT_TrackProc proc, intptr_t data)
    {
        trackProc_ = proc;
        trackData_ = data;
    }
    void SetFineMotion(bool fine) { fineMotion_ = fine; }
    void SetRepeat(bool repeat) { repeat_ = repeat; }
    int32_t& TrackDelay() { return trackDelay_; }

private:
    void Dispatch(const ToolkitEvent& event);
    void DispatchEvent(const ToolkitEvent& event);
    void DispatchInput(const ToolkitEvent& event);
    static bool IsInput(int32_t type);

    std::deque<ToolkitEvent> queue_;
    // Closes and menu choices that came while tracking: they would take the
    // tracked view away under its tracker, so they wait until tracking ends.
    std::deque<ToolkitEvent> heldBack_;
    ToolkitEvent current_;
    int32_t userType_ = 0;
    bool keyHandled_ = false;
    bool waitCursor_ = false;
    RES_Obj armed_ = nullptr; // the object that took the last press
    ToolkitEvent lastPress_;
    bool hasLastPress_ = false;
    EVENT_TrackProc trackProc_ = nullptr;
    intptr_t trackData_ = 0;
    bool fineMotion_ = false;
    bool repeat_ = false;
    int32_t trackDelay_ = 50;
};
