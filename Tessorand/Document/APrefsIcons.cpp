/*
 * Works as a list of icons that switches between panels of the same window. Fill hides every panel
 * but the first item's, and CellClicked swaps the shown panel for the clicked item's. Both find
 * panels by item name through PanelOf, and shownPanel_ remembers which one to hide next.
 */
#include "APrefsIcons.h"

#include "AOIPanel.h"
#include "AWindow.h"
#include "LBOX.h"

APrefsIcons::APrefsIcons(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AIconsListBox(owner, parent, object)
{}

AOIWidget* APrefsIcons::Create(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW APrefsIcons(owner, parent, object);
}

AOIWidget* APrefsIcons::PanelOf(int32_t index)
{
    AWindow* window = GetWindow();
    if (window == nullptr) {
        return nullptr;
    }
    return window->FindWidget(GetItemName(index) + "*Panel");
}

void APrefsIcons::Fill()
{
    LoadIcons();
    // The first panel is only remembered, not shown, so it has to be visible already.
    shownPanel_ = PanelOf(0);
    for (int32_t i = 1; i < GetItemCount(); ++i) {
        if (AOIWidget* panel = PanelOf(i)) {
            panel->Hide();
        }
    }
}

void APrefsIcons::CellClicked(int32_t cell, int32_t code, const AScreenRect16& rect)
{
    AIconsListBox::CellClicked(cell, code, rect);
    // Cell rows count from 1, items from 0: row 3 is item 2.
    AOIWidget* panel = PanelOf(LBOX_CellRow(cell) - 1);
    // An item without a panel leaves the present one in view.
    if (panel == nullptr || panel == shownPanel_) {
        return;
    }
    if (shownPanel_ != nullptr) {
        shownPanel_->Hide();
    }
    panel->Show();
    shownPanel_ = panel;
}
