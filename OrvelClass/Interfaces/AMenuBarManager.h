#pragma once
// Finds menu items of the current menubar by their 16-bit command number (one
// level of submenus) and enables, shows, checks and relabels them; turns a
// chosen item into a command offered to the application; keeps the mark that
// the menus need an update, which the main loop's idle step consumes.

#include <cstdint>

#include "AObject.h"
#include "String.h"

class AMenuBarManager : public AObject {
public:
    // Becomes the current manager.
    AMenuBarManager();
    ~AMenuBarManager() override;

    static AMenuBarManager* Current();

    // Each finds the item; when no menubar is current or no item has the
    // number, nothing happens.
    void SetMenuItemEnabled(int16_t number, bool on);
    void SetMenuItemVisible(int16_t number, bool on);
    void SetNextMenuItemVisible(int16_t number, bool on);
    bool IsMenuItemEnabled(int16_t number);
    void SetMenuItemChecked(int16_t number, bool on);
    void SetMenuItemLabel(int16_t number, const String& label);

    void DisableAllMenuItems();
    // The menu-enabling pass: disable every item, let the application and
    // its active document enable theirs, clear the mark.
    void UpdateAllMenus();

    static void MarkMenusDirty();
    static void ClearMenusDirty();
    // The mark, or false when no menubar is current.
    static bool MenusNeedUpdate();
};
