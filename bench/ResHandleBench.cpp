// Toolkit handle lookups: the same cost however many objects exist, and a
// stale handle is refused as cheaply as a live one is found.
#include <benchmark/benchmark.h>

#include <vector>

#include "MENU.h"
#include "RES.h"

namespace {

std::vector<MENU_Obj> MakeMenus(int64_t count)
{
    std::vector<MENU_Obj> menus;
    for (int64_t i = 0; i < count; ++i)
        menus.push_back(MENU_Create());
    return menus;
}

void BM_LiveHandleLookup(benchmark::State& state)
{
    std::vector<MENU_Obj> menus = MakeMenus(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RES_GetKind(menus[i]));
        i = (i + 7919) % menus.size();
    }
    for (MENU_Obj menu : menus)
        MENU_Terminate(menu);
}
BENCHMARK(BM_LiveHandleLookup)->Range(16, 1 << 16);

void BM_StaleHandleCheck(benchmark::State& state)
{
    std::vector<MENU_Obj> menus = MakeMenus(state.range(0));
    MENU_Obj stale = menus.back();
    MENU_Terminate(stale);
    menus.pop_back();
    menus.push_back(MENU_Create()); // takes the freed slot
    for (auto _ : state)
        benchmark::DoNotOptimize(RES_IsLive(stale));
    for (MENU_Obj menu : menus)
        MENU_Terminate(menu);
}
BENCHMARK(BM_StaleHandleCheck)->Range(16, 1 << 16);

} // namespace
