// The grid operations that run on every mouse move and menu update, on a grid
// of 32767 x 32767 lines with 100,000 selected blocks: the block under a
// point, the status text and the icon check of the menus, each against the
// linear scans they replace.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "ACellValueCursor.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AScaleManager.h"

namespace {

struct Fixture {
    Fixture()
    {
        layer = new AGridLayer(nullptr, nullptr, String("Grid"), nullptr);
        layer->SetScaleManager(&scale);
        const AScreenRect rect{0, 0, 800, 600};
        const ARect world = layer->ScreenRectToWorld(rect);
        // Cells small enough for the line limit in both directions.
        grid = new AGraphicGrid(layer, rect, 0, world.GetWidth() / 40000, world.GetHeight() / 40000);
        layer->SetGrid(grid);
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> column(1, grid->GetColumnCount());
        std::uniform_int_distribution<int32_t> row(1, grid->GetRowCount());
        while (grid->CountSelectedBlocks() < 100000) {
            const ABlockId block(row(random), column(random));
            grid->SelectBlock(block);
            grid->SetBlockIcon(block, 3);
        }
    }
    ~Fixture() { delete layer; }

    AScaleManager scale;
    AGridLayer* layer;
    AGraphicGrid* grid;
};

Fixture& World()
{
    static Fixture* world = new Fixture;
    return *world;
}

// The smallest index from 1 whose offset is greater than d, scanning every line.
int32_t LinearBlock(AGraphicGrid* grid, bool columns, double d)
{
    const int32_t n = columns ? grid->GetColumnLineCount() : grid->GetRowLineCount();
    int32_t i = 1;
    while (i < n - 1 && (columns ? grid->GetColumnLinePos(i) : grid->GetRowLinePos(i)) <= d) {
        ++i;
    }
    return i;
}

ABlockId LinearBlockAt(AGraphicGrid* grid, const APoint& p)
{
    return ABlockId(LinearBlock(grid, false, p.y - grid->GetRect().GetY()),
                    LinearBlock(grid, true, p.x - grid->GetRect().GetX()));
}

// Points along the grid's far half, where a linear scan runs longest.
AScreenPoint PointOf(int64_t i)
{
    return AScreenPoint{int32_t(400 + i % 399), int32_t(300 + (i * 7) % 299)};
}

void BM_BlockAtScreenPoint(benchmark::State& state)
{
    Fixture& w = World();
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.grid->BlockAtScreenPoint(w.layer, PointOf(i++)));
    }
}
BENCHMARK(BM_BlockAtScreenPoint)->Unit(benchmark::kMicrosecond);

void BM_BlockAtScreenPointLinear(benchmark::State& state)
{
    Fixture& w = World();
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LinearBlockAt(w.grid, w.layer->ScreenToWorld(PointOf(i++))));
    }
}
BENCHMARK(BM_BlockAtScreenPointLinear)->Unit(benchmark::kMicrosecond);

void BM_StatusText(benchmark::State& state)
{
    Fixture& w = World();
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.layer->FormatPosition(PointOf(i++)));
    }
}
BENCHMARK(BM_StatusText)->Unit(benchmark::kMicrosecond);

void BM_StatusTextLinear(benchmark::State& state)
{
    Fixture& w = World();
    int64_t i = 0;
    for (auto _ : state) {
        const AScreenPoint p = PointOf(i++);
        const ABlockId block = LinearBlockAt(w.grid, w.layer->ScreenToWorld(p));
        char text[40];
        std::snprintf(text, sizeof text, "Row: %-6d Col: %-6d", block.Row(), block.Column());
        benchmark::DoNotOptimize(w.layer->ALayer::FormatPosition(p) + String(text));
    }
}
BENCHMARK(BM_StatusTextLinear)->Unit(benchmark::kMicrosecond);

void BM_MenuIconCheck(benchmark::State& state)
{
    Fixture& w = World();
    for (auto _ : state) {
        int32_t icon = 0;
        benchmark::DoNotOptimize(w.grid->GetSharedSelectedIcon(&icon));
    }
}
BENCHMARK(BM_MenuIconCheck)->Unit(benchmark::kMicrosecond);

// The first menu update after a block was selected or deselected, which the
// counts of selected blocks per icon answer without a walk. The change itself
// is not timed: removing a value costs a pass over its map.
void BM_MenuIconCheckAfterChange(benchmark::State& state)
{
    Fixture& w = World();
    const ABlockId block(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        // Every selected block keeps icon 3, as the scans below expect.
        if (w.grid->IsBlockSelected(block)) {
            w.grid->DeselectBlock(block);
        } else {
            w.grid->SelectBlock(block);
            w.grid->SetBlockIcon(block, 3);
        }
        state.ResumeTiming();
        int32_t icon = 0;
        benchmark::DoNotOptimize(w.grid->GetSharedSelectedIcon(&icon));
    }
}
BENCHMARK(BM_MenuIconCheckAfterChange)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Every block, column by column, as the menu pass would scan them; on the full
// grid of about 10^9 blocks this takes minutes: measured once over the first
// 1000 columns (a thirty-third of the grid).
void BM_MenuIconCheckLinear(benchmark::State& state)
{
    Fixture& w = World();
    const int32_t columns = int32_t(state.range(0));
    for (auto _ : state) {
        int32_t shared = -1;
        bool differ = false;
        for (int32_t c = 1; c <= columns && !differ; ++c) {
            for (int32_t r = 1; r <= w.grid->GetRowCount(); ++r) {
                const ABlockId block(r, c);
                if (!w.grid->IsBlockSelected(block)) {
                    continue;
                }
                const int32_t icon = w.grid->GetBlockIcon(block);
                differ = shared != -1 && icon != shared;
                shared = icon;
                if (differ) {
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(shared);
    }
    state.counters["columns"] = columns;
}
BENCHMARK(BM_MenuIconCheckLinear)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
