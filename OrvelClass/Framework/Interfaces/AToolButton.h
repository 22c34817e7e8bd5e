#pragma once
// The widget of kind "ToolButton": an icon button that selects a tool of its
// document's tool manager. Its look follows its value: the enabled colours
// and pen 12 while 0, the colours swapped and pen 13 otherwise.

#include <cstdint>

#include "AIButton.h"
#include "String.h"

class AToolManager;

class AToolButton : public AIButton {
public:
    AToolButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    void SetSelected(int32_t on) override;
    void SetEnabled(int32_t on) override;
    void SetValue(int32_t value) override;
    // False: a press is acted on without the toolkit's own handling.
    bool HandlesPressEvent() override;
    void Press(int32_t code) override;

    virtual void SetTarget(AToolManager* target);
    virtual void SetToolName(const String& name);
    virtual String GetToolName();
    virtual void UpdateLook();

private:
    AToolManager* target = nullptr;
    String toolName;
};
