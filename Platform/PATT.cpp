// Fill patterns by number and the empty pattern.
#include "PATT.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "StockResource.h"

namespace {

ResObject* Pattern(RES_Obj pattern, const char* call)
{
    ResObject* live = ResObject::Check(pattern, call);
    if (live->kind != ResKind::Pattern)
        PLATFORM_Fail(std::string(call) + ": the object is not a pattern");
    return live;
}

void SetBits(ResObject* pattern, uint64_t bits)
{
    // The high half goes first, and PATT_GetBits relies on that order: 0x8040201008040201 is kept
    // as 0x80402010 and 0x08040201.
    pattern->numbers = {static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)),
                        static_cast<int32_t>(static_cast<uint32_t>(bits))};
}

} // namespace

RES_Obj PATT_Empty()
{
    // The default pattern of every drawing call: the table's answer is kept while it lives.
    static RES_Obj known = nullptr;
    // Once the kept pattern has gone, it is fetched anew instead of handing out a dead handle.
    if (ResObject::IsLive(known))
        return known;
    // Having no numbers is what marks a pattern as empty for PATT_IsEmpty.
    return known = STOCK_Get(ResKind::Pattern, "empty", [](ResObject* p) { p->numbers.clear(); });
}

RES_Obj PATT_LoadById(int32_t id)
{
    static const uint64_t table[5] = {~0ull, 0xAA55AA55AA55AA55ull, 0x8800220088002200ull, 0x8040201008040201ull,
                                      0xFF888888FF888888ull};
    // The id indexes the five-entry table, so it must be 0 to 4.
    if (id < 0 || id > 4)
        PLATFORM_Fail("PATT_LoadById: there is no stock pattern " + std::to_string(id));
    return STOCK_Get(ResKind::Pattern, std::to_string(id), [id](ResObject* p) {
        p->id = static_cast<int16_t>(id);
        SetBits(p, table[id]);
    });
}

bool PATT_IsEmpty(RES_Obj pattern)
{
    return Pattern(pattern, "PATT_IsEmpty")->numbers.size() < 2;
}

uint64_t PATT_GetBits(RES_Obj pattern)
{
    ResObject* live = Pattern(pattern, "PATT_GetBits");
    // An all-zero pattern would also give 0, so use PATT_IsEmpty to recognise the empty one.
    if (live->numbers.size() < 2)
        return 0;
    // Going through uint32_t keeps a negative low half from spreading its sign over the high half.
    return (uint64_t(static_cast<uint32_t>(live->numbers[0])) << 32) | static_cast<uint32_t>(live->numbers[1]);
}
