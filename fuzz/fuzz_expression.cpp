// The expression language on any text: parsed against a root with the
// mathematical functions and a layer "A" whose parameters P and Q have texts of
// the input too (so that references may go round in circles), then checked,
// evaluated strictly and tolerantly, searched and renamed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
    A_DELETE(tree);

    // Nothing of one computation outlives it, whatever failed inside.
    if (AMathFunCx::SavedModeCount() != 0 || PLATFORM_InErrorFrame())
        std::abort();
    return 0;
}
