/*
 * Lets expressions ask a grid layer for its line positions, counts and areas by function name. The
 * constructor registers the callbacks with their result and argument types. On a call, a callback
 * receives the function map as its last parameter, goes through it to the owning layer, and reads
 * the number from that layer's grid or layer info. Line positions are returned as the grid's
 * origin plus the line's offset.
 */
#include "AGridLayerFunCx.h"

#include <cmath>

#include "AExpressionError.h"
#include "AFunctionMenu.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "APendingError.h"
#include "ARealType.h"

namespace {

// Gives the callbacks one signature; only the parameters that the bodies use have names.
#define GRID_LAYER_CALLBACK(name)                                                                                      \
    void name(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues& args, AFunctionRecord*, \
              intptr_t, AFunCx* functions)

AGridLayer* OwnerOf(AFunCx* functions)
{
    // The cast is unchecked, so these callbacks may be registered only in an AGridLayerFunCx.
    return static_cast<AGridLayerFunCx*>(functions)->GetOwner();
}

// The owner's grid; without one the computation fails with a cleared record,
// so that an old message is not shown for it.
AGraphicGrid* GridOf(AFunCx* functions)
{
    AGridLayer* layer = OwnerOf(functions);
    AGraphicGrid* grid = layer != nullptr ? layer->GetGrid() : nullptr;
    if (grid == nullptr) {
        APendingError::Clear();
        AExpressionError::RaiseSilent();
    }
    return grid;
}

GRID_LAYER_CALLBACK(NthColumnPos)
{
    AGraphicGrid* grid = GridOf(functions);
    const int32_t k = AGridLayerFunCx::ClampLineIndex(args[0].GetReal(), grid->GetColumnLineCount());
    result = GeneralValue(grid->GetRect().GetX() + grid->GetColumnLinePos(k));
}

GRID_LAYER_CALLBACK(NthRowPos)
{
    AGraphicGrid* grid = GridOf(functions);
    const int32_t k = AGridLayerFunCx::ClampLineIndex(args[0].GetReal(), grid->GetRowLineCount());
    result = GeneralValue(grid->GetRect().GetY() + grid->GetRowLinePos(k));
}

GRID_LAYER_CALLBACK(NumColumns)
{
    (void)args;
    result = GeneralValue(double(GridOf(functions)->GetColumnCount()));
}

GRID_LAYER_CALLBACK(NumRows)
{
    (void)args;
    result = GeneralValue(double(GridOf(functions)->GetRowCount()));
}

GRID_LAYER_CALLBACK(TotalArea)
{
    (void)args;
    result = GeneralValue(GridOf(functions)->GetArea());
}

GRID_LAYER_CALLBACK(ActiveArea)
{
    (void)args;
    result = GeneralValue(GridOf(functions)->GetActiveArea());
}

// Without a layer or layer info the count is 0, whereas the grid functions fail the computation.
double CountOfKind(AFunCx* functions, int32_t mask)
{
    AGridLayer* layer = OwnerOf(functions);
    ALayerInfo* info = layer != nullptr ? layer->GetLayerInfo() : nullptr;
    return info != nullptr ? double(info->CountParameters(mask)) : 0.0;
}

GRID_LAYER_CALLBACK(NumParameters)
{
    (void)args;
    result = GeneralValue(CountOfKind(functions, 0x10));
}

GRID_LAYER_CALLBACK(NumBlockParameters)
{
    (void)args;
    result = GeneralValue(CountOfKind(functions, 0x90));
}

} // namespace

AGridLayerFunCx::AGridLayerFunCx(AGridLayer* owner) : owner_(owner)
{
    // Static, so that the null-terminated list outlives the constructor.
    static AValueType* const realArgument[] = {ARealType::Instance(), nullptr};
    AValueType* real = ARealType::Instance();
    SetKindMask(0x12);
    AddFunction("NthColumnPos", NthColumnPos, real, 1, realArgument, nullptr);
    AddFunction("NthRowPos", NthRowPos, real, 1, realArgument, nullptr);
    AddFunction("NumColumns", NumColumns, real, 0, nullptr, nullptr);
    AddFunction("NumRows", NumRows, real, 0, nullptr, nullptr);
    AddFunction("TotalArea", TotalArea, real, 0, nullptr, nullptr);
    AddFunction("ActiveArea", ActiveArea, real, 0, nullptr, nullptr);
    AddFunction("NumParameters", NumParameters, real, 0, nullptr, nullptr);
    AddFunction("NumBlockParameters", NumBlockParameters, real, 0, nullptr, nullptr);
}

void AGridLayerFunCx::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    AStringMapFunCx::FillFunctionMenu(menu, kindMask);
    menu.AddSeparator();
}

AGridLayer* AGridLayerFunCx::GetOwner()
{
    return owner_;
}

// Cuts the fraction off and limits the result to 0..lineCount - 1: with 5 lines, 2.9 gives 2, 9
// gives 4 and -1 gives 0. The limit is applied in double, so a huge or infinite argument never
// reaches the int32_t cast. lineCount must be at least 1, or an argument of 1 or more would give a
// negative index.
int32_t AGridLayerFunCx::ClampLineIndex(double argument, int32_t lineCount)
{
    const double whole = std::trunc(argument);
    if (!(whole > 0.0)) {
        return 0; // also NaN
    }
    const double last = double(lineCount - 1);
    return int32_t(whole < last ? whole : last);
}
