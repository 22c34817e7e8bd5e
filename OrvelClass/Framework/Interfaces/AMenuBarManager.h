#pragma once
// Finds menu items of the current menubar by their 16-bit command number (one
// level of submenus) and enables, shows, checks and relabels them; turns a
// chosen item into a command offered to the application; keeps the mark that
// the menus need an update, which the main loop's idle step consumes.

#include <cstdint>

#include "AObject.h"
#include "RES.h"
#include "String.h"

class AMenuBarManager : public AObject {
public:
    // Becomes the current manager.
    AMenuBarManager();
    ~AMenuBarManager() override;

    static AMenuBarManager* Current();

    // A window calls it when it becomes active, with its own menubar.
    void SetMenuBar(RES_Obj menuBar);
    // A closing window: when it is the current menubar there is none any more.
    void ForgetMenuBar(RES_Obj menuBar);
    RES_Obj GetMenuBar() { return LiveBar(); }
    // A window calls it for the toolkit's menu-choice event.
    void MenuItemChosen();
    // The menu that holds the item (a submenu for an item inside one), or
    // null; the menu id is the bar's id of the menu (or the parent item's id).
    RES_Obj FindMenuItem(int16_t number, int16_t* menuId, int16_t* itemId);

    // Each finds the item; when no menubar is current or no item has the
    // number, nothing happens.
    void SetMenuItemEnabled(int16_t number, bool on);
    void SetMenuItemVisible(int16_t number, bool on);
    // The item after it, usually a separator.
    void SetNextMenuItemVisible(int16_t number, bool on);
    bool IsMenuItemEnabled(int16_t number);
    void SetMenuItemChecked(int16_t number, bool on);
    void SetMenuItemLabel(int16_t number, const String& label);

    // Items that open a submenu stay as they are; their submenus' items are
    // disabled.
    void DisableAllMenuItems();
    // The menu-enabling pass: disable every item, let the application and
    // its active document enable theirs, clear the mark.
    void UpdateAllMenus();

    static void MarkMenusDirty();
    static void ClearMenusDirty();
    // The mark, or false when no menubar is current.
    static bool MenusNeedUpdate();

    // Installed on the bar's first menu: the toolkit's handling, and when the
    // menus are about to open (158) the idle update of the menus.
    static void MenuNotify(RES_Obj menu, int32_t code);

private:
    // The current menubar while its toolkit object exists, else none.
    RES_Obj LiveBar();

    RES_Obj menuBar = nullptr;
};
