// The traces of a 5,000-point lasso and a 500-vertex polyline drawn on the
// headless back end as they grow: only the new segment (and the markers it
// may cross) after each point, against the whole trace after each point.
// Reports the segments drawn per trace and whether both forms leave the same
// raster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ALassoTracker.h"
#include "ALayer.h"
#include "APolylineTracker.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "AWindow.h"
#include "Driver.h"
#include "RLIB.h"

namespace {

const char* kResources = R"(
module TraceBench
  window wTrace
    box 0 0 1000 700
    label "Trace"
    object SArea A*Scroller
      box 0 0 980 680
    end
  end
end
)";

constexpr int32_t kLassoPoints = 5000;
constexpr int32_t kPolylineVertices = 500;

// A path that runs in rows to and fro, with the given step along a row.
std::vector<AScreenPoint> ZigZag(int32_t count, int32_t step, int32_t rowGap)
{
    const int32_t perRow = 760 / step;
    std::vector<AScreenPoint> points;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = i / perRow;
        const int32_t column = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
        points.push_back(AScreenPoint{20 + column * step, 20 + row * rowGap});
    }
    return points;
}

// The lasso and the polyline as they are, or drawing their whole trace after
// every point as the baseline.
class FullLasso : public ALassoTracker {
public:
    using ALassoTracker::ALassoTracker;
    bool full = false;

protected:
    void DrawAddedPoint(int32_t index) override
    {
        if (full)
            DrawTrace(GetLayer());
        else
            ALassoTracker::DrawAddedPoint(index);
    }
};

class FullPolyline : public APolylineTracker {
public:
    using APolylineTracker::APolylineTracker;
    bool full = false;

protected:
    void DrawAddedVertex(int32_t index) override
    {
        if (full)
            DrawTrace(GetLayer());
        else
            APolylineTracker::DrawAddedVertex(index);
    }
};

class Scene {
public:
    Scene()
    {
        char name[] = "/tmp/tessorand-bench-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
            std::ofstream(name) << kResources;
            RLIB_LoadLibFile("TraceBench", name);
            std::remove(name);
        }
        window = A_NEW AWindow(nullptr, nullptr, 0, "TraceBench", "wTrace");
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        layer = A_NEW ALayer(&handler, scroller, AScreenPoint{}, String("Maps"), nullptr);
        layer->SetScaleManager(&scale);
        scroller->FitScrollArea(nullptr);
        driver.RunUntilIdle();
    }
    ~Scene()
    {
        window->Close(false);
        RLIB_UnloadAll();
    }
    bool Ready() const { return scroller != nullptr; }

    // Segments drawn since the drawing was cleared.
    int64_t Segments() const
    {
        int64_t segments = 0;
        for (const DrawCall& call : driver.Drawing()) {
            if (call.shape == DRAW_SHAPE_LINE)
                ++segments;
            else if (call.shape == DRAW_SHAPE_POLYGON && !call.points.empty())
                segments += int64_t(call.points.size()) - 1;
        }
        return segments;
    }
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> pixels;
        for (int16_t y = 0; y < 680; ++y)
            for (int16_t x = 0; x < 980; ++x)
                pixels.push_back(driver.Pixel(x, y));
        return pixels;
    }

    Driver driver;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    ALayer* layer = nullptr;
    AScaleManager scale;
    ACommandHandler handler;
};

// Draws one lasso; answers the segments drawn and the raster left.
std::pair<int64_t, std::vector<uint32_t>> DrawLasso(Scene& scene, const std::vector<AScreenPoint>& path, bool full,
                                                    bool keepRaster)
{
    scene.driver.ClearDrawing();
    auto* lasso = A_NEW FullLasso(scene.layer, path[0], false, false);
    lasso->full = full;
    for (size_t i = 1; i < path.size(); ++i) {
        AScreenPoint anchor = path[0];
        AScreenPoint previous = path[i - 1];
        AScreenPoint current = path[i];
        lasso->TrackMouse(1, &anchor, &previous, &current, 1);
    }
    A_DELETE(lasso);
    return {scene.Segments(), keepRaster ? scene.Pixels() : std::vector<uint32_t>{}};
}

std::pair<int64_t, std::vector<uint32_t>> DrawPolyline(Scene& scene, const std::vector<AScreenPoint>& vertices,
                                                       bool full, bool keepRaster)
{
    scene.driver.ClearDrawing();
    auto* line = A_NEW FullPolyline(scene.layer, vertices[0], false, false, false, false);
    line->full = full;
    for (size_t i = 1; i < vertices.size(); ++i)
        line->AddVertex(vertices[i]);
    A_DELETE(line);
    return {scene.Segments(), keepRaster ? scene.Pixels() : std::vector<uint32_t>{}};
}

template <class Draw>
void RunTrace(benchmark::State& state, const std::vector<AScreenPoint>& points, Draw draw)
{
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the benchmark's window did not open");
        return;
    }
    const bool full = state.range(0) != 0;
    // Both forms must leave the same picture.
    const auto incremental = draw(scene, points, false, true);
    const auto whole = draw(scene, points, true, true);
    int64_t segments = 0;
    for (auto _ : state)
        segments = draw(scene, points, full, false).first;
    state.counters["segments"] = double(segments);
    state.counters["raster_identical"] = incremental.second == whole.second ? 1 : 0;
    state.counters["segment_ratio"] = double(whole.first) / double(incremental.first);
    state.SetLabel(full ? "whole trace per point (baseline)" : "new segment per point");
}

void BM_LassoTrace(benchmark::State& state)
{
    RunTrace(state, ZigZag(kLassoPoints, 5, 20), DrawLasso);
}
BENCHMARK(BM_LassoTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PolylineTrace(benchmark::State& state)
{
    RunTrace(state, ZigZag(kPolylineVertices, 20, 30), DrawPolyline);
}
BENCHMARK(BM_PolylineTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
