// The DXF reader on an R12 drawing of 200,000 LINEs, 20,000 POLYLINEs of 50
// vertices and 10,000 CIRCLEs: ours turning it into a contour layer's text
// and a picture layer's text, against dxflib reading the same file into a
// creation interface that stores the coordinates. Ours stays within 2 times
// dxflib's time. Also the whole import of the text into a picture layer, and
// into an information layer, whose family refuses every contour that would
// cross or touch one it holds: most of the random LINEs. Each import runs in a
// child process of its own, timed by its CPU clock.
#include <benchmark/benchmark.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AContourLayer.h"
#include "ADXFReader.h"
#include "AGraphicContourFamily.h"
#include "APictLayer.h"
#include "AScaleManager.h"

namespace {

constexpr int kLines = 200000;
constexpr int kPolylines = 20000;
constexpr int kVertices = 50;
constexpr int kCircles = 10000;

void Pair(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

std::string Coordinate(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

const std::string& DrawingPath()
{
    static const std::string path = [] {
        std::string out;
        std::mt19937 random(47);
        std::uniform_real_distribution<double> at(0, 10000), step(-5, 5);
        Pair(out, 0, "SECTION");
        Pair(out, 2, "ENTITIES");
        for (int i = 0; i < kLines; ++i) {
            Pair(out, 0, "LINE");
            Pair(out, 8, "0");
            for (int code : {10, 20, 30, 11, 21, 31})
                Pair(out, code, Coordinate(512000 + at(random)));
        }
        for (int i = 0; i < kPolylines; ++i) {
            Pair(out, 0, "POLYLINE");
            Pair(out, 8, "0");
            Pair(out, 66, "1");
            Pair(out, 30, Coordinate(at(random)));
            double x = at(random), y = at(random);
            for (int v = 0; v < kVertices; ++v) {
                Pair(out, 0, "VERTEX");
                Pair(out, 8, "0");
                Pair(out, 10, Coordinate(x += step(random)));
                Pair(out, 20, Coordinate(y += step(random)));
                Pair(out, 30, "0.0");
            }
            Pair(out, 0, "SEQEND");
        }
        for (int i = 0; i < kCircles; ++i) {
            Pair(out, 0, "CIRCLE");
            Pair(out, 8, "0");
            Pair(out, 10, Coordinate(at(random)));
            Pair(out, 20, Coordinate(at(random)));
            Pair(out, 30, "0.0");
            Pair(out, 40, Coordinate(1 + at(random) / 100));
        }
        Pair(out, 0, "ENDSEC");
        Pair(out, 0, "EOF");
        const std::string file = "/tmp/tessorand-dxf-bench.dxf";
        std::ofstream(file, std::ios::binary) << out;
        return file;
    }();
    return path;
}

// What an application built on dxflib keeps of the drawing.
class Store : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData& d) override { lines.insert(lines.end(), {d.x1, d.y1, d.z1, d.x2, d.y2, d.z2}); }
    void addPolyline(const DL_PolylineData& d) override { polylines.push_back(double(d.flags)); }
    void addVertex(const DL_VertexData& d) override { vertices.insert(vertices.end(), {d.x, d.y}); }
    void addCircle(const DL_CircleData& d) override { circles.insert(circles.end(), {d.cx, d.cy, d.radius}); }

    std::vector<double> lines, polylines, vertices, circles;
};

void BM_OurReader(benchmark::State& state)
{
    const bool picture = state.range(0) != 0;
    const std::string& path = DrawingPath();
    int32_t entities = 0;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        ADXFReader reader(in, picture, 18);
        reader.Read();
        entities = reader.GetEntityCount();
        benchmark::DoNotOptimize(reader.GetText().data());
    }
    if (entities != kLines + kPolylines + kCircles)
        state.SkipWithError("not every entity was converted");
    state.SetLabel(picture ? "picture text" : "contour text");
}

