// The font a menu item's label is shown in. The item holds one share of it,
// given back when the item goes or gets another font, so that a font loaded
// for one fill of a menu lives as long as the items that show it.
#pragma once

#include "RES.h"

class MenuItemFont {
public:
    MenuItemFont() = default;
    MenuItemFont(const MenuItemFont&) = delete;
    MenuItemFont& operator=(const MenuItemFont&) = delete;
    MenuItemFont(MenuItemFont&& other) noexcept;
    MenuItemFont& operator=(MenuItemFont&& other) noexcept;
    ~MenuItemFont();

    // Takes a share on the font (none for null) and gives back the old one.
    void Set(RES_Obj font);
    // Null for the toolkit's default font, also once the font was freed.
    RES_Obj Get() const;

private:
    void Release();

    RES_Obj font_ = nullptr;
};
