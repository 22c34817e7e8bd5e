#pragma once
// A popup menu that opens at a given point.

#include <cstdint>

#include "APopupMenu.h"

class AContextMenu : public APopupMenu {
public:
    AContextMenu(ACommandHandler* owner, intptr_t unused, const String& module, const String& name);
    AContextMenu(ACommandHandler* owner, intptr_t unused);
    ~AContextMenu() override = default;

    // 0: position mode after the initialisation; 152 (about to open): the
    // stored point becomes the menu's origin.
    void HandleEvent(int32_t code) override;
    virtual void SetPositionMode();
    virtual void ApplyOrigin();

    // Runs the menu at the point, then invalidates it; the choice is read
    // afterwards.
    void OpenAt(int16_t x, int16_t y);

private:
    int16_t originX = 0;
    int16_t originY = 0;
};
