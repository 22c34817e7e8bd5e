#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#include "MapBase.h"
#include "String.h"

// Key order of a Map: operator< unless specialised.
template <class K>
struct MapKeyLess {
    bool operator()(const K& a, const K& b) const { return std::less<K>()(a, b); }
};

// String keys: bytes compared unsigned over the shorter length, then the
// shorter text first.
template <>
struct MapKeyLess<String> {
    bool operator()(const String& a, const String& b) const
    {
        int32_t na = a.Length();
        int32_t nb = b.Length();
        int c = std::memcmp(a.Data(), b.Data(), size_t(na < nb ? na : nb));
        return c != 0 ? c < 0 : na < nb;
    }
};

template <class K, class V>
struct MapEntry {
    K key;
    V value;
};

template <class K, class V, class Less = MapKeyLess<K>>
class Map;

// Iterator over a Map in key order. While it is open, removals from its map
// only mark entries, so it stays valid; the last iterator to close frees them.
template <class K, class V, class Less = MapKeyLess<K>>
class MapIterator : public MapIteratorBase {
public:
    using Entry_t = MapEntry<K, V>;

    explicit MapIterator(Map<K, V, Less>& map) : MapIteratorBase(&map) {}
    MapIterator(const MapIterator& other) = default;
    MapIterator& operator=(const MapIterator& other) = default;

    // With no current entry: the key type's and the value type's defaults.
    const K& Key() const
    {
        static const K none{};
        return node_ ? Map<K, V, Less>::EntryOf(node_)->key : none;
    }
    const V& Value() const
    {
        static const V none{};
        return node_ ? Map<K, V, Less>::EntryOf(node_)->value : none;
    }
    Entry_t* Entry() const { return node_ ? Map<K, V, Less>::EntryOf(node_) : nullptr; }
    Entry_t* Next()
    {
        Advance();
        return Entry();
    }

private:
    friend class Map<K, V, Less>;
    MapIterator(Map<K, V, Less>& map, MapNodeBase* node) : MapIteratorBase(&map) { node_ = node; }
};

// Ordered map on an AVL tree. A lookup that misses creates an entry holding
// the map's default value.
template <class K, class V, class Less>
class Map : public MapBase {
public:
    using Iterator = MapIterator<K, V, Less>;

    Map() = default;
    Map(const Map& other) : defaultValue_(other.defaultValue_) { InsertAll(other); }
    // The target keeps its default value.
    Map& operator=(const Map& other)
    {
        if (this != &other) {
            Clear();
            InsertAll(other);
        }
        return *this;
    }
    ~Map() = default;

    V& operator[](const K& key)
    {
        MapNodeBase* parent = nullptr;
        int side = 0;
        MapNodeBase* node = Search(key, parent, side);
        if (node) {
            if (node->removed) {
                node->removed = 0;
                EntryOf(node)->value = defaultValue_;
                ++count_;
            }
            return EntryOf(node)->value;
        }
        Node* fresh = new Node(key, defaultValue_);
        InsertLeaf(parent, side, fresh);
        return fresh->entry.value;
    }

    // An iterator on the entry of key, or with no current entry.
    Iterator Find(const K& key)
    {
        MapNodeBase* parent;
        int side;
        MapNodeBase* node = Search(key, parent, side);
        return Iterator(*this, node && !node->removed ? node : nullptr);
    }

    // 1 when a live entry was removed, else 0.
    int Remove(const K& key)
    {
        MapNodeBase* parent;
        int side;
        MapNodeBase* node = Search(key, parent, side);
        if (!node || node->removed)
            return 0;
        RemoveNode(node);
        return 1;
    }

    const V& DefaultValue() const { return defaultValue_; }

    static MapEntry<K, V>* EntryOf(MapNodeBase* node) { return &static_cast<Node*>(node)->entry; }

private:
    struct Node final : MapNodeBase {
        Node(const K& key, const V& value) : entry{key, value} {}
        MapEntry<K, V> entry;
    };

    MapNodeBase* Search(const K& key, MapNodeBase*& parent, int& side) const
    {
        Less less;
        parent = nullptr;
        side = 0;
        MapNodeBase* node = root_;
        while (node) {
            const K& here = EntryOf(node)->key;
            if (less(key, here)) {
                parent = node;
                side = -1;
                node = node->left;
            } else if (less(here, key)) {
                parent = node;
                side = 1;
                node = node->right;
            } else {
                return node;
            }
        }
        return nullptr;
    }

    void InsertAll(const Map& other)
    {
        for (MapNodeBase* node = other.Successor(nullptr); node; node = other.Successor(node))
            if (!node->removed)
                (*this)[EntryOf(node)->key] = EntryOf(node)->value;
    }

    V defaultValue_{};
};
