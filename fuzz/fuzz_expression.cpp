// The expression language on any text: parsed against a root with the
// mathematical functions and a layer "A" whose parameters P and Q have texts of
// the input too (so that references may go round in circles), then checked,
// evaluated strictly and tolerantly, searched and renamed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AFlatProgram.h"
#include "ExpressionFixture.h"
#include "PlatformFailure.h"

namespace {

// Answers a layer name before a dot.
class LayerNames : public AFunCx {
public:
    AFunCxList* layer = nullptr;
    AFunCxList* FindSubContext(String&, const String& name) override
    {
        return name.ToUpper() == String("A") ? layer : nullptr;
    }
};

// The input: a byte of options, then the main text, P's and Q's, split at newlines.
std::vector<std::string> Texts(const uint8_t* data, size_t size)
{
    std::vector<std::string> texts(3);
    size_t part = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n' && part < 2)
            ++part;
        else
            texts[part] += char(data[i]);
    }
    return texts;
}

// Texts may hold NUL bytes, as texts read from a file may.
String Text(const std::string& bytes)
{
    String text;
    text.Assign(bytes.data(), int32_t(bytes.size()));
    return text;
}

struct World {
    AFunCxList root;
    AFunCxList layer;
    TestNameFunCx* rootNames = A_NEW TestNameFunCx;
    TestNameFunCx* layerNames = A_NEW TestNameFunCx;
    AExpression p{&layer};
    AExpression q{&layer};

    World()
    {
        LayerNames* layers = A_NEW LayerNames;
        layers->layer = &layer;
        root.AddContext(layers);
        root.AddContext(A_NEW AMathFunCx);
        rootNames->AddVariable("X", 1.5);
        rootNames->AddVariable("Zero", 0);
        rootNames->AddVariable("Huge", 1e308);
        root.AddContext(rootNames);
        layerNames->AddParameter("P", &p);
        layerNames->AddParameter("Q", &q);
        layer.AddContext(layerNames);
        layer.SetOwner(&root);
    }
};

// One computation's value bits, status, failure and pending-error record.
struct Snapshot {
    uint64_t bits = 0;
    int32_t status = 0;
    bool failed = false;
    int32_t kind = 0, error = 0, message = 0;
    std::string parameters[4];
    bool operator==(const Snapshot& o) const
    {
        return bits == o.bits && status == o.status && failed == o.failed && kind == o.kind && error == o.error &&
               message == o.message && parameters[0] == o.parameters[0] && parameters[1] == o.parameters[1] &&
               parameters[2] == o.parameters[2] && parameters[3] == o.parameters[3];
    }
};

template <class Compute>
Snapshot Snap(Compute compute)
{
    APendingError::Clear();
    Snapshot snapshot;
    ERR_FRAME(frame, "fuzz_expression") {
        GeneralValue value = compute();
        double number = value.GetReal();
        std::memcpy(&snapshot.bits, &number, sizeof number);
        snapshot.status = value.GetStatus();
    }
    ERR_ON_FAILURE(frame) {
        snapshot.failed = true;
        ERR_Recover(&frame);
    }
    snapshot.kind = APendingError::Kind();
    snapshot.error = APendingError::ErrorNumber();
    snapshot.message = APendingError::MessageNumber();
    for (int n = 0; n < 4; ++n)
        snapshot.parameters[n] = ToStd(APendingError::Parameter(n + 1));
    APendingError::Clear();
    return snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    std::vector<std::string> texts = Texts(data, size);
    World world;
    world.p.SetText(Text(texts[1]));
    world.q.SetText(Text(texts[2]));
    AExpression expression(&world.layer);
    expression.SetText(Text(texts[0]));

    String errors;
    expression.Check(errors);
    expression.IsConstant();
    for (int32_t tolerant : {0, 1}) {
        AEvalContext context;
        context.SetErrorTolerant(tolerant);
        context.SetPoint(APoint(options & 1 ? -2.5 : 1e300, options & 2 ? 0.0 : 3.0));
        context.SetEvaluationMode(options >> 4);
        RunExpression(expression, context);
    }
    expression.ReferencesName(String("P"), world.layerNames->HandleOf("P"));
    YBlock<void*> records;
    records.InsertAt(world.layerNames->HandleOf(options & 4 ? "P" : "Q"), -1);
    expression.RenameReferences(String(options & 8 ? ".P" : "Q"), String(".Renamed"), records);
    expression.Check(errors);

    // A text parsed on its own, without a list, as the parser's own callers do.
    String source = Text(texts[0]);
    StringStream in(source);
    AParser parser(in, options & 1 ? &world.root : nullptr, options & 2 ? 0xffff : 0);
    AParseNode* tree = parser.Parse();
    parser.GetErrors();
    // The tree's flat program gives the tree's results, failures and messages.
    std::unique_ptr<AFlatProgram> program = tree != nullptr ? AFlatProgram::Compile(tree) : nullptr;
    for (int32_t tolerant = 0; program != nullptr && tolerant < 2; ++tolerant) {
        AEvalContext context;
        context.SetErrorTolerant(tolerant);
        context.SetPoint(APoint(options & 1 ? -2.5 : 1e300, options & 2 ? 0.0 : 3.0));
        if (!(Snap([&] { return tree->Eval(context); }) == Snap([&] { return program->Run(context); })))
            std::abort();
    }
    program.reset();
    A_DELETE(tree);

    // Nothing of one computation outlives it, whatever failed inside.
    if (AMathFunCx::SavedModeCount() != 0 || PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
