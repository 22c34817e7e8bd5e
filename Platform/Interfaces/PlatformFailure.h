// How the layer raises its own failures and guards the entries from a back end.
#pragma once

#include <exception>
#include <string>

// Records message as the layer's last failure text, writes it to stderr and
// raises the layer's failure.
[[noreturn]] void PLATFORM_Fail(const std::string& message);
// The text of the last PLATFORM_Fail; empty when there was none.
const std::string& PLATFORM_LastFailureMessage();
void PLATFORM_ClearLastFailure();

// True while an error frame is open that a failure raised now would reach.
bool PLATFORM_InErrorFrame();

// Hands an exception caught at an entry into the model on: rethrown when an
// error frame is open and rethrowIntoFrame is set, otherwise to the report hook.
void PLATFORM_HandOn(std::exception_ptr failure, bool rethrowIntoFrame);

// Runs body at an entry from a back end: nothing escapes; a failure goes to
// the open frame when allowed, else to the report hook.
template <typename Body>
void PLATFORM_GuardEntry(Body&& body, bool rethrowIntoFrame = false)
{
    try {
        body();
    } catch (...) {
        PLATFORM_HandOn(std::current_exception(), rethrowIntoFrame);
    }
}
