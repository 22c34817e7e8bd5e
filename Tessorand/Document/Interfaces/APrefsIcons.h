#pragma once

#include <cstdint>

#include "AIconsListBox.h"

class AOIPanel;

// The icon list of the preferences dialog (kind "PrefsIcons"): each icon names
// the panel "name*Panel" of the dialog; a click shows the clicked icon's panel in
// place of the one shown before.
class APrefsIcons : public AIconsListBox {
public:
    APrefsIcons(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);
    ~APrefsIcons() override = default;

    static AOIWidget* Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t extra);

    // Loads the icons and hides every panel but the first icon's.
    void Fill() override;
    void CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect) override;

    AOIWidget* GetShownPanel() const { return shownPanel_; }

private:
    AOIWidget* PanelOf(int32_t index);

    AOIWidget* shownPanel_ = nullptr;
};
