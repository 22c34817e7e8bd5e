// A mesh taken through the program as a modeller would, on the headless back
// end, each step through its menu item and dialogs: the mesh made by Import Text
// of a mesh text file with the node numbering scattered as a generator leaves
// it, or by Automatic Mesh in a square domain; then Renumber with "Optimize",
// Save As, the document opened again as the program opens one it is given,
// Export Text and Export with Template. Every step is timed beside its peer or
// floor:
//   import            the mesh text reader alone on the same file
//   renumber          Boost's reverse Cuthill-McKee with the building of its graph
//   save              the same bytes written and fsync'd in one piece (dd conv=fsync)
//   open              the program's own save of the document; the program is started afresh
//                     with the document, as a modeller opens one, its set-up included (the
//                     reopen in the run that saved it is reported beside, as reopen_s)
//   export text       a plain to_chars loop writing as many bytes
//   template          a plain snprintf loop writing the same bytes
// at 100,000 elements and at 1,000,000 (the text file of Gmsh's size: 1,155,200
// triangles on 579,121 nodes), so the per-element figures show the growth. A step
// includes the redraws the program makes after it. The counters hold seconds, the
// ratios to the peer and the peak resident memory of the process so far.
//
// Shared by WholePathBench (the imported meshes) and WholePathGeneratedBench (the generated
// ones), two programs so that each ends within two minutes; each includes this header once.
#pragma once

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/bandwidth.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "AMeshDocument.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "AMeshTextImport.h"
#include "AMenuBarManager.h"
#include "AScaleManager.h"
#include "APendingError.h"
#include "ARGS.h"
#include "ATessorandApplication.h"
#include "AWindow.h"
#include "CommandNumbers.h"
#include "Driver.h"
#include "RLIB.h"

