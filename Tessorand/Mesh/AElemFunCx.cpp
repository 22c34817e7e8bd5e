/*
 * Offers measurements of a mesh element, such as area, side lengths and angles, as functions for
 * expressions. The constructor registers each callback with its name, result type and argument
 * count. When called, a callback gets its element from the key through MeshFunctionElement, asks
 * it for the figure and stores a real number in result. Those that concern one corner or side
 * first turn their argument into a slot with MeshFunctionSlot.
 */
#include "AElemFunCx.h"

#include <algorithm>
#include <cmath>

#include "AElement.h"
#include "AEvalContext.h"
#include "AFunctionMenu.h"
#include "AMeshNode.h"
#include "ARealType.h"
#include "MeshFunctionItems.h"

namespace {

constexpr int32_t kElementParameters = 0x20;
constexpr double kPi = 3.141592653589793;

// Keeps the callbacks to the one signature AddFunction is given, naming just the parameters they
// use.
#define ELEMENT_CALLBACK(name)                                                                                         \
    void name(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues& args, AFunctionRecord*, \
              intptr_t key, AFunCx*)

// Rounding can push the cosine of a nearly flat corner just past 1 in size.
double Degrees(double cosine)
{
    // Outside -1 to 1 acos returns NaN, hence the clamp. A cosine of 0.5 gives 60 degrees.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi;
}

// The side from node n to the next node.
struct Side {
    APoint from;
    APoint to;
};

// The last side closes the outline: in a triangle, slot 2 runs from node 2 to node (2 + 1) % 3 =
// 0. The element needs at least one node, or the remainder divides by zero.
Side SideOf(AElement* element, const AArgumentValues& args)
{
    const uint16_t count = element->NodeCount();
    const uint16_t slot = MeshFunctionSlot(args[0].GetReal(), count);
    return Side{element->GetNode(slot)->GetPosition(), element->GetNode(uint16_t((slot + 1) % count))->GetPosition()};
}

ELEMENT_CALLBACK(ElementArea)
{
    (void)args;
    result = GeneralValue(MeshFunctionElement(key)->Area());
}

ELEMENT_CALLBACK(ElementNumber)
{
    (void)args;
    result = GeneralValue(double(MeshFunctionElement(key)->GetNumber()));
}

ELEMENT_CALLBACK(ElemOnBoundary)
{
    (void)args;
    result = GeneralValue(MeshFunctionElement(key)->IsOnBoundary() ? 1.0 : 0.0);
}

ELEMENT_CALLBACK(GCenterX)
{
    (void)args;
    result = GeneralValue(MeshFunctionElement(key)->Centroid().x);
}

ELEMENT_CALLBACK(GCenterY)
{
    (void)args;
    result = GeneralValue(MeshFunctionElement(key)->Centroid().y);
}

ELEMENT_CALLBACK(NthNodeNum)
{
    AElement* element = MeshFunctionElement(key);
    const uint16_t slot = MeshFunctionSlot(args[0].GetReal(), element->NodeCount());
    result = GeneralValue(double(element->GetNode(slot)->GetNumber()));
}

ELEMENT_CALLBACK(NthNeighbourNum)
{
    AElement* element = MeshFunctionElement(key);
    AElement* neighbour = element->NeighbourAcross(MeshFunctionSlot(args[0].GetReal(), element->NodeCount()));
    // A side with no element across it yields 0 rather than an error.
    result = GeneralValue(neighbour != nullptr ? double(neighbour->GetNumber()) : 0.0);
}

ELEMENT_CALLBACK(NthSideLength)
{
    Side side = SideOf(MeshFunctionElement(key), args);
    result = GeneralValue(side.from.Distance(side.to));
}

ELEMENT_CALLBACK(NthSideCenterX)
{
    Side side = SideOf(MeshFunctionElement(key), args);
    // The midpoint is the mean of the two ends: x values 2 and 6 give 4.
    result = GeneralValue((side.from.x + side.to.x) / 2);
}

ELEMENT_CALLBACK(NthSideCenterY)
{
    Side side = SideOf(MeshFunctionElement(key), args);
    result = GeneralValue((side.from.y + side.to.y) / 2);
}

ELEMENT_CALLBACK(NthAngle)
{
    AElement* element = MeshFunctionElement(key);
    result = GeneralValue(Degrees(element->CornerCosine(MeshFunctionSlot(args[0].GetReal(), element->NodeCount()))));
}

// Cosine falls as an angle grows from 0 to 180 degrees, so the largest cosine belongs to the
// smallest angle. Corners of 90, 60 and 30 degrees have cosines 0, 0.5 and about 0.87, and the
// last gives 30.
ELEMENT_CALLBACK(MinAngle)
{
    (void)args;
    result = GeneralValue(Degrees(MeshFunctionElement(key)->MaxCornerCosine()));
}

} // namespace

AElemFunCx::AElemFunCx(ALayer* owner) : owner_(owner)
{
    // One list serves both sorts of function: those registered with 0 arguments pass it too. Being
    // static, it outlives the constructor call.
    static AValueType* const realArgument[] = {ARealType::Instance(), nullptr};
    AValueType* const* types = realArgument;
    AValueType* real = ARealType::Instance();
    SetKindMask(kElementParameters);
    RequireObjectKind(AEvalContext::kElementObject);
    AddFunction("ElementArea", ElementArea, real, 0, types, nullptr);
    AddFunction("ElementNumber", ElementNumber, real, 0, types, nullptr);
    AddFunction("ElemOnBoundary", ElemOnBoundary, real, 0, types, nullptr);
    AddFunction("GCenterX", GCenterX, real, 0, types, nullptr);
    AddFunction("GCenterY", GCenterY, real, 0, types, nullptr);
    AddFunction("NthNodeNum", NthNodeNum, real, 1, types, nullptr);
    AddFunction("NthNeighbourNum", NthNeighbourNum, real, 1, types, nullptr);
    AddFunction("NthSideLength", NthSideLength, real, 1, types, nullptr);
    AddFunction("NthSideCenterX", NthSideCenterX, real, 1, types, nullptr);
    AddFunction("NthSideCenterY", NthSideCenterY, real, 1, types, nullptr);
    AddFunction("NthAngle", NthAngle, real, 1, types, nullptr);
    AddFunction("MinAngle", MinAngle, real, 0, types, nullptr);
}

void AElemFunCx::FillFunctionMenu(AFunctionMenu& menu, int32_t kindMask)
{
    AStringMapFunCx::FillFunctionMenu(menu, kindMask);
    // Added after the base class entries, so the separator closes this group.
    menu.AddSeparator();
}
