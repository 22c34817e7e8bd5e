#pragma once
// A toolkit menu wrapped as an interface object, built or loaded by the
// program and then run. The menu object goes with the wrapper.

#include <cstdint>

#include "AOIWidget.h"
#include "AToolkitMenu.h"

class APopupMenu : public AOIWidget {
public:
    // The menu resource of the module.
    APopupMenu(ACommandHandler* owner, intptr_t unused, const String& module, const String& name);
    // An empty menu.
    APopupMenu(ACommandHandler* owner, intptr_t unused);
    ~APopupMenu() override;

    // After the initialisation notification, Prepare.
    void HandleEvent(int32_t code) override;
    virtual void Prepare();

    void GoFirst() { Menu().GoFirst(); }
    void GoNext() { Menu().GoNext(); }
    void GoLast() { Menu().GoLast(); }
    bool GoLabel(const String& label) { return Menu().GoLabel(label); }
    bool IsOk() { return Menu().IsOk(); }
    void AddItem() { Menu().AddItem(); }
    void AddSeparator() { Menu().AddSeparator(); }
    void SetCurrentItemLabel(const String& label) { Menu().CurSetLabel(label); }
    void SetCurrentChecked(bool checked) { Menu().CurSetChecked(checked); }
    void SetCurrentCheckMode(int16_t mode) { Menu().CurSetCheckedMode(mode); }
    // The current item shows its label in the font; the handle's share ends
    // with the call, the item keeps one of its own.
    void SetCurrentItemFont(AFontHandle font) { Menu().CurSetFont(font.GetFont()); }
    void RemoveCurrent() { Menu().RemoveElt(); }
    String GetChosenLabel() { return Menu().ChosenGetLabel(); }
    MENU_Obj GetHandle() { return GetToolkitObject(); }
    void RemoveAll();

protected:
    AToolkitMenu Menu() { return AToolkitMenu(GetToolkitObject()); }

private:
    bool shared = false; // a loaded menu holds a share
};
