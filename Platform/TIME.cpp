// Time values.
#include "TIME.h"

#include "Backend.h"
#include "SystemDriver.h"

namespace {

// Supplies time values in milliseconds, taking the present from the system driver's clock and
// doing plain arithmetic on the rest.
int64_t Now()
{
    return Backend::System().ClockMillis();
}

} // namespace

void TIME_QueryCurVal(TIME_Val* now)
{
    now->millis = Now();
}

void TIME_MillisecsToVal(int64_t millis, TIME_Val* out)
{
    out->millis = millis;
}

void TIME_ValAdd(TIME_Val* value, const TIME_Val* addend)
{
    value->millis += addend->millis;
}

int32_t TIME_ValCmp(const TIME_Val* a, const TIME_Val* b)
{
    return a->millis > b->millis ? 1 : (a->millis < b->millis ? -1 : 0);
}

// Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
uint32_t TIME_GetCurMillisecs()
{
    return static_cast<uint32_t>(Now());
}
