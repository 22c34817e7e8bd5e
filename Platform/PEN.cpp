// Pens by number.
#include "PEN.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "StockResource.h"

RES_Obj PEN_LoadById(int32_t id)
{
    if (id < 0 || id > 15)
        PLATFORM_Fail("PEN_LoadById: there is no stock pen " + std::to_string(id));
    return STOCK_Get(ResKind::Pen, std::to_string(id), [id](ResObject* pen) {
        pen->id = static_cast<int16_t>(id);
        // The one number is the width that PEN_GetWidth returns: 0 for pen 0, 2 for pen 3, 3 for
        // pen 5 and 1 for the rest.
        pen->numbers = {id == 0 ? 0 : (id == 3 ? 2 : (id == 5 ? 3 : 1))};
    });
}

RES_Obj PEN_Solid()
{
    // The default pen of every drawing call: the table's answer is kept while it lives.
    static RES_Obj known = nullptr;
    // A pen that has gone since the last call is fetched again.
    if (ResObject::IsLive(known))
        return known;
    return known = STOCK_Get(ResKind::Pen, "solid", [](ResObject* pen) { pen->numbers = {1}; });
}

int32_t PEN_GetWidth(RES_Obj pen)
{
    ResObject* live = ResObject::Check(pen, "PEN_GetWidth");
    if (live->kind != ResKind::Pen)
        PLATFORM_Fail("PEN_GetWidth: the object is not a pen");
    // A pen without numbers counts as one wide.
    return live->numbers.empty() ? 1 : live->numbers[0];
}
