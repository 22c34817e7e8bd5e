/*
 * Loads a toolkit window from a module and ties it to its C++ object through the client data,
 * which FromToolkit reads back. The destructor ends the toolkit window too, if it is still live.
 */
#include "AWindow.h"

#include "AMenuBarManager.h"
#include "WIN.h"

AWindow::AWindow(ACommandHandler* windowOwner, AWindow* parent, intptr_t, const String& module, const String& name)
    : owner(windowOwner), moduleName(module), windowName(name)
{
    window = WIN_Load(module.CStr(), name.CStr());
    RES_SetClientData(window, reinterpret_cast<intptr_t>(this));
    if (parent) {
        childWindow = 1;
        WIN_AddChildWin(parent->GetToolkitWindow(), window, 1);
    }
}

AWindow::~AWindow()
{
    // Must come before the window is terminated, as the menu bar is looked up through it.
    if (AMenuBarManager* menus = AMenuBarManager::Current())
        if (window && RES_IsLive(window))
            menus->ForgetMenuBar(WIN_GetMenuBar(window));
    if (window && RES_IsLive(window)) {
        // Cleared first, so FromToolkit returns null during the termination instead of a
        // half-destroyed object.
        RES_SetClientData(window, 0);
        WIN_SelfTerminate(window);
    }
}

ACommandHandler* AWindow::GetOwner()
{
    return owner;
}

RES_Obj AWindow::GetToolkitWindow()
{
    return window;
}

void AWindow::Show()
{
    WIN_Show(window);
}

bool AWindow::IsActiveWindow()
{
    return window && window == WIN_GetActiveWin();
}

bool AWindow::IsChildWindow()
{
    return childWindow != 0;
}

AWindow* AWindow::FromToolkit(RES_Obj toolkitWindow)
{
    if (!toolkitWindow || !RES_IsLive(toolkitWindow))
        return nullptr;
    return reinterpret_cast<AWindow*>(RES_GetClientData(toolkitWindow));
}
