#pragma once
// The registration of a tool: its name, the factory that makes it for a
// document's tool manager, the button and button state that select it
// (state -1 matches every state), whether it stays selected after use,
// whether it is the default tool, the layer kinds it serves (ended by an
// empty name; "*" serves every kind) and its modifier shortcuts.

#include <cstdint>

#include "String.h"

class ATool;
class AToolManager;
struct AKeyShortcut;
struct AToolRecord;

using AToolFactory = ATool* (*)(AToolManager* manager, AToolRecord* record);

struct AToolRecord {
    String name;
    AToolFactory factory = nullptr;
    String buttonName;
    int16_t buttonState = 0;
    int32_t staysSelected = 0;
    int32_t defaultTool = 0;
    const char* const* layerKinds = nullptr;
    const AKeyShortcut* shortcuts = nullptr;
};
