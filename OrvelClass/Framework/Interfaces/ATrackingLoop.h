#pragma once
// The mouse-tracking loop: holds the toolkit in a tracking state and feeds a
// tracker one step per pointer report until it is done, then answers the
// command that performs the edit. It alone owns and deletes trackers.
//
// Two modes: the two-phase mode (a down phase while the button is held, then
// an up phase until the next press) and the one-phase mode, in which a
// tracking procedure also delivers presses, releases and keys.

#include <cstdint>

#include "AScreenPoint.h"
#include "AScreenPoint16.h"

class ACommand;
class ACommandHandler;
class ATrackable;

class ATrackingLoop {
public:
    ATrackingLoop() = delete;

    // Answers the command that performs the edit, or null. A failure inside
    // the tracker ends the open toolkit tracking phase, finishes and deletes
    // the trackers the loop holds, and is passed on.
    static ACommand* TrackMouse(const AScreenPoint& press, const AScreenPoint16& hysteresis, ATrackable* tracker);

    // Called as a command handler closes, while it and what it holds still exist:
    // the trackers a running loop holds for it are finished and deleted, and that
    // loop ends without a command.
    static void HandlerClosing(ACommandHandler* handler);

    // 1 while no mouse button is held.
    static int32_t IsButtonUp() { return buttonUp; }
    // Whether the button state differs from what it was after the previous step.
    static bool ButtonStateChanged() { return buttonUp != previousButtonUp; }
    // Set once the tracking procedure has seen an event; never cleared.
    static int32_t HasSeenEvent() { return eventSeen; }

    // The one-phase mode's tracking procedure: answers 1 for the events that
    // are reported (none, press, release, motion, key down and up).
    static int32_t TrackProc(intptr_t data);

private:
    static int32_t buttonUp;
    static int32_t previousButtonUp;
    static int32_t eventSeen;
};
