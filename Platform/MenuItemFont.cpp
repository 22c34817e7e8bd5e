#include "MenuItemFont.h"

#include "RES.h"
#include "ResObject.h"

#include <utility>

MenuItemFont::MenuItemFont(MenuItemFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

MenuItemFont& MenuItemFont::operator=(MenuItemFont&& other) noexcept
{
    if (this != &other) {
        Release();
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

MenuItemFont::~MenuItemFont()
{
    Release();
}

void MenuItemFont::Set(RES_Obj font)
{
    // The new share first: the font may be the one held already.
    if (font)
        RES_Use(font);
    Release();
    font_ = font;
}

RES_Obj MenuItemFont::Get() const
{
    return ResObject::IsLive(font_) ? font_ : nullptr;
}

void MenuItemFont::Release()
{
    // At shutdown the font may go before the menu that showed it.
    if (ResObject::IsLive(font_))
        RES_Release(font_);
    font_ = nullptr;
}
