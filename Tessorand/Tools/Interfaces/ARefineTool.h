#pragma once
// Refines the selected elements of the mesh. Run when its command button is pressed.

#include "AImmediateTool.h"

class ARefineTool : public AImmediateTool {
public:
    ARefineTool(AToolManager* manager, AImmediateToolRecord* record);

    // While the mesh has selected elements.
    int32_t IsEnabled() override;
    void Perform() override;

    static AImmediateTool* Create(AToolManager* manager, AImmediateToolRecord* record);
};
