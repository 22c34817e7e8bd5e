// Time values.
#include "TIME.h"

#include <chrono>
#include <utility>

namespace {

std::function<int64_t()>& Clock()
{
    static std::function<int64_t()> clock;
    return clock;
}

int64_t Now()
{
    if (const std::function<int64_t()>& clock = Clock())
        return clock();
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - origin).count();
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

uint32_t TIME_GetCurMillisecs()
{
    return static_cast<uint32_t>(Now());
}

void TIME_SetClock(std::function<int64_t()> clock)
{
    Clock() = std::move(clock);
}
