/*
 * Gives expressions six functions without arguments that report a mesh layer's counts and total
 * area as real numbers. The constructor registers the callbacks by name; when one runs, it finds
 * its layer through the context it is handed and asks the mesh or the layer info at that moment,
 * so no figure is stored here.
 */
#include "AMeshLayerFunCx.h"

#include "AExpressionError.h"
#include "AFunctionMenu.h"
#include "AMeshLayer.h"
#include "ARealType.h"

namespace {

// Layer-wide parameters, and the bit of the mesh-wide menu.
constexpr int32_t kKindMask = 0x11;
constexpr int32_t kLayerWide = 0x10;
// Both wider masks contain the 0x10 bit of kLayerWide: 0x30 adds 0x20 and 0x50 adds 0x40.
constexpr int32_t kElementOrLayerWide = 0x30;
constexpr int32_t kNodeOrLayerWide = 0x50;

AMeshLayer* OwnerOf(AFunCx* context)
{
    // A null context, a context of another class and an owner that is not a mesh layer all end as
    // a null layer. The callbacks dereference the result untested, so they depend on RaiseSilent
    // not returning.
    AMeshLayerFunCx* functions = dynamic_cast<AMeshLayerFunCx*>(context);
    AMeshLayer* layer = functions != nullptr ? dynamic_cast<AMeshLayer*>(functions->GetOwner()) : nullptr;
    if (layer == nullptr)
        AExpressionError::RaiseSilent();
    return layer;
}

#define LAYER_CALLBACK(name)                                                                                      \
    void name(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues&, AFunctionRecord*, \
              intptr_t, AFunCx* context)

LAYER_CALLBACK(NumElements)
{
    result = GeneralValue(double(OwnerOf(context)->GetMesh().ElementCount()));
}

LAYER_CALLBACK(NumNodes)
{
    result = GeneralValue(double(OwnerOf(context)->GetMesh().NodeCount()));
}

LAYER_CALLBACK(MeshArea)
{
    result = GeneralValue(OwnerOf(context)->GetMesh().TotalArea());
}

LAYER_CALLBACK(NumParameters)
{
    result = GeneralValue(double(OwnerOf(context)->GetLayerInfo()->CountParameters(kLayerWide)));
}

LAYER_CALLBACK(NumElemParameters)
{
    result = GeneralValue(double(OwnerOf(context)->GetLayerInfo()->CountParameters(kElementOrLayerWide)));
}

LAYER_CALLBACK(NumNodeParameters)
{
    result = GeneralValue(double(OwnerOf(context)->GetLayerInfo()->CountParameters(kNodeOrLayerWide)));
}

} // namespace

AMeshLayerFunCx::AMeshLayerFunCx(ALayer* owner) : owner_(owner)
{
    // Holds only the terminating null, to match the argument count of 0; being static, it outlives
    // the constructor.
    static AValueType* const noArguments[] = {nullptr};
    AValueType* real = ARealType::Instance();
    SetKindMask(kKindMask);
    AddFunction("NumElements", NumElements, real, 0, noArguments, nullptr);
    AddFunction("NumNodes", NumNodes, real, 0, noArguments, nullptr);
    AddFunction("MeshArea", MeshArea, real, 0, noArguments, nullptr);
    AddFunction("NumParameters", NumParameters, real, 0, noArguments, nullptr);
    AddFunction("NumElemParameters", NumElemParameters, real, 0, noArguments, nullptr);
    AddFunction("NumNodeParameters", NumNodeParameters, real, 0, noArguments, nullptr);
}

ALayer* AMeshLayerFunCx::GetOwner()
{
    return owner_;
}

void AMeshLayerFunCx::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    // The base class adds its entries first, so the separator closes them off from whatever the
    // caller appends.
    AStringMapFunCx::FillFunctionMenu(menu, kindMask);
    menu.AddSeparator();
}