void BM_Dxflib(benchmark::State& state)
{
    const std::string& path = DrawingPath();
    size_t lines = 0;
    for (auto _ : state) {
        Store store;
        DL_Dxf dxf;
        dxf.in(path, &store);
        lines = store.lines.size() / 6;
        benchmark::DoNotOptimize(store.vertices.data());
    }
    if (lines != size_t(kLines))
        state.SkipWithError("dxflib did not read every line");
}

// The picture text and the contour text of the drawing, both made before either import runs.
struct Texts {
    std::string picture, contour;
    int32_t entities = 0;
};

const Texts& DrawingTexts()
{
    static const Texts texts = [] {
        Texts made;
        for (const bool picture : {true, false}) {
            std::ifstream in(DrawingPath(), std::ios::binary);
            ADXFReader reader(in, picture, 18);
            reader.Read();
            (picture ? made.picture : made.contour) = reader.GetText();
            made.entities = reader.GetEntityCount();
        }
        return made;
    }();
    return texts;
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

struct ChildRun {
    double seconds = 0;
    int64_t count = 0;
};

// Runs the import in a child process, which starts from the heap the texts were made on and
// reuses nothing that an earlier import freed: both imports pay for their fresh pages alike.
// The import returns the number of objects it kept and the CPU seconds it took.
template <class Import>
bool RunInChild(benchmark::State& state, Import&& import, ChildRun& run)
{
    int fds[2];
    if (pipe(fds) != 0) {
        state.SkipWithError("no pipe");
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const ChildRun made = import();
        const bool written = write(fds[1], &made, sizeof made) == static_cast<ssize_t>(sizeof made);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    const bool answered = child > 0 && read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !answered) {
        state.SkipWithError("the child run did not end normally");
        return false;
    }
    state.SetIterationTime(run.seconds);
    return true;
}

void BM_ImportIntoPictureLayer(benchmark::State& state)
{
    const Texts& texts = DrawingTexts();
    ChildRun run;
    for (auto _ : state) {
        if (!RunInChild(state, [&] {
                AScaleManager scale;
                scale.SetScaleAndUnits(2, 1, 2, 6, 1.0, 72.0);
                scale.SetDrawingRect(ARect(0, 0, 530000, 530000));
                auto* layer = A_NEW APictLayer(nullptr, nullptr, String("Maps"), nullptr);
                layer->SetScaleManager(&scale);
                std::istringstream textIn(texts.picture);
                ARect bounds;
                const double start = CpuSeconds();
                layer->ImportSections(textIn, nullptr, &bounds, 0);
                return ChildRun{CpuSeconds() - start, layer->GetContainer()->GetChildCount()};
            }, run))
            return;
        if (run.count != kLines + kPolylines + kCircles)
            state.SkipWithError("not every object was imported");
    }
    state.counters["objects"] = double(run.count);
    state.SetLabel("CPU of the import in a child process");
}

void BM_ImportIntoInformationLayer(benchmark::State& state)
{
    const Texts& texts = DrawingTexts();
    ChildRun run;
    for (auto _ : state) {
        if (!RunInChild(state, [&] {
                auto* layer = A_NEW AContourLayer(nullptr, nullptr, AScreenPoint{}, String("Information"), nullptr);
                std::istringstream textIn(texts.contour);
                ARect bounds;
                const double start = CpuSeconds();
                layer->ImportObjects(textIn, 0, &bounds, 0, -int64_t(texts.entities), 0);
                return ChildRun{CpuSeconds() - start, layer->GetFamily()->ContourCount()};
            }, run))
            return;
        if (run.count == 0)
            state.SkipWithError("no contour was imported");
    }
    state.counters["contours kept"] = double(run.count);
    state.counters["entities"] = kLines + kPolylines + kCircles;
    state.SetLabel("CPU of the import in a child process");
}

} // namespace

BENCHMARK(BM_OurReader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoPictureLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ImportIntoInformationLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
