#include "MeshFunctionItems.h"

#include <cmath>
#include <typeinfo>

#include "AElement.h"
#include "AExpressionError.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AMeshNode.h"

namespace {

AObject* ObjectOfKey(intptr_t key)
{
    // Keys of objects are their addresses; -1 names none and block keys are small.
    if (key <= 0)
        AExpressionError::RaiseSilent();
    return reinterpret_cast<AObject*>(key);
}

// The object as an Item: a drawn one, the usual object, is told by its exact type, which costs
// far less than the hierarchy search of a dynamic_cast that a function computed for every node
// of a large mesh would pay each time.
template <class Item, class Drawn>
Item* ObjectAs(AObject* object)
{
    if (typeid(*object) == typeid(Drawn))
        return static_cast<Drawn*>(object);
    return dynamic_cast<Item*>(object);
}

} // namespace

AMeshNode* MeshFunctionNode(intptr_t key)
{
    AMeshNode* node = ObjectAs<AMeshNode, AGraphicNode>(ObjectOfKey(key));
    if (node == nullptr)
        AExpressionError::RaiseSilent();
    return node;
}

AElement* MeshFunctionElement(intptr_t key)
{
    AElement* element = ObjectAs<AElement, AGraphicElement>(ObjectOfKey(key));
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
