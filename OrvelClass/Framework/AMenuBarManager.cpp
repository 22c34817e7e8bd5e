#include "AMenuBarManager.h"

#include "AApplication.h"
#include "ERR.h"
#include "EVENT.h"
#include "MBAR.h"
#include "MENU.h"

namespace {
AMenuBarManager* gCurrentManager = nullptr;
int32_t gMenusDirty = 0;

// Visits every item of the bar but separators, the items of a submenu right
// after the item that holds it (one level deep), with the menu whose cursor
// is on the item, the id of the menu or item that holds it and whether it
// holds a submenu itself. A visit that answers true ends the walk, which
// answers that menu; else null.
template <class Visit>
RES_Obj WalkMenuItems(RES_Obj bar, Visit visit)
{
    for (MBAR_GoFirst(bar); MBAR_IsOk(bar); MBAR_GoNext(bar)) {
        RES_Obj menu = MBAR_CurGetSubMenu(bar);
        if (!menu)
            continue;
        for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
            if (MENU_CurIsSeparator(menu))
                continue;
            RES_Obj sub = MENU_CurGetSubMenu(menu);
            if (visit(menu, MBAR_CurGetId(bar), sub != nullptr))
                return menu;
            if (!sub)
                continue;
            int16_t holder = MENU_CurGetId(menu);
            for (MENU_GoFirst(sub); MENU_IsOk(sub); MENU_GoNext(sub))
                if (!MENU_CurIsSeparator(sub) && visit(sub, holder, false))
                    return sub;
        }
    }
    return nullptr;
}
} // namespace

AMenuBarManager::AMenuBarManager()
{
    gCurrentManager = this;
}

AMenuBarManager::~AMenuBarManager()
{
    if (gCurrentManager == this)
        gCurrentManager = nullptr;
}

AMenuBarManager* AMenuBarManager::Current()
{
    return gCurrentManager;
}

RES_Obj AMenuBarManager::LiveBar()
{
    // The window that showed the bar may have gone without telling.
    if (menuBar && !RES_IsLive(menuBar))
        menuBar = nullptr;
    return menuBar;
}

void AMenuBarManager::SetMenuBar(RES_Obj bar)
{
    menuBar = bar;
    if (!bar)
        return;
    MBAR_GoFirst(bar);
    if (MBAR_IsOk(bar))
        if (RES_Obj first = MBAR_CurGetSubMenu(bar))
            RES_SetNfyProcDS(first, MenuNotify, 0);
}

void AMenuBarManager::ForgetMenuBar(RES_Obj bar)
{
    if (bar == menuBar)
        menuBar = nullptr;
}

void AMenuBarManager::MenuNotify(RES_Obj menu, int32_t code)
{
    // A toolkit callback: no failure may leave it.
    ERR_FRAME(frame, "AMenuBarManager") {
        MENU_DefNfy(menu, code);
        if (code == NFY_MENUS_OPEN)
            if (AApplication* application = AApplication::Current())
                application->IdleUpdateMenus();
    }
    ERR_ON_FAILURE(frame) {
        ERR_Recover(&frame);
    }
}

void AMenuBarManager::MenuItemChosen()
{
    if (!LiveBar())
        return;
    int16_t id = MBAR_ChosenGetId(menuBar);
    if (AApplication* application = AApplication::Current())
        application->OfferCommand(id);
    MarkMenusDirty();
}

RES_Obj AMenuBarManager::FindMenuItem(int16_t number, int16_t* menuId, int16_t* itemId)
{
    if (!LiveBar())
        return nullptr;
    return WalkMenuItems(menuBar, [&](RES_Obj menu, int16_t holder, bool) {
        if (MENU_CurGetId(menu) != number)
            return false;
        *menuId = holder;
        *itemId = number;
        return true;
    });
}

namespace {

// The menu with its cursor on the item, or null.
RES_Obj GoToItem(AMenuBarManager* manager, int16_t number)
{
    int16_t menuId = 0;
    int16_t itemId = 0;
    RES_Obj menu = manager->FindMenuItem(number, &menuId, &itemId);
    if (menu && !MENU_GoId(menu, itemId))
        return nullptr;
    return menu;
}

} // namespace

void AMenuBarManager::SetMenuItemEnabled(int16_t number, bool on)
{
    if (RES_Obj menu = GoToItem(this, number))
        MENU_CurSetEnabled(menu, on);
}

void AMenuBarManager::SetMenuItemVisible(int16_t number, bool on)
{
    if (RES_Obj menu = GoToItem(this, number))
        MENU_CurSetVisibility(menu, on);
}

void AMenuBarManager::SetNextMenuItemVisible(int16_t number, bool on)
{
    if (RES_Obj menu = GoToItem(this, number)) {
        MENU_GoNext(menu);
        MENU_CurSetVisibility(menu, on);
    }
}

bool AMenuBarManager::IsMenuItemEnabled(int16_t number)
{
    RES_Obj menu = GoToItem(this, number);
    return menu && MENU_CurIsEnabled(menu);
}

void AMenuBarManager::SetMenuItemChecked(int16_t number, bool on)
{
    if (RES_Obj menu = GoToItem(this, number))
        MENU_CurSetChecked(menu, on);
}

void AMenuBarManager::SetMenuItemLabel(int16_t number, const String& label)
{
    if (RES_Obj menu = GoToItem(this, number))
        MENU_CurSetLabel(menu, label.CStr());
}

void AMenuBarManager::DisableAllMenuItems()
{
    if (!LiveBar())
        return;
    // An item that holds a submenu keeps its state; its items are disabled.
    WalkMenuItems(menuBar, [](RES_Obj menu, int16_t, bool holdsSubmenu) {
        if (!holdsSubmenu)
            MENU_CurSetEnabled(menu, false);
        return false;
    });
}

void AMenuBarManager::UpdateAllMenus()
{
    DisableAllMenuItems();
    if (AApplication* application = AApplication::Current())
        application->OfferMenuUpdate();
    ClearMenusDirty();
}

void AMenuBarManager::MarkMenusDirty()
{
    gMenusDirty = 1;
}

void AMenuBarManager::ClearMenusDirty()
{
    gMenusDirty = 0;
}

bool AMenuBarManager::MenusNeedUpdate()
{
    return gMenusDirty != 0 && gCurrentManager && gCurrentManager->LiveBar();
}
