#include "MeshFunctionItems.h"

#include <cmath>

#include "AElement.h"
#include "AExpressionError.h"
#include "AMeshNode.h"

namespace {

AObject* ObjectOfKey(intptr_t key)
{
    // Keys of objects are their addresses; -1 names none and block keys are small.
    if (key <= 0)
        AExpressionError::RaiseSilent();
    return reinterpret_cast<AObject*>(key);
}

} // namespace

AMeshNode* MeshFunctionNode(intptr_t key)
{
    AMeshNode* node = dynamic_cast<AMeshNode*>(ObjectOfKey(key));
    if (node == nullptr)
        AExpressionError::RaiseSilent();
    return node;
}

AElement* MeshFunctionElement(intptr_t key)
{
    AElement* element = dynamic_cast<AElement*>(ObjectOfKey(key));
    if (element == nullptr || element->NodeCount() == 0)
        AExpressionError::RaiseSilent();
    return element;
}

uint16_t MeshFunctionSlot(double argument, uint16_t count)
{
    if (!std::isfinite(argument) || count == 0)
        AExpressionError::RaiseSilent();
    double slot = std::fmod(std::trunc(argument) - 1.0, double(count));
    if (slot < 0)
        slot += count;
    return uint16_t(slot);
}
