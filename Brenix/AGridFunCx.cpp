#include "AGridFunCx.h"

#include <cmath>
#include <memory>
#include <vector>

#include "AArgumentList.h"
#include "ABlockContourTotals.h"
#include "ABlockId.h"
#include "ABlockKey.h"
#include "AEvalContext.h"
#include "AExpressionError.h"
#include "AFunctionCallNode.h"
#include "AFunctionMenu.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "ALayerManager.h"
#include "APendingError.h"
#include "APointList.h"
#include "ARealType.h"

namespace {

#define BLOCK_CALLBACK(name)                                                                                           \
    void name(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues& args, AFunctionRecord*, \
              intptr_t objectIndex, AFunCx* functions)

[[noreturn]] void FailSilently()
{
    APendingError::Clear();
    AExpressionError::RaiseSilent();
}

ABlockIndex IndexOfKey(intptr_t objectIndex)
{
    return ABlockKey::FromWord(int32_t(objectIndex)).Index();
}

// The grid and the block of the key; a missing grid, a key of no block (-1, a
// layer-wide computation) or one outside the grid fails before any line is read.
AGraphicGrid* GridAndBlock(AFunCx* functions, intptr_t objectIndex, ABlockId* block)
{
    AGridLayer* layer = static_cast<AGridFunCx*>(functions)->GetOwner();
    AGraphicGrid* grid = layer != nullptr ? layer->GetGrid() : nullptr;
    if (grid == nullptr || objectIndex < 0 || objectIndex > INT32_MAX) {
        FailSilently();
    }
    const ABlockIndex index = IndexOfKey(objectIndex);
    if (index.row < 1 || index.column < 1 || index.row > grid->GetRowCount() || index.column > grid->GetColumnCount()) {
        FailSilently();
    }
    *block = ABlockId(index);
    return grid;
}

ARect BlockRect(AFunCx* functions, intptr_t objectIndex)
{
    ABlockId block;
    return GridAndBlock(functions, objectIndex, &block)->GetBlockRect(block);
}

BLOCK_CALLBACK(BlockArea)
{
    (void)args;
    const ARect rect = BlockRect(functions, objectIndex);
    result = GeneralValue(rect.GetWidth() * rect.GetHeight());
}

BLOCK_CALLBACK(Column)
{
    (void)args;
    (void)functions;
    result = GeneralValue(double(IndexOfKey(objectIndex).column));
}

BLOCK_CALLBACK(Row)
{
    (void)args;
    (void)functions;
    result = GeneralValue(double(IndexOfKey(objectIndex).row));
}

BLOCK_CALLBACK(BlockCenterX)
{
    (void)args;
    const ARect rect = BlockRect(functions, objectIndex);
    result = GeneralValue(rect.GetX() + rect.GetWidth() / 2);
}

BLOCK_CALLBACK(BlockCenterY)
{
    (void)args;
    const ARect rect = BlockRect(functions, objectIndex);
    result = GeneralValue(rect.GetY() + rect.GetHeight() / 2);
}

BLOCK_CALLBACK(BlockIsActive)
{
    (void)args;
    ABlockId block;
    AGraphicGrid* grid = GridAndBlock(functions, objectIndex, &block);
    result = GeneralValue(grid->IsBlockActive(block) ? 1.0 : 0.0);
}

BLOCK_CALLBACK(BlockOnBoundary)
{
    (void)args;
    ABlockId block;
    AGraphicGrid* grid = GridAndBlock(functions, objectIndex, &block);
    result = GeneralValue(grid->IsBoundaryBlock(block) ? 1.0 : 0.0);
}

// Odd sides (1, 3) run along y, even ones (0, 2, 4) along x.
BLOCK_CALLBACK(NthBlockSideLength)
{
    const ARect rect = BlockRect(functions, objectIndex);
    const int16_t side = int16_t(int64_t(std::trunc(args[0].GetReal())));
    result = GeneralValue((side - 1) % 2 == 0 ? rect.GetHeight() : rect.GetWidth());
}

// The aggregates' state is the program's: a kind filter that every begin step
// sets, and each aggregate's total, held from its begin step to its end step.
struct AggregateResult {
    bool held = false;
    double total = 0;
};
int32_t gKindFilter = 0;
AggregateResult gResults[3];

// The second argument selects one kind of contour by its remainder by 3 taken
// the floor way (0 one-point, 1 open, 2 closed; -1 closed, -2 open); without it
// every kind takes part.
int32_t KindFilter(AEvalContext& context, AArgumentList* arguments)
{
    if (arguments == nullptr || arguments->Count() < 2) {
        return ABlockContourTotals::kOnePoint | ABlockContourTotals::kOpen | ABlockContourTotals::kClosed;
    }
    AEvalContext copy(context);
    const double selector = std::trunc(arguments->At(1)->Eval(copy).GetReal());
    if (!std::isfinite(selector)) {
        FailSilently();
    }
    double r = std::fmod(selector, 3.0);
    if (r < 0) {
        r += 3.0;
    }
    return r == 0 ? ABlockContourTotals::kOnePoint : r == 1 ? ABlockContourTotals::kOpen : ABlockContourTotals::kClosed;
}

// The blocks' polygons of the totals in progress, one for each depth: a contour's value may
// total another block while its own is being totalled.
std::vector<std::unique_ptr<APointList>> gPolygons;
size_t gDepth = 0;

// The block's rectangle as a closed five-point polygon, held while the total at this depth lasts.
class BlockPolygon {
public:
    explicit BlockPolygon(const ARect& rect)
    {
        if (gPolygons.size() <= gDepth) {
            gPolygons.push_back(std::make_unique<APointList>(5));
            for (int32_t i = 0; i < 5; ++i) {
                gPolygons.back()->Append(APoint());
            }
        }
        polygon_ = gPolygons[gDepth++].get();
        const double x = rect.GetX(), y = rect.GetY(), w = rect.GetWidth(), h = rect.GetHeight();
        int32_t i = 0;
        for (const APoint& p : {APoint(x, y), APoint(x + w, y), APoint(x + w, y + h), APoint(x, y + h), APoint(x, y)}) {
            polygon_->SetPoint(i++, p);
        }
    }
    ~BlockPolygon() { --gDepth; }
    BlockPolygon(const BlockPolygon&) = delete;
    BlockPolygon& operator=(const BlockPolygon&) = delete;
    const APointList& Points() const { return *polygon_; }

private:
    APointList* polygon_;
};

// The parameter a sum adds up: the one after the dot, else the layer's first.
AExpression* SummedParameter(ALayer& layer, const String& name, int32_t dot)
{
    ALayerInfo* info = layer.GetLayerInfo();
    if (info == nullptr) {
        FailSilently();
    }
    const String parameter =
        dot >= 0 ? String(name.Mid(dot + 1, name.Length() - dot - 1)) : info->GetParameterName(0xffff, 0);
    AExpression* expression = parameter.IsEmpty() ? nullptr : info->GetParameterExpressionByName(0xffff, parameter);
    if (expression == nullptr) {
        FailSilently();
    }
    return expression;
}

// The begin step: the filter, then the total over the contours of the layer
// that the first argument names (a layer, or layer.parameter) in the block.
void BeginTotal(ABlockContourTotals::Total which, AEvalContext& context, AArgumentList* arguments, AFunCx* functions)
{
    gKindFilter = KindFilter(context, arguments);
    gResults[which].held = false;
    if (context.GetObjectKind() != AEvalContext::kBlockObject) {
        FailSilently();
    }
    const ARect rect = BlockRect(functions, context.GetObjectIndex());
    auto* reference = dynamic_cast<AFunctionCallNode*>(arguments != nullptr ? arguments->At(0) : nullptr);
    AGridLayer* owner = static_cast<AGridFunCx*>(functions)->GetOwner();
    ALayerManager* manager = owner->GetLayerManager();
    ABlockContourTotals* totals = ABlockContourTotals::Installed();
    if (reference == nullptr || manager == nullptr || totals == nullptr) {
        FailSilently();
    }
    const String name = reference->GetName();
    const int32_t dot = name.FindChar('.', 0);
    ALayer* layer = manager->GetLayerByName(dot >= 0 ? String(name.Mid(0, dot)) : name);
    if (layer == nullptr) {
        FailSilently();
    }
    AExpression* parameter = which == ABlockContourTotals::kCount ? nullptr : SummedParameter(*layer, name, dot);
    double total = 0;
    bool computed = false;
    {
        const BlockPolygon polygon(rect);
        computed = totals->Compute(*layer, polygon.Points(), gKindFilter, which, parameter, context, &total);
    }
    if (!computed) {
        FailSilently();
    }
    gResults[which] = AggregateResult{true, total};
}

// The evaluation step: the total of the begin step, if it is still held (an
// inner call of the same aggregate among the arguments ended it).
void TotalResult(ABlockContourTotals::Total which, GeneralValue& result)
{
    if (!gResults[which].held) {
        FailSilently();
    }
    result = GeneralValue(gResults[which].total);
}

#define AGGREGATE(name, which)                                                           \
    void Begin##name(AEvalContext& context, AArgumentList* arguments, AFunCx* functions) \
    {                                                                                    \
        BeginTotal(which, context, arguments, functions);                                \
    }                                                                                    \
    BLOCK_CALLBACK(name)                                                                 \
    {                                                                                    \
        (void)args;                                                                      \
        (void)objectIndex;                                                               \
        (void)functions;                                                                 \
        TotalResult(which, result);                                                      \
    }                                                                                    \
    void End##name(AEvalContext&, AArgumentList*, AFunCx*)                               \
    {                                                                                    \
        gResults[which].held = false;                                                    \
    }

AGGREGATE(CountObjectsInBlock, ABlockContourTotals::kCount)
AGGREGATE(SumObjectsInBlock, ABlockContourTotals::kSum)
AGGREGATE(WSumObjectsInBlock, ABlockContourTotals::kWeightedSum)

} // namespace

