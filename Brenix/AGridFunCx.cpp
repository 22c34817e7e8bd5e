#include "AGridFunCx.h"

#include <cmath>

#include "ABlockId.h"
#include "ABlockKey.h"
#include "AEvalContext.h"
#include "AExpressionError.h"
#include "AFunctionMenu.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "APendingError.h"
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
