// The drawn mesh at 100k and 1M elements: the overlap check after a move by the
// grid of screen boxes against the pair loop, clearing half the mesh and undoing
// it, a redraw, the first redraw of a whole mesh after it is read, and deleting a
// mesh whose nodes carry icons against one without.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "Driver.h"
#include "GridMesh.h"
#include "RES.h"
#include "RLIB.h"
#include "WIN.h"

namespace {

// The world scaled by 10 as the screen.
class BenchView : public ALayer {
public:
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        return AScreenPoint{int32_t(std::lround(p.x * 10)), int32_t(std::lround(-p.y * 10))};
    }
};

// The whole mesh of the given side in a 400 x 300 canvas, as a document opens: many elements to a pixel.
class FittedView : public ALayer {
public:
    explicit FittedView(double side) : scale_(290.0 / side) {}
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        return AScreenPoint{int32_t(std::lround(5 + p.x * scale_)), int32_t(std::lround(295 - p.y * scale_))};
    }

private:
    double scale_;
};

// Moves the nodes of the leftmost tenth by 0.3 to the right and sorts the
// elements into unchanged, moved whole and deformed.
struct Drag {
    YBlock<AElement*> lists[3];
    explicit Drag(AGraphicMesh& mesh)
    {
        double limit = std::sqrt(mesh.ElementCount() / 2.0) / 10;
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            APoint p = mesh.NodeAt(i)->GetPosition();
            if (p.x < limit)
                mesh.NodeAt(i)->SetPosition(APoint(p.x + 0.3, p.y));
        }
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AElement* e = mesh.ElementAt(i);
            int n = 0;
            for (uint16_t k = 0; k < 3; ++k)
                n += e->GetNode(k)->GetPosition().x < limit + 0.3 ? 1 : 0;
            lists[n == 0 ? 0 : n == 3 ? 1 : 2].InsertAt(e, -1);
        }
    }
};

void BM_ValidateMoveGrid(benchmark::State& state)
{
    BenchView view;
    auto mesh = GridMesh(state.range(0));
    Drag drag(*mesh);
    for (auto _ : state) {
        bool valid = mesh->ValidateMove(&view, drag.lists[0], drag.lists[1], drag.lists[2], AScreenRect{}, 0);
        if (!valid)
            state.SkipWithError("the drag should be valid");
    }
    state.counters["moved"] = drag.lists[1].Count() + drag.lists[2].Count();
}

void BM_ValidateMovePairs(benchmark::State& state)
{
    BenchView view;
    auto mesh = GridMesh(state.range(0));
    Drag drag(*mesh);
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->ValidateMoveByPairs(&view, drag.lists[0], drag.lists[1], drag.lists[2]));
}

// Clear of half the mesh (every other element selected) and its undo.
void BM_ClearHalfAndUndo(benchmark::State& state)
{
    auto mesh = GridMesh(state.range(0));
    for (int32_t i = 0; i < mesh->ElementCount(); i += 2)
        mesh->GraphicElementAt(i)->SelectItem(nullptr);
    AObject* taken = nullptr;
    for (auto _ : state) {
        taken = mesh->TakeSelection(nullptr, taken);
        mesh->RestoreTaken(nullptr, taken);
    }
    delete taken;
}

// A widget of a headless window to draw into.
RES_Obj OpenCanvas()
{
    char name[] = "/tmp/tessorand-bench-res-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        return nullptr;
    close(fd);
    std::ofstream(name) << "module Canvas\n  window wCanvas\n    box 0 0 400 300\n    label \"Canvas\"\n"
                           "    object Wgt View*Wgt\n      box 0 0 400 300\n    end\n  end\nend\n";
    int32_t loaded = RLIB_LoadLibFile("Bench", name);
    std::remove(name);
    if (loaded != 1)
        return nullptr;
    RES_Obj window = WIN_Load("Canvas", "wCanvas");
    WIN_Init(window);
    WIN_Show(window);
    return RES_FindChild(window, "View*Wgt");
}

// A full redraw of the screen drawing pass (fills and edges) on the headless
// back end; the recorded calls are dropped after each round.
void BM_Redraw(benchmark::State& state)
{
    Driver driver;
    RES_Obj widget = OpenCanvas();
    if (widget == nullptr) {
        state.SkipWithError("no canvas");
        return;
    }
    BenchView view;
    auto mesh = GridMesh(state.range(0));
    for (int32_t i = 0; i < mesh->ElementCount(); i += 3)
        mesh->GraphicElementAt(i)->SelectItem(nullptr);
    const AScreenRect all{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 2, INT32_MAX / 2};
    for (auto _ : state) {
        mesh->DrawIfInRect(&view, intptr_t(widget), all);
        state.PauseTiming();
        driver.ClearDrawing();
        state.ResumeTiming();
    }
}

// The first redraw after a document is read: the whole mesh in the canvas, no screen position or
// box known yet (the drawing works them out); nothing selected.
void BM_RedrawFittedFirst(benchmark::State& state)
{
    Driver driver;
    RES_Obj widget = OpenCanvas();
    if (widget == nullptr) {
        state.SkipWithError("no canvas");
        return;
    }
    auto mesh = GridMesh(state.range(0));
    FittedView view(std::sqrt(double(state.range(0)) / 2) + 1);
    const AScreenRect all{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 2, INT32_MAX / 2};
    for (auto _ : state) {
        state.PauseTiming();
        mesh->InvalidateNodePositions(&view);
        driver.ClearDrawing();
        state.ResumeTiming();
        mesh->DrawIfInRect(&view, intptr_t(widget), all);
    }
}

// Deleting the mesh, with an icon on every node or without.
void BM_DeleteMesh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = GridMesh(1000000);
        if (state.range(0))
            for (int32_t i = 0; i < mesh->NodeCount(); ++i)
                mesh->SetNodeIcon(mesh->GraphicNodeAt(i), 1);
        state.ResumeTiming();
        mesh.reset();
    }
}

} // namespace

BENCHMARK(BM_ValidateMoveGrid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateMovePairs)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearHalfAndUndo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFittedFirst)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteMesh)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
