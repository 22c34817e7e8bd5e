#pragma once
// What the node, element and mesh functions read: the item the evaluation
// context names, and the slot an "Nth" argument names. Each fails (without a
// message) where its answer would be undefined, so that the computation gives
// the error value.
#include <cstdint>

class AElement;
class AMeshNode;

// The node or element behind an item key; fails for a key that is no object
// or an object of another kind.
AMeshNode* MeshFunctionNode(intptr_t key);
AElement* MeshFunctionElement(intptr_t key);
// (n - 1) modulo the count, taken into 0 to count - 1, of the argument
// truncated toward zero: 1 the first slot, 0 the last, -1 the one before.
// Fails for an argument that is not finite.
uint16_t MeshFunctionSlot(double argument, uint16_t count);
