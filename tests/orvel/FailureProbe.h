#pragma once
// Runs a call inside a recovering error frame and tells whether it failed.

#include <functional>

#include "ERR.h"

inline bool FailsInFrame(const std::function<void()>& call)
{
    bool failed = false;
    ERR_FRAME(frame, "Probe") {
        call();
    }
    ERR_ON_FAILURE(frame) {
        failed = true;
        ERR_Recover(&frame);
    }
    return failed;
}
