// An export template over a mesh of 1,000,000 nodes writing the node number
// [I8], x and y [F12.3] and one node parameter (or the same value as a function
// of the position written out), against a plain loop that writes the same bytes
// with snprintf. The template's file must equal the plain loop's byte for byte.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AArgumentList.h"
#include "AExportTemplate.h"
#include "AExpression.h"
#include "AFunCx.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "ARealType.h"
#include "Driver.h"
#include "ERR.h"
#include "RLIB.h"

namespace {

// A multiple of 1000, so X and Y lay the nodes out as 1000 full rows of 1000. The largest number,
// 1000000, has seven digits and fits the eight columns of [I8].
constexpr int32_t kNodes = 1000000;

// Each ';' has to come out as the single space that WritePlain puts between columns; RunTemplate
// hands " " to Run for this. Depth has no brackets, so it takes the parameter branch of
// FindFunction.
const char kTemplate[] = "File: $BaseName$\n"
                         "Loop: Nodes\n"
                         "Line\n"
                         "Expr: NodeNumber() [I8]\n"
                         "Expr: ;PositionX() [F12.3]\n"
                         "Expr: ;PositionY() [F12.3]\n"
                         "Expr: ;Depth [F12.3]\n"
                         "End line\n"
                         "End loop\n"
                         "End file\n"
                         "\n";

// The same with the node function written out, as the whole-path benchmark's template has it.
const char kFunctionTemplate[] = "File: $BaseName$\n"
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

// NodeNumber(), PositionX(), PositionY() and the owner's parameters by name,
// standing in for the mesh layer's node functions.
class BenchNodeFunCx : public AFunCx {
public:
    explicit BenchNodeFunCx(ALayer* owner) : owner_(owner) {}

