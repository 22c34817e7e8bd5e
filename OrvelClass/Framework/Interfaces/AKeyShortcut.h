#pragma once
// A tool used in place of another while modifier keys are held. The modifier
// set holds 4 for the key reported as 8, 2 for 16 and 1 for 32; the event
// mask is matched against the event kind (255 matches every kind). A list of
// shortcuts ends with the entry of modifier set 0 and event mask 255.

#include <cstdint>

struct AKeyShortcut {
    int32_t modifiers;
    int32_t eventMask;
    const char* toolName;
};
