// Cursors by number.
#include "CURS.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "StockResource.h"

// The decimal text of the number is the key given to STOCK_Get; a number outside 0 to 31 fails
// before any lookup.
RES_Obj CURS_LoadById(int32_t id)
{
    if (id < 0 || id > 31)
        PLATFORM_Fail("CURS_LoadById: there is no stock cursor " + std::to_string(id));
    return STOCK_Get(ResKind::Cursor, std::to_string(id), [id](ResObject* c) {
        c->id = static_cast<int16_t>(id);
        c->numbers = {id};
    });
}

int32_t CURS_GetId(RES_Obj cursor)
{
    ResObject* live = ResObject::Check(cursor, "CURS_GetId");
    if (live->kind != ResKind::Cursor)
        PLATFORM_Fail("CURS_GetId: the object is not a cursor");
    // A cursor without numbers answers 0, just as cursor 0 does.
    return live->numbers.empty() ? 0 : live->numbers[0];
}
