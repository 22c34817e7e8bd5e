#pragma once
// Smooths the selected nodes of the mesh. Run when its command button is pressed.

#include "AImmediateTool.h"

class ASmoothTool : public AImmediateTool {
public:
    ASmoothTool(AToolManager* manager, AImmediateToolRecord* record);

    // While the mesh has selected nodes.
    int32_t IsEnabled() override;
    void Perform() override;

    static AImmediateTool* Create(AToolManager* manager, AImmediateToolRecord* record);
};
