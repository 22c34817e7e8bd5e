#pragma once
// Base of the tools that act once when their command button is pressed.

#include <cstdint>

#include "AObject.h"

class ALayerView;
class AToolManager;
struct AImmediateToolRecord;

class AImmediateTool : public AObject {
public:
    AImmediateTool(AToolManager* manager, AImmediateToolRecord* record);
    ~AImmediateTool() override = default;
    AImmediateTool(const AImmediateTool&) = delete;
    AImmediateTool& operator=(const AImmediateTool&) = delete;

    virtual void AttachLayer(ALayerView* layer);
    virtual void DetachLayer();
    virtual bool IsAttached();
    virtual int32_t IsEnabled();
    // The action, run when the command button is pressed.
    virtual void Perform();
    virtual ALayerView* GetLayer();

    AToolManager* GetToolManager() const { return manager; }
    AImmediateToolRecord* GetRecord() const { return record; }

private:
    ALayerView* layer = nullptr;
    AToolManager* manager;
    AImmediateToolRecord* record;
};
