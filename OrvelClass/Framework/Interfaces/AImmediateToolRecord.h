#pragma once
// The registration of a tool that acts once when its command button is
// pressed: its name, its factory, the logical command-button name ("*"
// matches every command button) and the layer kinds it serves (ended by an
// empty name; "*" serves every kind).

#include "String.h"

class AImmediateTool;
class AToolManager;
struct AImmediateToolRecord;

using AImmediateToolFactory = AImmediateTool* (*)(AToolManager* manager, AImmediateToolRecord* record);

struct AImmediateToolRecord {
    String name;
    AImmediateToolFactory factory = nullptr;
    String buttonName;
    const char* const* layerKinds = nullptr;
};
