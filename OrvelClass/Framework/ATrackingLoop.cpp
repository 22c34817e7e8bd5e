/*
 * Drives a tracker from the press to its final command: TrackMouse starts it, lets it step on
 * toolkit reports, and returns what FinishTracking answers. The loop owns the tracker, and a
 * different answer replaces and deletes the old one. Running loops are listed in gActive, so that
 * a closing handler can take its tracker out of a loop that is waiting. The button state is static
 * and shared by nested loops.
 */
#include "ATrackingLoop.h"

#include "ACommandHandler.h"
#include "ATrackable.h"
#include "ERR.h"
#include "EVENT.h"

#include <vector>

// 1 means that no button is held. The previous value is kept beside it so that a change can be
// told.
int32_t ATrackingLoop::buttonUp = 1;
int32_t ATrackingLoop::previousButtonUp = 1;
int32_t ATrackingLoop::eventSeen = 0;

namespace {

enum class Phase { None, Down, Up };

// The loop's state, kept outside the error frame so that the clean-up sees
// how far tracking got.
struct Tracking {
    RES_Obj widget = nullptr;
    ATrackable* held = nullptr;    // the tracker the loop owns
    ATrackable* current = nullptr; // the last answer of Start or Step
    // The toolkit phase that has begun and not ended; after a failure it must still be closed.
    Phase open = Phase::None;
    bool done = false;

    // A new answer replaces the held tracker at once.
    void Take(ATrackable* answer)
    {
        // Both pointers are moved before the delete, so nothing reached from the old tracker's
        // destructor finds it here. A null answer leaves the loop holding nothing.
        current = answer;
        if (current != held) {
            ATrackable* old = held;
            held = current;
            A_DELETE(old);
        }
    }
};

// A tracker dropped after a failure: finished, and deleted when it is
// auto-delete, never left behind as its handler's last command.
void Discard(ATrackable* tracker)
{
    if (!tracker)
        return;
    tracker->Finish();
    if (!tracker->AutoDelete())
        return;
    if (ACommandHandler* handler = tracker->GetCommandHandler(); handler && handler->GetLastCommand() == tracker)
        handler->ForgetLastCommand();
    A_DELETE(tracker);
}

// The loops running now, innermost last.
std::vector<Tracking*> gActive;

} // namespace

// While Start runs, current is still null, so the held tracker tells whose loop it is. Clearing
// the pointers and setting done makes the waiting loop stop once control returns to it.
void ATrackingLoop::HandlerClosing(ACommandHandler* handler)
{
    for (Tracking* t : gActive) {
        ATrackable* tracker = t->held ? t->held : t->current;
        if (!tracker || tracker->GetCommandHandler() != handler)
            continue;
        if (t->current != t->held)
            Discard(t->current);
        Discard(t->held);
        t->held = t->current = nullptr;
        t->done = true;
    }
}

// One-phase tracking installs this because it has no up phase that would record the release.
int32_t ATrackingLoop::TrackProc(intptr_t)
{
    eventSeen = 1;
    switch (EVENT_GetCurEventType()) {
    case EVENT_TYPE_BUTTON_DOWN:
        buttonUp = 0;
        return 1;
    case EVENT_TYPE_BUTTON_UP:
        buttonUp = 1;
        return 1;
    case EVENT_TYPE_NULL:
    case EVENT_TYPE_MOTION:
    case EVENT_TYPE_KEY_DOWN:
    case EVENT_TYPE_KEY_UP:
        return 1;
    default:
        return 0;
    }
}

// Takes ownership of the tracker. Null comes back when tracking ended without a command or failed.
ACommand* ATrackingLoop::TrackMouse(const AScreenPoint& press, const AScreenPoint16& hysteresis, ATrackable* tracker)
{
    if (!tracker)
        return nullptr;
    Tracking t;
    t.held = tracker;
    gActive.push_back(&t);
    // Takes the entry off on return, before t itself is gone, so gActive keeps no pointer into a
    // dead stack frame.
    struct Leave {
        ~Leave() { gActive.pop_back(); }
    } leave;
    ACommand* result = nullptr;
    ERR_FRAME(frame, "AApplication") {
        // Read once, since Begin and End must name the same widget even when trackers change in
        // between.
        t.widget = tracker->GetTrackingWidget();
        t.Take(tracker->Start(press, hysteresis));

        previousButtonUp = 1;
        buttonUp = (EVENT_GetKbMods() & (EVENT_BUTTON1 | EVENT_BUTTON2 | EVENT_BUTTON3)) ? 0 : 1;
        // If the button is already up, a tracker that waits for the release is done at once, and
        // no phase is opened.
        t.done = t.current && t.current->IsTrackingDone();

        // One report: a step unless the tracker is done.
        auto report = [&t](bool copyWhenDone) {
            // The handler's close while the loop waited took the tracker.
            if (!t.current)
                return;
            t.done = t.current->IsTrackingDone();
            if (!t.done)
                t.Take(t.current->Step());
            // When a release ends one-phase tracking, previousButtonUp stays 0 beside buttonUp 1,
            // so FinishTracking can still see the change.
            if (!t.done || copyWhenDone)
                previousButtonUp = buttonUp;
        };

        if (t.current && t.current->IsOnePhase()) {
            while (!t.done && t.current) {
                EVENT_TrackDownBegin(t.widget);
                t.open = Phase::Down;
                EVENT_SetTrackDownProcDS(TrackProc, 0);
                EVENT_SetFineMotion(0);
                EVENT_SetDefTrackDelay();
                while (t.current && !t.done && EVENT_TrackDown(t.widget))
                    report(false);
                // Reset before the call, so a failure inside it does not make the clean-up end the
                // phase twice.
                t.open = Phase::None;
                EVENT_TrackDownEnd(t.widget);
            }
        } else {
            while (!t.done && t.current) {
                EVENT_TrackDownBegin(t.widget);
                t.open = Phase::Down;
                EVENT_SetDefTrackDelay();
                while (t.current && !t.done && EVENT_TrackDown(t.widget))
                    report(true);
                t.open = Phase::None;
                EVENT_TrackDownEnd(t.widget);

                // The down phase is over, which counts as a release: previous takes 0 and buttonUp
                // becomes 1 for the up phase.
                previousButtonUp = buttonUp;
                buttonUp = 1;
                if (!t.done && t.current) {
                    EVENT_TrackUpBegin(t.widget);
                    t.open = Phase::Up;
                    EVENT_SetDefTrackDelay();
                    while (t.current && !t.done && EVENT_TrackUp(t.widget))
                        report(false);
                    t.open = Phase::None;
                    EVENT_TrackUpEnd(t.widget);
                    previousButtonUp = buttonUp;
                }
                previousButtonUp = buttonUp;
                buttonUp = 0;
            }
        }

        if (t.current) {
            result = t.current->FinishTracking();
            // A tracker that answers itself passes to the caller as the result. Otherwise it is
            // deleted, with the pointers cleared first so that a failure cannot discard it again.
            if (result != t.current) {
                ATrackable* last = t.current;
                t.held = t.current = nullptr;
                A_DELETE(last);
            }
        }
    }
    ERR_ON_FAILURE(frame) {
        if (t.open == Phase::Down)
            EVENT_TrackDownEnd(t.widget);
        else if (t.open == Phase::Up)
            EVENT_TrackUpEnd(t.widget);
        t.open = Phase::None;
        if (t.current != t.held)
            Discard(t.current);
        Discard(t.held);
        t.held = t.current = nullptr;
        result = nullptr;
    }
    return result;
}
