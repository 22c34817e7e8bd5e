/*
 * Opens a popup menu at a chosen point: OpenAt stores the origin, and the popup-open event passes
 * it to the toolkit. Other events go on to APopupMenu.
 */
#include "AContextMenu.h"

#include "NotifyCodes.h"

AContextMenu::AContextMenu(ACommandHandler* owner, intptr_t unused, const String& module, const String& name)
    : APopupMenu(owner, unused, module, name)
{}

AContextMenu::AContextMenu(ACommandHandler* owner, intptr_t unused) : APopupMenu(owner, unused) {}

void AContextMenu::HandleEvent(int32_t code)
{
    if (code == NFY_INIT) {
        APopupMenu::HandleEvent(0);
        SetPositionMode();
    } else if (code == NFY_POPUP_OPEN) {
        ApplyOrigin();
    } else {
        APopupMenu::HandleEvent(code);
    }
}

void AContextMenu::SetPositionMode()
{
    MENU_SetPosMode(GetHandle(), 4);
}

void AContextMenu::ApplyOrigin()
{
    MENU_SetMenuOrigin(GetHandle(), originX, originY);
}

void AContextMenu::OpenAt(int16_t x, int16_t y)
{
    originX = x;
    originY = y;
    // The origin must be stored before this, since the open event reads it.
    Menu().OpenProcess();
    if (RES_IsLive(GetHandle()))
        Invalidate(0);
}
