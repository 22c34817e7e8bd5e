#pragma once
// A view of a toolkit menu through its item cursor: every Cur operation works
// on the current item, the Go operations move the cursor.

#include <cstdint>

#include "MENU.h"
#include "NotifyCodes.h"
#include "String.h"

class AToolkitMenu {
public:
    explicit AToolkitMenu(MENU_Obj menu) : menu(menu) {}

    MENU_Obj GetMenu() const { return menu; }

    void GoFirst() { MENU_GoFirst(menu); }
    void GoNext() { MENU_GoNext(menu); }
    void GoLast() { MENU_GoLast(menu); }
    void GoIndex(int32_t index) { MENU_GoIndex(menu, index); }
    bool GoLabel(const String& label) { return MENU_GoLabel(menu, label.CStr()); }
    // Only the low 16 bits of the id are passed.
    bool GoId(int32_t id) { return MENU_GoId(menu, static_cast<int16_t>(id)); }
    bool IsOk() { return MENU_IsOk(menu); }
    int32_t CurGetIndex() { return MENU_CurGetIndex(menu); }
    bool CurIsSeparator() { return MENU_CurIsSeparator(menu); }
    bool CurIsVisible() { return MENU_CurIsVisible(menu); }
    bool CurIsEnabled() { return MENU_CurIsEnabled(menu); }
    bool CurIsActive() { return MENU_CurIsActive(menu); }
    MENU_Obj CurGetSubMenu() { return MENU_CurGetSubMenu(menu); }
    String CurGetLabel() { return String(MENU_CurGetLabel(menu).c_str()); }
    void CurSetLabel(const String& label) { MENU_CurSetLabel(menu, label.CStr()); }
    intptr_t CurGetClientData() { return MENU_CurGetClientData(menu); }
    void CurSetClientData(intptr_t data) { MENU_CurSetClientData(menu, data); }
    void CurSetId(int32_t id) { MENU_CurSetId(menu, static_cast<int16_t>(id)); }
    void CurSetChecked(bool checked) { MENU_CurSetChecked(menu, checked); }
    int16_t CurGetCheckMode() { return MENU_CurGetCheckMode(menu); }
    void CurSetCheckedMode(int16_t mode) { MENU_CurSetCheckedMode(menu, mode); }
    RES_Obj CurGetUncheckedIcon() { return MENU_CurGetUncheckedIcon(menu); }
    void CurSetUncheckedIcon(RES_Obj icon) { MENU_CurSetUncheckedIcon(menu, icon); }
    // The font of the current item's menu widget; the item keeps its own share.
    RES_Obj CurGetFont() { return MENU_CurGetFont(menu); }
    void CurSetFont(RES_Obj font) { MENU_CurSetFont(menu, font); }
    void CurSetEnabled(bool enabled) { MENU_CurSetEnabled(menu, enabled); }
    void AddItem() { MENU_AddItem(menu); }
    void AddSeparator() { MENU_AddSeparator(menu); }
    void AddSubMenu(const String& label) { MENU_AddSubMenu(menu, label.CStr()); }
    void RemoveElt() { MENU_RemoveElt(menu); }
    String ChosenGetLabel() { return String(MENU_ChosenGetLabel(menu).c_str()); }
    intptr_t ChosenGetClientData() { return MENU_ChosenGetClientData(menu); }
    bool HasChoice() { return MENU_HasChoice(menu); }
    void OpenProcess() { MENU_OpenProcess(menu); }
    // Initialises the menu object unless the toolkit marks it initialised.
    void Init()
    {
        if (!RES_IsInitialized(menu))
            RES_Notify(menu, NFY_INIT);
    }

    // Usable: visible, enabled, active and not a separator.
    bool CurIsUsable() { return CurIsVisible() && CurIsEnabled() && CurIsActive() && !CurIsSeparator(); }

private:
    MENU_Obj menu;
};
