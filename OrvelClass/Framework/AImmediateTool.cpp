/*
 * Base for a tool that remembers the layer view it is attached to; it counts as attached while
 * that pointer is set.
 */
#include "AImmediateTool.h"

AImmediateTool::AImmediateTool(AToolManager* manager, AImmediateToolRecord* record) : manager(manager), record(record)
{}

void AImmediateTool::AttachLayer(ALayerView* next)
{
    layer = next;
}

void AImmediateTool::DetachLayer()
{
    layer = nullptr;
}

bool AImmediateTool::IsAttached()
{
    return layer != nullptr;
}

int32_t AImmediateTool::IsEnabled()
{
    return 1;
}

void AImmediateTool::Perform() {}

ALayerView* AImmediateTool::GetLayer()
{
    return layer;
}
