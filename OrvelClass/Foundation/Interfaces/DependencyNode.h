#pragma once
// What the dependency manager keeps for one linked object.

#include <cstdint>

#include "LinkList.h"

class AObject;

struct DependencyNode {
    AObject* object = nullptr;
    // Set when the object was named as an announcer: it has a dependents list
    // from then on, even an empty one.
    bool hasEntry = false;
    // Set when the object was destroyed during a notification that still
    // holds the node.
    bool destroyed = false;
    // The pool block the node belongs to.
    uint32_t block = 0;
    // The number of the last notification whose closure reached the node.
    uint64_t reached = 0;
    LinkList<DependencyNode> dependents;
    // The nodes in whose dependents lists this one stands.
    LinkList<DependencyNode> announcers;
};