namespace whole_path {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

template <class F>
double Timed(F&& f)
{
    auto from = Clock::now();
    f();
    return Seconds(from, Clock::now());
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::string Directory()
{
    static const std::string directory = [] {
        char pattern[] = "/tmp/tessorand-whole-path-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return directory;
}

// A square of side points, jittered, its triangles listed row by row and its nodes in a
// shuffled order, as a generator's numbering scatters neighbours over the whole range.
void WriteMeshText(const std::string& path, int32_t side, const ARect& drawing)
{
    // Inside the new document's drawing, so that the import asks nothing.
    const double spacing = std::min(drawing.GetWidth(), drawing.GetHeight()) / (side + 1);
    const double x0 = drawing.GetX() + spacing, y0 = drawing.GetY() + spacing;
    const int32_t nodes = side * side;
    std::vector<int32_t> line(nodes); // the node line of grid point i
    for (int32_t i = 0; i < nodes; ++i)
        line[i] = i;
    std::mt19937 random(7);
    std::shuffle(line.begin(), line.end(), random);
    std::vector<int32_t> point(nodes);
    for (int32_t i = 0; i < nodes; ++i)
        point[line[i]] = i;
    std::uniform_real_distribution<double> jitter(-0.3 * spacing, 0.3 * spacing);
    std::string text;
    const int64_t elements = 2 * int64_t(side - 1) * (side - 1);
    text.reserve(size_t(nodes) * 40 + size_t(elements) * 32);
    text += std::to_string(elements) + " " + std::to_string(nodes) + "\n";
    char buffer[128];
    for (int32_t l = 0; l < nodes; ++l) {
        const int32_t p = point[l];
        const double x = x0 + spacing * (p % side) + jitter(random), y = y0 + spacing * (p / side) + jitter(random);
        int n = std::snprintf(buffer, sizeof buffer, "N %d %.17g %.17g\n", l + 1, x, y);
        text.append(buffer, size_t(n));
    }
    int64_t number = 0;
    for (int32_t r = 0; r + 1 < side; ++r)
        for (int32_t c = 0; c + 1 < side; ++c) {
            const int32_t a = r * side + c;
            const int32_t corners[2][3] = {{a, a + 1, a + side + 1}, {a, a + side + 1, a + side}};
            for (const auto& e : corners) {
                int n = std::snprintf(buffer, sizeof buffer, "E %lld %d %d %d\n", static_cast<long long>(++number),
                                      line[e[0]] + 1, line[e[1]] + 1, line[e[2]] + 1);
                text.append(buffer, size_t(n));
            }
        }
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The floor of a save: the bytes in one write, then fsync, as dd conv=fsync does.
double WriteAndSync(const std::string& path, const std::string& bytes)
{
    return Timed([&] {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, std::min<size_t>(bytes.size() - done, 1 << 20));
            if (n <= 0)
                break;
            done += size_t(n);
        }
        ::fsync(fd);
        ::close(fd);
    });
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                    boost::property<boost::vertex_color_t, boost::default_color_type>>;

// Boost's ordering from the mesh as the program holds it, the graph built from the elements.
double BoostOrdering(const AMesh& mesh, double& bandwidth)
{
    Graph graph;
    std::vector<Graph::vertex_descriptor> order;
    double seconds = Timed([&] {
        const int32_t first = mesh.NodeCount() > 0 ? mesh.NodeAt(0)->GetNumber() : 0;
        graph = Graph(mesh.NodeCount());
        for (int32_t e = 0; e < mesh.ElementCount(); ++e) {
            const AElement* element = mesh.ElementAt(e);
            for (uint16_t k = 0; k < element->NodeCount(); ++k) {
                int32_t a = element->GetNode(k)->GetNumber() - first;
                int32_t b = element->GetNode((k + 1) % element->NodeCount())->GetNumber() - first;
                if (!boost::edge(a, b, graph).second)
                    boost::add_edge(a, b, graph);
            }
        }
        order.resize(boost::num_vertices(graph));
        boost::cuthill_mckee_ordering(graph, order.rbegin(), boost::get(boost::vertex_color, graph),
                                      boost::make_degree_map(graph));
    });
    std::vector<size_t> perm(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        perm[order[i]] = i;
    bandwidth = double(boost::bandwidth(
        graph, boost::make_iterator_property_map(perm.begin(), boost::get(boost::vertex_index, graph))));
    return seconds;
}

// The mesh text export's bytes from a plain loop of to_chars: the header, then per node its
// number and shortest round-trip coordinates, per element its number and corners.
double PlainTextLoop(const AMesh& mesh, const std::string& path)
{
    return Timed([&] {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr)
            return;
        std::vector<char> buffer(1 << 16);
        size_t used = 0;
        auto flush = [&] {
            std::fwrite(buffer.data(), 1, used, out);
            used = 0;
        };
        auto integer = [&](int64_t v) {
            used = size_t(std::to_chars(buffer.data() + used, buffer.data() + buffer.size(), v).ptr - buffer.data());
        };
        auto put = [&](char c) { buffer[used++] = c; };
        integer(mesh.ElementCount());
        put(' ');
        integer(mesh.NodeCount());
        put(' ');
        put('0');
        put(' ');
        put('0');
        put('\n');
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            if (used > buffer.size() - 128)
                flush();
            const APoint p = static_cast<const AGraphicNode*>(mesh.NodeAt(i))->GetPosition();
            put('N');
            put(' ');
            integer(mesh.NodeAt(i)->GetNumber());
            put(' ');
            used = size_t(std::to_chars(buffer.data() + used, buffer.data() + buffer.size(), p.x).ptr - buffer.data());
            put(' ');
            used = size_t(std::to_chars(buffer.data() + used, buffer.data() + buffer.size(), p.y).ptr - buffer.data());
            put('\n');
        }
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            if (used > buffer.size() - 128)
                flush();
            const AElement* e = mesh.ElementAt(i);
            put('E');
            put(' ');
            integer(e->GetNumber());
            for (uint16_t k = 0; k < e->NodeCount(); ++k) {
                put(' ');
                integer(e->GetNode(k)->GetNumber());
            }
            put('\n');
        }
        flush();
        std::fclose(out);
    });
}

// The template's bytes from a plain snprintf loop: number [I8], x and y [F12.3] and the
// node function "PositionX() * 2 + 1" [F12.3].
double PlainTemplateLoop(const AMesh& mesh, const std::string& path)
{
    return Timed([&] {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr)
            return;
        char line[128];
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            const APoint p = static_cast<const AGraphicNode*>(mesh.NodeAt(i))->GetPosition();
            int n = std::snprintf(line, sizeof line, "%8d %12.3f %12.3f %12.3f\r\n", int(mesh.NodeAt(i)->GetNumber()),
                                  p.x, p.y, p.x * 2 + 1);
            std::fwrite(line, 1, size_t(n), out);
        }
        std::fclose(out);
    });
}

