/*
 * Wraps a toolkit menu, either loaded from a module or newly created, and calls Prepare once the
 * menu is initialized.
 */
#include "APopupMenu.h"

#include "ERR.h"
#include "NotifyCodes.h"
#include "YBlock.h"

APopupMenu::APopupMenu(ACommandHandler* owner, intptr_t, const String& module, const String& name)
{
    RES_Obj menu = RES_LoadInit(module.CStr(), name.CStr());
    RES_Use(menu);
    shared = true;
    CreateFromResource(owner, nullptr, menu);
}

APopupMenu::APopupMenu(ACommandHandler* owner, intptr_t)
{
    // The menu is stored and hooked up first, because Menu works on the stored object and
    // notifications during Init should reach this wrapper.
    CreateFromResource(owner, nullptr, MENU_Create());
    Menu().Init();
}

APopupMenu::~APopupMenu()
{
    RES_Obj menu = GetToolkitObject();
    ERR_DropFailure([&] {
        if (!menu || !RES_IsLive(menu))
            return;
        // Unhooked before termination, so the toolkit's last notifications do not arrive in a
        // wrapper that is being destroyed.
        AttachNotify(false);
        MENU_Terminate(menu);
    });
}

void APopupMenu::HandleEvent(int32_t code)
{
    AOIWidget::HandleEvent(code);
    if (code == NFY_INIT)
        Prepare();
}

void APopupMenu::Prepare() {}

void APopupMenu::RemoveAll()
{
    AToolkitMenu menu = Menu();
    menu.GoFirst();
    // The loop never steps forward itself; it relies on RemoveElt leaving the position on a
    // remaining element.
    while (menu.IsOk())
        menu.RemoveElt();
}