AGridFunCx::AGridFunCx(AGridLayer* owner) : owner_(owner)
{
    static AValueType* const realArgument[] = {ARealType::Instance(), nullptr};
    AValueType* real = ARealType::Instance();
    SetKindMask(0x80);
    // Column and Row answer from the key whatever it names; the others read the
    // grid at a block.
    AddFunction("Column", Column, real, 0, nullptr, nullptr);
    AddFunction("Row", Row, real, 0, nullptr, nullptr);
    RequireObjectKind(AEvalContext::kBlockObject);
    AddAggregate("CountObjectsInBlock", CountObjectsInBlock, BeginCountObjectsInBlock, EndCountObjectsInBlock, real, -1,
                 realArgument, nullptr);
    AddAggregate("SumObjectsInBlock", SumObjectsInBlock, BeginSumObjectsInBlock, EndSumObjectsInBlock, real, -1,
                 realArgument, nullptr);
    AddAggregate("WSumObjectsInBlock", WSumObjectsInBlock, BeginWSumObjectsInBlock, EndWSumObjectsInBlock, real, -1,
                 realArgument, nullptr);
    AddFunction("BlockArea", BlockArea, real, 0, nullptr, nullptr);
    AddFunction("BlockCenterX", BlockCenterX, real, 0, nullptr, nullptr);
    AddFunction("BlockCenterY", BlockCenterY, real, 0, nullptr, nullptr);
    AddFunction("BlockIsActive", BlockIsActive, real, 0, nullptr, nullptr);
    AddFunction("BlockOnBoundary", BlockOnBoundary, real, 0, nullptr, nullptr);
    AddFunction("NthBlockSideLength", NthBlockSideLength, real, 1, realArgument, nullptr);
}

void AGridFunCx::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    AStringMapFunCx::FillFunctionMenu(menu, kindMask);
    menu.AddSeparator();
}

AGridLayer* AGridFunCx::GetOwner()
{
    return owner_;
}