const char kTemplate[] = "File: $BaseName$\n"
                         "Loop: Nodes\n"
                         "Line\n"
                         "Expr: NodeNumber() [I8]\n"
                         "Expr: ;PositionX() [F12.3]\n"
                         "Expr: ;PositionY() [F12.3]\n"
                         "Expr: ;PositionX() * 2 + 1 [F12.3]\n"
                         "End line\n"
                         "End loop\n"
                         "End file\n"
                         "\n";

// WHOLE_PATH_PIXELS=prefix writes, after the opening, the front window's pixels (a PPM of its top
// left 2048 x 2048) and its recorded drawing calls, to compare builds.
void WriteWindowDrawing(const Driver& driver, const std::string& prefix)
{
    constexpr int16_t kSide = 2048;
    std::ofstream ppm(prefix + ".ppm", std::ios::binary);
    ppm << "P6\n" << kSide << " " << kSide << "\n255\n";
    for (int16_t y = 0; y < kSide; ++y)
        for (int16_t x = 0; x < kSide; ++x) {
            const uint32_t pixel = driver.Pixel(x, y);
            const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
            ppm.write(rgb, 3);
        }
    std::ofstream calls(prefix + ".calls");
    auto color = [&](const DrawColor& c) {
        calls << ' ' << c.red << ',' << c.green << ',' << c.blue << ',' << c.transparent << c.invert;
    };
    for (const DrawCall& call : driver.Drawing()) {
        calls << call.call << ' ' << call.widgetName << ' ' << call.shape << ' ' << call.mode << " box " << call.box.x
              << ',' << call.box.y << ',' << call.box.w << ',' << call.box.h << " clip " << call.clip.x << ','
              << call.clip.y << ',' << call.clip.w << ',' << call.clip.h;
        color(call.fore);
        color(call.back);
        calls << ' ' << call.penWidth << ' ' << call.patternEmpty << ' ' << call.pattern << ' ' << call.patternX << ','
              << call.patternY << ' ' << call.fontName << ' ' << call.fontSize << " [" << call.text << "]";
        for (const DrawPoint& p : call.points)
            calls << ' ' << p.x << ',' << p.y;
        calls << '\n';
    }
}

// The real application on the resource file of this build, its steps queued for when it waits.
class Program {
public:
    Program()
    {
        setenv("TESSORAND_RESOURCES", TESSORAND_RESOURCE_FILE, 1);
        application_ = new ATessorandApplication();
        application_->SetUp();
        APendingError::Clear();
    }
    ~Program()
    {
        application_->CloseAll();
        delete application_;
        APendingError::Clear();
        AApplication::SetCurrent(nullptr);
        RLIB_UnloadAll();
    }
    bool Loaded() const { return RLIB_HasModule("TessorandMod"); }
    // Each step after the first starts when the one before has ended, so the time between the
    // starts of two steps is the first one's.
    void Then(std::function<void()> step)
    {
        driver.WhenWaiting([this, step = std::move(step)] {
            marks.push_back(Clock::now());
            step();
        });
    }
    void Run(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "Tessorand");
        std::vector<char*> vector;
        for (std::string& a : arguments)
            vector.push_back(a.data());
        vector.push_back(nullptr);
        ARGS_Init(static_cast<int32_t>(arguments.size()), vector.data());
        application_->Run();
    }
    AMeshDocument* Front()
    {
        AWindow* window = application_->GetActiveWindow();
        return window ? dynamic_cast<AMeshDocument*>(window->GetOwner()) : nullptr;
    }
    AMeshLayer* MeshLayer()
    {
        AMeshDocument* front = Front();
        return front ? dynamic_cast<AMeshLayer*>(front->GetLayerManager()->GetLayerByName(String("Mesh"))) : nullptr;
    }
    double Between(size_t step) const { return Seconds(marks.at(step), marks.at(step + 1)); }

    Driver driver;
    std::vector<Clock::time_point> marks;

private:
    ATessorandApplication* application_ = nullptr;
};

