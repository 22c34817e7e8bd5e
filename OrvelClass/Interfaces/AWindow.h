#pragma once
// Wraps a toolkit window loaded by name from a resource module. The wrapper
// is the toolkit window's client: its client word holds the AWindow, which
// is how the application finds the window (and the document behind it) from
// the toolkit's active window. The owner is the command handler behind the
// window, a document or the application.

#include <cstdint>

#include "ACommandHandler.h"
#include "RES.h"
#include "String.h"

class AWindow : public ACommandHandler {
public:
    // Loads the window; with a parent window it becomes a child window.
    AWindow(ACommandHandler* owner, AWindow* parent, intptr_t unused, const String& module, const String& name);
    // Forgets the menubar and terminates the toolkit window when it still exists.
    ~AWindow() override;

    virtual ACommandHandler* GetOwner();
    virtual RES_Obj GetToolkitWindow();
    virtual void Show();
    virtual bool IsActiveWindow();
    virtual bool IsChildWindow();

    // The wrapper of a toolkit window, or null.
    static AWindow* FromToolkit(RES_Obj window);

private:
    ACommandHandler* owner;
    RES_Obj window = nullptr;
    String moduleName;
    String windowName;
    int32_t childWindow = 0;
};
