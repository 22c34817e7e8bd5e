// The table of stock resources.
#include "StockResource.h"

#include "ResObject.h"

#include <map>
#include <utility>

// Hands out one shared object for each pair of kind and key, building it on first request or when
// the stored handle is no longer live. The handle enters the table after `fill` has run.
RES_Obj STOCK_Get(ResKind kind, const std::string& key, const std::function<void(ResObject*)>& fill)
{
    // Never deleted, so it outlives static destruction.
    static auto* table = new std::map<std::pair<ResKind, std::string>, RES_Obj>;
    RES_Obj& slot = (*table)[{kind, key}];
    if (!ResObject::IsLive(slot)) {
        // Indexed by the kind's numeric value, so the order must match ResKind.
        static const char* const names[] = {"Window", "Widget", "MenuBar", "Menu", "Alert",  "StringList", "String",
                                            "Color",  "Pen",    "Pattern", "Font", "Cursor", "Icon",       "Module"};
        auto* made = new ResObject(kind, names[static_cast<int>(kind)], std::string());
        made->shares = 1; // the table's own: handles never free a stock object
        made->permanent = kind != ResKind::Module;
        fill(made);
        slot = made->handle;
    }
    return slot;
}
