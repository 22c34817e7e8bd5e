/*
 * Keeps one current menu manager and one dirty flag for the whole program, and runs the menu
 * update. The single item operations are empty here.
 */
#include "AMenuBarManager.h"

#include "AApplication.h"

namespace {
AMenuBarManager* gCurrentManager = nullptr;
int32_t gMenusDirty = 0;
}  // namespace

AMenuBarManager::AMenuBarManager()
{
    gCurrentManager = this;
}

AMenuBarManager::~AMenuBarManager()
{
    // A newer manager may have taken over; destroying an older one must not clear it.
    if (gCurrentManager == this)
        gCurrentManager = nullptr;
}

AMenuBarManager* AMenuBarManager::Current()
{
    return gCurrentManager;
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
    return gMenusDirty != 0;
}

void AMenuBarManager::SetMenuItemEnabled(int16_t, bool) {}
void AMenuBarManager::SetMenuItemVisible(int16_t, bool) {}
void AMenuBarManager::SetNextMenuItemVisible(int16_t, bool) {}
bool AMenuBarManager::IsMenuItemEnabled(int16_t)
{
    return false;
}
void AMenuBarManager::SetMenuItemChecked(int16_t, bool) {}
void AMenuBarManager::SetMenuItemLabel(int16_t, const String&) {}

void AMenuBarManager::DisableAllMenuItems() {}

void AMenuBarManager::UpdateAllMenus()
{
    // Everything is disabled first, so an item that nobody enables during the offer stays
    // disabled.
    DisableAllMenuItems();
    if (AApplication* application = AApplication::Current())
        application->OfferMenuUpdate();
    // Cleared last, so marks made during the update are dropped too.
    ClearMenusDirty();
}
