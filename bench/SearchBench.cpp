// The mesh search without its dialog on a generated mesh of about 1,000,000
// elements with an element parameter K (constant 1, overridden to 10 on every
// tenth element), criteria "number from 1 to 500,000" and "K at least 5": the
// scan, the selection of the found elements and the clearing of the last
// selection; beside it, the floor: K evaluated for every element through
// AExpression::Eval with the same override values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AEvalContext.h"
#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "AMeshSearchCommand.h"
#include "AParamRequest.h"
#include "ARealType.h"
#include "Driver.h"
#include "RLIB.h"

namespace {

struct SearchWorld {
    // Members are initialised in the order they are declared, so the driver exists before the
    // resources are loaded and the layer is made.
    Driver driver;
    // The result is kept and not acted on here, so that a benchmark can skip itself with a
    // message.
    bool loaded = RLIB_LoadLibFile("Tessorand", TESSORAND_RESOURCE_FILE) == 1;
    AMeshLayer* layer = A_NEW AMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
    AExpression* k = nullptr;

    SearchWorld()
    {
        // Gives 708 nodes a side and 2 x 707 x 707 = 999,698 elements.
        const int32_t side = int32_t(std::sqrt(1000000.0 / 2)) + 1;
        std::vector<AGraphicNode*> nodes;
        for (int32_t r = 0; r < side; ++r)
            for (int32_t c = 0; c < side; ++c)
                nodes.push_back(A_NEW AGraphicNode(APoint(c, r)));
        YBlock<AElement*> made;
        for (int32_t r = 0; r + 1 < side; ++r)
            for (int32_t c = 0; c + 1 < side; ++c) {
                const int32_t a = r * side + c;
                made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + 1], nodes[a + side + 1]), -1);
                made.InsertAt(A_NEW AGraphicElement(nodes[a], nodes[a + side + 1], nodes[a + side]), -1);
            }
        AGraphicMesh& mesh = layer->GetMesh();
        mesh.AddElements(made);
        k = A_NEW AExpression(layer);
        k->SetText(String("1"));
        // The layer gets the expression under the name K, the name the search asks for later. The
        // pointer kept in k serves the evaluation loop and the override key.
        layer->AddParameter(32, String("K"), String(""), ARealType::Instance(), k);
        // The overrides are stored under a key made from the expression, registered with the mesh
        // before the first value is set.
        mesh.AddParameterKey(AGraphicMesh::kElementItems, AOverrideValues::KeyOf(k));
        // Indices 0, 10, 20 up to 999,690 get the value 10, which makes 99,970 elements. The other
        // 899,728 keep the constant 1.
        for (int32_t i = 0; i < mesh.ElementCount(); i += 10)
            mesh.ElementValues().SetValue(AOverrideValues::KeyOf(k),
                                          AElemOverrideValues::ItemOf(mesh.GraphicElementAt(i)), GeneralValue(10.0));
    }
};

SearchWorld& World()
{
    // Built on first use and never deleted, so both benchmarks work on the same mesh.
    static SearchWorld* world = new SearchWorld;
    return *world;
}

void BM_MeshSearch(benchmark::State& state)
{
    SearchWorld& world = World();
    if (!world.loaded) {
        state.SkipWithError("no resource file");
        return;
    }
    int64_t found = 0;
    for (auto _ : state) {
        // Made anew in each pass, so setting up the request and destroying the command count
        // towards the time.
        AMeshSearchCommand command(120, world.layer, &world.layer->GetMesh());
        ASearchRequest& r = command.GetRequest();
        r.SetDomain(ASearchRequest::kElements);
        r.SetKindMask(48);
        r.SetNumberOn(1);
        // If the elements are numbered from 1 in index order, the range covers indices 0 to
        // 499,999. Every tenth of them has K = 10, so 50,000 should be found.
        r.SetNumberFrom(1);
        r.SetNumberTo(500000);
        AParamRequest& p = *r.GetParamRequest(0);
        p.SetOn(1);
        p.SetParameterName(String("K"));
        // Used with a lower bound alone: an overridden element passes with 10, the others fail
        // with 1.
        p.SetRangeType(3);
        p.SetFrom(5);
        benchmark::DoNotOptimize(command.RunSearch());
    }
    // Read after the loop, so it reports the selection left by the last search.
    found = world.layer->GetMesh().SelectedElementCount();
    state.counters["found"] = double(found);
    state.counters["elements"] = double(world.layer->GetMesh().ElementCount());
}

void BM_EvaluationLoop(benchmark::State& state)
{
    SearchWorld& world = World();
    AGraphicMesh& mesh = world.layer->GetMesh();
    for (auto _ : state) {
        AEvalContext context;
        world.layer->SetEvalContext(&context);
        // Connects the mesh's override values to the context. Without this step the loop would not
        // be working with the values the search sees.
        mesh.UseElementOverrides(context);
        double sum = 0;
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AGraphicElement* element = mesh.GraphicElementAt(i);
            // The point and the object index must be set before Eval, as the index tells the
            // context whose override applies. With the overrides in force the sum is 999,700 +
            // 899,728 = 1,899,428.
            context.SetPoint(element->Centroid());
            context.SetObjectIndex(AElemOverrideValues::ItemOf(element), AEvalContext::kElementObject);
            sum += world.k->Eval(context).GetReal();
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_MeshSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluationLoop)->Unit(benchmark::kMillisecond);

} // namespace
