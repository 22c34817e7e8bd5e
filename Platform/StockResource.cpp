// The table of stock resources.
#include "StockResource.h"

#include "ResObject.h"

#include <map>
#include <utility>

RES_Obj STOCK_Get(ResKind kind, const std::string& key, const std::function<void(RES_Obj)>& fill)
{
    static auto* table = new std::map<std::pair<ResKind, std::string>, ResObject*>;
    ResObject*& slot = (*table)[{kind, key}];
    if (!ResObject::IsLive(slot)) {
        static const char* const names[] = {"Window", "Widget", "MenuBar", "Menu", "Alert", "StringList", "String",
            "Color", "Pen", "Pattern", "Font", "Cursor", "Icon", "Module"};
        slot = new ResObject(kind, names[static_cast<int>(kind)], std::string());
        slot->shares = 1; // the table's own: handles never free a stock object
        fill(slot);
    }
    return slot;
}
