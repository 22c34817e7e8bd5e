#pragma once
// What the mouse-tracking loop asks of a tracker: a command that is started
// at the press point, stepped once per pointer report and finished into the
// command that performs the edit. ATracker derives from it.
//
// Start and Step answer the tracker that goes on (itself, another tracker
// that took over, or null to stop); FinishTracking answers the command that
// performs the edit (itself, another command or null). A tracker never
// deletes itself or the one it replaces: the loop deletes, exactly once,
// every tracker whose answer was not the tracker itself. After
// ATrackingLoop::TrackMouse returns, the tracker that was passed in may be
// gone, so its caller may compare the answer with it but not touch it.

#include <cstdint>

#include "ACommand.h"
#include "AScreenPoint.h"
#include "AScreenPoint16.h"
#include "RES.h"

class ATrackable : public ACommand {
public:
    ATrackable() = default;
    ~ATrackable() override = default;

    // The toolkit widget of the view whose coordinates the points use.
    virtual RES_Obj GetTrackingWidget() = 0;
    // The press point and the hysteresis box (x, y) that movement must leave.
    virtual ATrackable* Start(const AScreenPoint& point, const AScreenPoint16& hysteresis) = 0;
    virtual bool IsTrackingDone() = 0;
    // Non-zero: one tracking phase that also reports presses, releases and keys.
    virtual int32_t IsOnePhase() = 0;
    virtual ATrackable* Step() = 0;
    virtual ACommand* FinishTracking() = 0;
};
