/*
 * Gives evaluated expressions real-valued functions that describe a mesh node. The callbacks
 * recover the node from the key through MeshFunctionNode and ignore the point and the arguments,
 * so the result depends on the node alone. The constructor registers them by name and restricts
 * the table to contexts holding a node object.
 */
#include "ANodeFunCx.h"

#include "AElement.h"
#include "AEvalContext.h"
#include "AMeshNode.h"
#include "ARealType.h"
#include "MeshFunctionItems.h"

namespace {

constexpr int32_t kNodeParameters = 0x40;
// Functions here are registered with an argument count of 0; the null entry is there because an
// array cannot be empty.
AValueType* const kNoArguments[] = {nullptr};

#define NODE_CALLBACK(name)                                                                                       \
    void name(GeneralValue& result, APoint, GeneralValue, GeneralValue, const AArgumentValues&, AFunctionRecord*, \
              intptr_t key, AFunCx*)

NODE_CALLBACK(EffectiveArea)
{
    AMeshNode* node = MeshFunctionNode(key);
    double sum = 0;
    for (int32_t i = 0; i < node->ElementCount(); ++i)
        sum += node->ElementAt(i)->Area();
    // A triangle gives a third of its area to a corner: elements of area 3 and 6 around the node
    // give 9 / 3 = 3, and a node without elements gives 0.
    result = GeneralValue(sum / 3.0);
}

NODE_CALLBACK(NodeNumber)
{
    result = GeneralValue(double(MeshFunctionNode(key)->GetNumber()));
}

NODE_CALLBACK(PositionX)
{
    result = GeneralValue(MeshFunctionNode(key)->GetPosition().x);
}

NODE_CALLBACK(PositionY)
{
    result = GeneralValue(MeshFunctionNode(key)->GetPosition().y);
}

NODE_CALLBACK(NodeOnBoundary)
{
    result = GeneralValue(MeshFunctionNode(key)->IsOnBoundary() ? 1.0 : 0.0);
}

} // namespace

ANodeFunCx::ANodeFunCx(ALayer* owner) : owner_(owner)
{
    AValueType* real = ARealType::Instance();
    SetKindMask(kNodeParameters);
    RequireObjectKind(AEvalContext::kNodeObject);
    AddFunction("EffectiveArea", EffectiveArea, real, 0, kNoArguments, nullptr);
    AddFunction("NodeNumber", NodeNumber, real, 0, kNoArguments, nullptr);
    AddFunction("PositionX", PositionX, real, 0, kNoArguments, nullptr);
    AddFunction("PositionY", PositionY, real, 0, kNoArguments, nullptr);
    AddFunction("NodeOnBoundary", NodeOnBoundary, real, 0, kNoArguments, nullptr);
}
