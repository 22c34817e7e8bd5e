#pragma once

#include <cstdint>

#include "MapNodeBase.h"

class MapIteratorBase;

// Untyped part of Map: the AVL tree, the entry count and the bookkeeping of
// open iterators. Removal while an iterator is open only marks the entry; the
// last iterator to close purges the marked entries.
class MapBase {
public:
    MapBase() = default;
    MapBase(const MapBase&) = delete;
    MapBase& operator=(const MapBase&) = delete;
    ~MapBase();

    // Entries not marked as removed.
    int32_t Count() const { return count_; }
    void Clear();

    MapNodeBase* Root() const { return root_; }
    // In-order neighbours; with no node, the first (last) node; null past the
    // ends.
    MapNodeBase* Successor(MapNodeBase* node) const;
    MapNodeBase* Predecessor(MapNodeBase* node) const;
    int32_t OpenIterators() const { return openIterators_; }

protected:
    friend class MapIteratorBase;

    // Hangs a new leaf under parent (on the left for side < 0) or as the root.
    void InsertLeaf(MapNodeBase* parent, int side, MapNodeBase* node);
    void RebalanceAfterInsert(MapNodeBase* node);
    void RebalanceAfterRemove(MapNodeBase* node);
    void RotateLeft(MapNodeBase* node);
    void RotateRight(MapNodeBase* node);
    // -1 rotates left, any other value right.
    void Rotate(int direction, MapNodeBase* node);
    void Unlink(MapNodeBase* node);
    void Purge();
    // Unlinks and deletes a node at once, or marks it while iterators are open.
    void RemoveNode(MapNodeBase* node);
    void DetachIterators();

    MapNodeBase* root_ = nullptr;
    int32_t count_ = 0;
    int32_t openIterators_ = 0;
    uint8_t deferredRemoval_ = 0;
    MapIteratorBase* iterators_ = nullptr;

private:
    void ReplaceChild(MapNodeBase* parent, MapNodeBase* old, MapNodeBase* replacement);
};

// Untyped part of MapIterator: registered in its map from construction to
// destruction; detached (no map) once the map is destroyed.
class MapIteratorBase {
public:
    explicit MapIteratorBase(MapBase* map);
    MapIteratorBase(const MapIteratorBase& other);
    MapIteratorBase& operator=(const MapIteratorBase& other);
    ~MapIteratorBase();

    // Steps to the next (previous) entry not marked as removed; past the end
    // there is no current entry, and the next step starts again at the first
    // (last) entry.
    void Advance();
    void Retreat();
    // Marks the current entry as removed; the iterator stays on it.
    void Remove();

    MapNodeBase* Node() const { return node_; }
    MapBase* GetMap() const { return map_; }

protected:
    friend class MapBase;
    void Register(MapBase* map);
    void Unregister();

    MapBase* map_ = nullptr;
    MapNodeBase* node_ = nullptr;
    MapIteratorBase* next_ = nullptr;
};
