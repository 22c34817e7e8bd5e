// The page being printed: while it is open, drawing on its widget and the
// widget's children goes onto the page instead of the window.
#pragma once

#include "DrawCall.h"

#include <cstdint>
#include <vector>

class ResObject;

struct PrintJob {
    ResObject* widget = nullptr;
    int16_t width = 0;
    int16_t height = 0;
    int32_t left = 0; // page position of the widget's origin
    int32_t top = 0;
    std::vector<DrawCall> calls;

    // The open job, or null.
    static PrintJob*& Current();
};