    // The handle carries one of two things for Evaluate: the parameter's expression as a pointer,
    // for a name without brackets, or a small number from 1 to 3 for a node function. An unknown
    // name of either kind returns null.
    AFunCx* FindFunction(const String& name, AArgumentList*, bool brackets, int32_t, void*& handle,
                         AValueType*& resultType, String&) override
    {
        resultType = ARealType::Instance();
        if (!brackets) {
            handle = owner_->GetParameterExpressionByName(0xffff, name);
            return handle != nullptr ? this : nullptr;
        }
        static const char* const kNames[] = {"NODENUMBER", "POSITIONX", "POSITIONY"};
        for (intptr_t i = 0; i < 3; ++i) {
            if (name.ToUpper() == kNames[i]) {
                // Counted from 1 so that no function has a null handle: POSITIONX is at index 1
                // and gets handle 2.
                handle = reinterpret_cast<void*>(i + 1);
                return this;
            }
        }
        return nullptr;
    }
    GeneralValue Evaluate(const String&, const AArgumentValues&, void* handle, AEvalContext& context) override
    {
        intptr_t which = reinterpret_cast<intptr_t>(handle);
        // Anything above 3 is an expression pointer. Depth's own text calls PositionX(), so its
        // Eval comes back here with handle 2 and the same context.
        if (which > 3)
            return static_cast<AExpression*>(handle)->Eval(context);
        // The object index holds the current node's address as an integer. It is read back as
        // AObject first, then checked; an index of 0 or another kind of object gives not-a-number.
        auto* node = dynamic_cast<AGraphicNode*>(reinterpret_cast<AObject*>(context.GetObjectIndex()));
        if (node == nullptr)
            return GeneralValue::NotANumber();
        if (which == 1)
            return GeneralValue(double(node->GetNumber()));
        return GeneralValue(which == 2 ? node->GetPosition().x : node->GetPosition().y);
    }
    int32_t HasAggregateHooks(void*) override { return 0; }
    int32_t EvaluateChangesContext(void*) override { return 0; }

private:
    ALayer* owner_;
};

// Column position, a multiple of 0.25, so three decimals show it exactly: i = 1234 is column 234
// and gives 2925.25.
double X(int32_t i)
{
    return (i % 1000) * 12.5 + 0.25;
}

// Row position by integer division, a multiple of 0.125: i = 1234 is row 1 and gives 3.625.
double Y(int32_t i)
{
    return (i / 1000) * 7.125 - 3.5;
}

// The caller deletes the layer. Node order, numbers from 1 and the Depth formula must stay in step
// with WritePlain, or the byte comparison fails.
AMeshLayer* MakeLayer()
{
    auto* layer = new AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
    layer->AddContext(new BenchNodeFunCx(layer));
    auto* depth = new AExpression(layer);
    depth->SetText(String("PositionX() * 2 + 1"));
    layer->AddParameter(64, String("Depth"), String("m"), ARealType::Instance(), depth);
    YBlock<AMeshNode*> nodes;
    for (int32_t i = 0; i < kNodes; ++i) {
        auto* node = new AGraphicNode(APoint(X(i), Y(i)));
        node->SetNumber(i + 1);
        nodes.InsertAt(node, -1);
    }
    layer->GetMesh().AddNodes(nodes);
    return layer;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempName(const char* what)
{
    return "/tmp/tessorand-export-bench-" + std::to_string(getpid()) + "-" + what + ".exp";
}

void WritePlain(const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    char line[128];
    for (int32_t i = 0; i < kNodes; ++i) {
        double x = X(i);
        // Always 49 characters: 8 + 3 * 13 + 2 for the line end, well inside the buffer. The file
        // is opened as binary, so "\r\n" is written as it stands.
        int n = std::snprintf(line, sizeof line, "%8d %12.3f %12.3f %12.3f\r\n", i + 1, x, Y(i), x * 2 + 1);
        std::fwrite(line, 1, size_t(n), out);
    }
    std::fclose(out);
}

// Beside the program, or in the build's bin folder beside the bench folder.
bool LoadResources()
{
    // Runs once per process; later benchmarks get the same answer, a failure included.
    static const bool loaded = [] {
        if (RLIB_LoadLibFile("Tessorand", "Tessornd.dat") == 1)
            return true;
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        // A program at build/bench/prog leads to build/bin/Tessornd.dat.
        std::filesystem::path file = program.parent_path().parent_path() / "bin" / "Tessornd.dat";
        return !error && RLIB_LoadLibFile("Tessorand", file.string()) == 1;
    }();
    return loaded;
}

void BM_PlainLoop(benchmark::State& state)
{
    std::string path = TempName("plain");
    for (auto _ : state)
        WritePlain(path);
    std::remove(path.c_str());
}

void RunTemplate(benchmark::State& state, const char* text)
{
    Driver driver;
    if (!LoadResources()) {
        state.SkipWithError("no resource file");
        return;
    }
    AMeshLayer* layer = MakeLayer();
    std::string path = TempName("template");
    for (auto _ : state) {
        // Compiling the template is inside the timed loop, while building the layer is not.
        AExportTemplate compiled{String(text)};
        compiled.Run(layer, String(path.c_str()), String(" "), 999);
    }
    std::string plain = TempName("check");
    WritePlain(plain);
    // Checks the file of the last round only, after timing has ended. A difference marks the run
    // as failed, and the cleanup below still happens.
    if (FileBytes(path) != FileBytes(plain))
        state.SkipWithError("the template's file differs from the plain loop's");
    std::remove(path.c_str());
    std::remove(plain.c_str());
    delete layer;
}

void BM_TemplateRun(benchmark::State& state)
{
    RunTemplate(state, kTemplate);
}

// Against BM_TemplateRun this shows the cost of reaching the same value through a parameter, with
// its nested Eval for each node.
void BM_TemplateRunWithFunction(benchmark::State& state)
{
    RunTemplate(state, kFunctionTemplate);
}

} // namespace

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TemplateRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TemplateRunWithFunction)->Unit(benchmark::kMillisecond)->Iterations(3);
