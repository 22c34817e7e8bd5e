// How the layer raises its own failures and guards the entries from a back end.
#pragma once

#include "ERR.h"

#include <exception>
#include <string>

// Records message as the layer's last failure text and raises the layer's
// failure (ERR_Fail) with it; without an open frame the text goes to stderr.
[[noreturn]] void PLATFORM_Fail(const std::string& message);
// The text of the last PLATFORM_Fail; empty when there was none.
const std::string& PLATFORM_LastFailureMessage();
void PLATFORM_ClearLastFailure();

// True while an error frame is open that a failure raised now would reach.
bool PLATFORM_InErrorFrame();

// Hands an exception other than the layer's failure, caught at an entry into
// the model, to the report hook (SYS_ReportFailure).
void PLATFORM_HandOn(std::exception_ptr failure);

// Runs body at an entry into the model. With intoFrame set and an error frame
// open, every failure goes on to that frame; otherwise nothing escapes: the
// layer's failure is recovered and the report hook hears of it (with no
// text: the pending-error record tells the rest), any other exception is
// reported with its text.
template <typename Body>
void PLATFORM_GuardEntry(Body&& body, bool intoFrame = false)
{
    bool passOn = intoFrame && PLATFORM_InErrorFrame();
    try {
        ERR_FRAME(frame, "PlatformEntry") {
            body();
        }
        ERR_ON_FAILURE(frame) {
            if (!passOn) {
                PLATFORM_HandOn(nullptr);
                ERR_Recover(&frame);
            }
        }
    } catch (const ERR_Failure&) {
        throw; // an enclosing frame takes it
    } catch (...) {
        if (passOn)
            throw;
        PLATFORM_HandOn(std::current_exception());
    }
}
