#pragma once

#include <cstddef>
#include <cstdint>

// Node of the AVL tree of a Map. Nodes live on the plain heap; deleting one
// deletes both of its subtrees.
class MapNodeBase {
public:
    MapNodeBase() = default;
    MapNodeBase(const MapNodeBase&) = delete;
    MapNodeBase& operator=(const MapNodeBase&) = delete;
    virtual ~MapNodeBase();

    static void* operator new(std::size_t size);
    static void operator delete(void* node);

    MapNodeBase* left = nullptr;
    MapNodeBase* right = nullptr;
    MapNodeBase* parent = nullptr;
    // -1: left subtree one level taller, 0: equal, +1: right subtree taller.
    int8_t balance = 0;
    // Removed while an iterator was open; freed when the last one closes.
    uint8_t removed = 0;
};