// The child's side of OpenInFreshProcess: the document opened, the seconds until the program
// first waits written to the result file (or -1 when no mesh came in), and the run ended.
void OpenOnly(const char* document, const char* result)
{
    const Clock::time_point start = Clock::now();
    double seconds = -1;
    {
        Program program;
        program.Then([&] {
            AMeshLayer* layer = program.MeshLayer();
            if (layer != nullptr && layer->GetMesh().ElementCount() > 0)
                seconds = Seconds(start, Clock::now());
            program.driver.Close();
        });
        program.Run({document});
    }
    if (std::FILE* out = std::fopen(result, "w")) {
        std::fprintf(out, "%.9f\n", seconds);
        std::fclose(out);
    }
    std::exit(0);
}

// The open timed in a new run of this benchmark program, on a heap of its own as the
// modeller's program has; -1 when the child failed.
double OpenInFreshProcess(const std::string& document, const std::string& result)
{
    std::filesystem::remove(result);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("WHOLE_PATH_OPEN_ONLY", document.c_str(), 1);
        setenv("WHOLE_PATH_OPEN_RESULT", result.c_str(), 1);
        execl("/proc/self/exe", "whole-path-open", "--benchmark_filter=BM_WholePath", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    double seconds = -1;
    std::ifstream(result) >> seconds;
    return seconds;
}

std::string Failure(const Program& program, const char* what)
{
    std::string why =
        std::string("the program stopped in ") + what + " after " + std::to_string(program.marks.size()) + " steps";
    for (const auto& alert : program.driver.Alerts())
        why += "; alert: " + alert.text;
    return why;
}

void BM_WholePath(benchmark::State& state)
{
    if (const char* only = std::getenv("WHOLE_PATH_OPEN_ONLY")) {
        const char* result = std::getenv("WHOLE_PATH_OPEN_RESULT");
        OpenOnly(only, result != nullptr ? result : "/dev/null");
    }
    const int32_t side = int32_t(state.range(0));
    const bool generated = state.range(1) != 0;
    const std::string dir = Directory();
    const std::string input = dir + "/mesh.txt", document = dir + "/mesh.tsb", text = dir + "/mesh.exp",
                      templated = dir + "/mesh.tpl", outline = dir + "/outline.txt", plain = dir + "/plain.exp",
                      plainTemplated = dir + "/plain.tpl", floor = dir + "/floor.bin";
    const std::string copies[2] = {dir + "/copy1.tsb", dir + "/copy2.tsb"};
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        double looks = 0, saveLooks = 0, import = 0, renumber = 0, save = 0, open = 0, reopen = 0, exportText = 0,
               exportTemplate = 0, peak = 0;
        double plainTextBefore = 0, plainTextAside = 0, plainTextAfter = 0;
        double boost = 0, boostBandwidth = 0, plainText = 0, plainTemplate = 0, bandwidthBefore = 0, bandwidthAfter = 0,
               saveFloor = 0;
        int32_t elements = 0;
        bool renumbered = false, sameText = false, sameTemplate = false;
        {
            Program program;
            if (!program.Loaded()) {
                state.SkipWithError("no resource file");
                return;
            }
            Driver& driver = program.driver;
            if (!generated) {
                program.Then([&] {
                    WriteMeshText(input, side, program.Front()->GetScaleManager()->GetDrawingRect());
                    ALayerManager* layers = program.Front()->GetLayerManager();
                    layers->SetCurrentLayer(program.MeshLayer());
                    AMenuBarManager::MarkMenusDirty();
                });
                program.Then([&] {
                    driver.AnswerFileChooser(input);
                    driver.ChooseMenuItem(kCmdImportText);
                });
            } else {
                // A square outline imported into the domain layer, its density chosen for about
                // as many triangles as the grid of the same side has.
                program.Then([&] {
                    const ARect drawing = program.Front()->GetScaleManager()->GetDrawingRect();
                    const double a = std::min(drawing.GetWidth(), drawing.GetHeight()) * 0.8;
                    const double x0 = drawing.GetX() + 0.1 * drawing.GetWidth(),
                                 y0 = drawing.GetY() + 0.1 * drawing.GetHeight();
                    const double wanted = 2.0 * (side - 1) * (side - 1);
                    const double density = std::sqrt(2.16 * a * a / wanted);
                    char text[512];
                    std::snprintf(text, sizeof text,
                                  "5 %.17g\n%.17g %.17g\n%.17g %.17g\n%.17g %.17g\n%.17g %.17g\n%.17g %.17g\n", density,
                                  x0, y0, x0 + a, y0, x0 + a, y0 + a, x0, y0 + a, x0, y0);
                    std::ofstream(outline) << text;
                    ALayerManager* layers = program.Front()->GetLayerManager();
                    layers->SetCurrentLayer(layers->GetLayerByName(String("Domain Outline")));
                    AMenuBarManager::MarkMenusDirty();
                    driver.AnswerFileChooser(outline);
                    driver.ChooseMenuItem(kCmdImportText);
                });
                program.Then([&] {
                    program.Front()->GetLayerManager()->SetCurrentLayer(program.MeshLayer());
                    AMenuBarManager::MarkMenusDirty();
                    driver.ChooseMenuItem(kCmdMeshAll);
                });
                // The count question answered yes.
                program.Then([&] {
                    driver.AnswerAlertWith(4);
                    driver.PressButton("Ok*TButton");
                });
            }
            program.Then([&] {
                AGraphicMesh& mesh = program.MeshLayer()->GetMesh();
                elements = mesh.ElementCount();
                // The looks between the commands are no part of their times.
                looks += Timed([&] { bandwidthBefore = mesh.Bandwidth(); });
                driver.ChooseMenuItem(AMeshLayer::kRenumber);
            });
            program.Then([&] {
                driver.PressButton("Optimize*TButton");
                driver.PressButton("Ok*TButton");
            });
            program.Then([&] {
                AGraphicMesh& mesh = program.MeshLayer()->GetMesh();
                saveLooks += Timed([&] { bandwidthAfter = mesh.Bandwidth(); });
                renumbered = bandwidthAfter < bandwidthBefore;
                driver.AnswerFileChooser(document);
                driver.ChooseMenuItem(kCmdSaveAs);
            });
            // The save swings with the machine's page supply as the open does: two more saves to
            // new files, and the median of the three counts.
            for (const std::string* copy : {&copies[0], &copies[1]})
                program.Then([&driver, copy] {
                    driver.AnswerFileChooser(*copy);
                    driver.ChooseMenuItem(kCmdSaveAs);
                });
            program.Then([&] { driver.Close(); });
            program.Run();
            if (program.marks.size() < 8 + size_t(generated)) {
                state.SkipWithError(Failure(program, "the import, renumbering or save").c_str());
                return;
            }
            // The saved document opened as the program opens one it is given.
            program.Then([&] {
                if (const char* prefix = std::getenv("WHOLE_PATH_PIXELS"))
                    WriteWindowDrawing(driver, std::string(prefix) + "-" + std::to_string(side) +
                                                   (generated ? "-generated" : "-imported"));
                // The plain loop also runs before the export, on the mesh as the open left it, and its
                // file goes again, so that the export writes after the same history as the loop did;
                // the lower of the loop's two times is the floor, and this one is no part of the export's.
                plainTextBefore = PlainTextLoop(program.MeshLayer()->GetMesh(), plain);
                plainTextAside = Timed([&] { std::remove(plain.c_str()); });
                ALayerManager* layers = program.Front()->GetLayerManager();
                layers->SetCurrentLayer(program.MeshLayer());
                driver.ChooseMenuItem(kCmdExportText);
            });
            program.Then([&] {
                driver.AnswerFileChooser(text);
                driver.PressButton("Ok*TButton");
            });
            program.Then([&] {
                program.MeshLayer()->GetLayerInfo()->SetExportTemplate(String(kTemplate));
                driver.ChooseMenuItem(kCmdExportTemplate);
            });
            program.Then([&] {
                driver.PressButton("Space*TButton");
                driver.AnswerFileChooser(templated);
                driver.PressButton("Ok*TButton");
            });
            program.Then([&] {
                AGraphicMesh& mesh = program.MeshLayer()->GetMesh();
                boost = BoostOrdering(mesh, boostBandwidth);
                plainTextAfter = PlainTextLoop(mesh, plain);
                sameText = FileBytes(plain).size() == FileBytes(text).size();
                // A file of its own, as the export's is: writing over the text loop's file would
                // charge the plain loop with freeing that file's pages.
                plainTemplate = PlainTemplateLoop(mesh, plainTemplated);
                sameTemplate = FileBytes(plainTemplated) == FileBytes(templated);
                saveFloor = WriteAndSync(floor, FileBytes(document));
                driver.AnswerAlert("Don't Save");
                driver.Close();
            });
            program.marks.push_back(Clock::now());
            program.Run({document});
            if (program.marks.size() < 14 + size_t(generated)) {
                state.SkipWithError(Failure(program, "the opening or an export").c_str());
                return;
            }
            // WHOLE_PATH_STEPS=1 prints when each step began, on the clock a profiler's samples carry.
            if (std::getenv("WHOLE_PATH_STEPS") != nullptr)
                for (size_t i = 0; i < program.marks.size(); ++i)
                    std::fprintf(stderr, "step %zu at %.6f\n", i,
                                 std::chrono::duration<double>(program.marks[i].time_since_epoch()).count());
            const size_t g = generated ? 1 : 0;
            import = program.Between(1) + (generated ? program.Between(2) : 0);
            renumber = program.Between(2 + g) + program.Between(3 + g) - looks;
            double saves[3] = {program.Between(4 + g) - saveLooks, program.Between(5 + g), program.Between(6 + g)};
            std::sort(std::begin(saves), std::end(saves));
            save = saves[1];
            reopen = program.Between(8 + g);
            exportText = program.Between(9 + g) + program.Between(10 + g) - plainTextBefore - plainTextAside;
            plainText = std::min(plainTextBefore, plainTextAfter);
            exportTemplate = program.Between(11 + g) + program.Between(12 + g);
            peak = PeakMegabytes();
        }
        // A new run's open swings with the machine's page supply: the median of three runs.
        double opens[3];
        for (double& one : opens)
            one = OpenInFreshProcess(document, dir + "/open.txt");
        std::sort(std::begin(opens), std::end(opens));
        open = opens[0] > 0 ? opens[1] : -1;
        if (open <= 0) {
            state.SkipWithError("the document did not open in a new run of the program");
            return;
        }
        // The reader alone on the same file, on a layer of its own.
        double reader = 0;
        if (!generated) {
            Driver driver;
            setenv("TESSORAND_RESOURCES", TESSORAND_RESOURCE_FILE, 1);
            RLIB_LoadLibFile("Tessorand", "Tessornd.dat");
            auto* layer = A_NEW AMeshLayer();
            reader = Timed([&] {
                std::ifstream in(input, std::ios::binary);
                ARect bounds;
                AMeshTextImport::Read(*layer, in, &bounds, true);
            });
            delete layer;
            RLIB_UnloadAll();
        }
        {
            auto& c = state.counters;
            c["elements"] = elements;
            if (generated) {
                c["generate_s"] = import;
            } else {
                c["import_s"] = import;
                c["import_reader_s"] = reader;
                c["import_x"] = import / reader;
            }
            c["renumber_s"] = renumber;
            c["renumber_boost_s"] = boost;
            c["renumber_x"] = renumber / boost;
            c["bandwidth_before"] = bandwidthBefore;
            c["bandwidth"] = bandwidthAfter;
            c["bandwidth_boost"] = boostBandwidth;
            c["bandwidth_x"] = bandwidthAfter / boostBandwidth;
            c["save_s"] = save;
            c["save_floor_s"] = saveFloor;
            c["save_x"] = save / saveFloor;
            c["open_s"] = open;
            c["open_x"] = open / save;
            c["reopen_s"] = reopen;
            c["text_s"] = exportText;
            c["text_plain_s"] = plainText;
            c["text_plain_before_s"] = plainTextBefore;
            c["text_plain_after_s"] = plainTextAfter;
            c["text_x"] = exportText / plainText;
            c["template_s"] = exportTemplate;
            c["template_plain_s"] = plainTemplate;
            c["template_x"] = exportTemplate / plainTemplate;
            c["us_per_element_open"] = 1e6 * open / elements;
            c["us_per_element_renumber"] = 1e6 * renumber / elements;
            c["peak_MB"] = peak;
        }
        if (!renumbered)
            state.SkipWithError("Optimize did not lower the bandwidth");
        else if (!sameText)
            state.SkipWithError("the mesh text's size differs from the plain loop's");
        else if (!sameTemplate)
            state.SkipWithError("the template's file differs from the plain loop's");
    }
    // WHOLE_PATH_KEEP=1 leaves the files written, to compare them across builds.
    if (std::getenv("WHOLE_PATH_KEEP") == nullptr)
        std::filesystem::remove_all(dir);
}

} // namespace whole_path
