/*
 * Keeps nodes in a height-balanced (AVL) tree with parent links and lets iterators walk it while
 * entries are removed. A node's balance is the height of its right subtree minus that of its left.
 * No keys are compared here: InsertLeaf is told the parent and the side. While an iterator is
 * open, removed nodes are only marked, and the last iterator to unregister triggers Purge, which
 * unlinks and deletes them.
 */
#include "MapBase.h"

MapBase::~MapBase()
{
    DetachIterators();
    delete root_;
}

// Iterators that outlive the map get a null map_, so their moves and their own Unregister do
// nothing.
void MapBase::DetachIterators()
{
    for (MapIteratorBase* it = iterators_; it;) {
        MapIteratorBase* next = it->next_;
        it->map_ = nullptr;
        it->node_ = nullptr;
        it->next_ = nullptr;
        it = next;
    }
    iterators_ = nullptr;
    openIterators_ = 0;
}

void MapBase::Clear()
{
    // Open iterators lose their current entry rather than keep a freed node.
    for (MapIteratorBase* it = iterators_; it; it = it->next_)
        it->node_ = nullptr;
    delete root_;
    root_ = nullptr;
    count_ = 0;
    deferredRemoval_ = 0;
}

// Null stands for the place outside the tree: passing it gives the first node, and the last node
// gives null. Marked nodes are returned too; the iterators skip them.
MapNodeBase* MapBase::Successor(MapNodeBase* node) const
{
    if (!node) {
        node = root_;
        while (node && node->left)
            node = node->left;
        return node;
    }
    if (node->right) {
        node = node->right;
        while (node->left)
            node = node->left;
        return node;
    }
    while (node->parent && node->parent->right == node)
        node = node->parent;
    return node->parent;
}

MapNodeBase* MapBase::Predecessor(MapNodeBase* node) const
{
    if (!node) {
        node = root_;
        while (node && node->right)
            node = node->right;
        return node;
    }
    if (node->left) {
        node = node->left;
        while (node->right)
            node = node->right;
        return node;
    }
    while (node->parent && node->parent->left == node)
        node = node->parent;
    return node->parent;
}

void MapBase::ReplaceChild(MapNodeBase* parent, MapNodeBase* old, MapNodeBase* replacement)
{
    if (!parent)
        root_ = replacement;
    else if (parent->left == old)
        parent->left = replacement;
    else
        parent->right = replacement;
    if (replacement)
        replacement->parent = parent;
}

// Balances may stand at +-2 when a rotation starts; these updates hold for any
// balances of the two nodes.
void MapBase::RotateLeft(MapNodeBase* a)
{
    MapNodeBase* b = a->right;
    a->right = b->left;
    if (b->left)
        b->left->parent = a;
    ReplaceChild(a->parent, a, b);
    b->left = a;
    a->parent = b;
    // With a at 2 and b at 1 both become 0; with b at 0, a becomes 1 and b becomes -1. The second
    // line uses the new ab, so the order counts.
    int ab = a->balance - 1 - (b->balance > 0 ? b->balance : 0);
    int bb = b->balance - 1 + (ab < 0 ? ab : 0);
    a->balance = int8_t(ab);
    b->balance = int8_t(bb);
}

void MapBase::RotateRight(MapNodeBase* a)
{
    MapNodeBase* b = a->left;
    a->left = b->right;
    if (b->right)
        b->right->parent = a;
    ReplaceChild(a->parent, a, b);
    b->right = a;
    a->parent = b;
    int ab = a->balance + 1 - (b->balance < 0 ? b->balance : 0);
    int bb = b->balance + 1 + (ab > 0 ? ab : 0);
    a->balance = int8_t(ab);
    b->balance = int8_t(bb);
}

void MapBase::Rotate(int direction, MapNodeBase* node)
{
    if (direction == -1)
        RotateLeft(node);
    else
        RotateRight(node);
}

// The node must come without children and with balance 0, as neither is set here.
void MapBase::InsertLeaf(MapNodeBase* parent, int side, MapNodeBase* node)
{
    node->parent = parent;
    if (!parent)
        root_ = node;
    else if (side < 0)
        parent->left = node;
    else
        parent->right = node;
    ++count_;
    RebalanceAfterInsert(node);
}

// Climbs as long as the subtree below has grown taller. An even parent tips and the climb goes on;
// a parent leaning the other way evens out and ends it; otherwise rotation restores the former
// height. Inserting 1, 2, 3 in order brings node 1 to balance 2, and one left turn puts 2 on top
// with all three balances at 0.
void MapBase::RebalanceAfterInsert(MapNodeBase* node)
{
    MapNodeBase* child = node;
    for (MapNodeBase* p = child->parent; p; child = p, p = p->parent) {
        int grown = p->left == child ? -1 : 1;
        if (p->balance == 0) {
            p->balance = int8_t(grown);
            continue;
        }
        if (p->balance == -grown) {
            p->balance = 0;
            return;
        }
        p->balance = int8_t(2 * grown);
        if (child->balance == -grown)
            Rotate(grown, child); // double rotation: first turn the child
        Rotate(-grown, p);
        return;
    }
}

// Must run while node is still linked, because comparing p->left with child tells which side
// shrank. Unlike after an insertion, a rotation can leave the subtree lower, so the climb may have
// to go on.
void MapBase::RebalanceAfterRemove(MapNodeBase* node)
{
    MapNodeBase* child = node;
    MapNodeBase* p = child->parent;
    while (p) {
        int shrunk = p->left == child ? -1 : 1;
        if (p->balance == 0) {
            p->balance = int8_t(-shrunk);
            return;
        }
        if (p->balance == shrunk) {
            p->balance = 0;
            child = p;
            p = p->parent;
            continue;
        }
        MapNodeBase* sibling = shrunk < 0 ? p->right : p->left;
        int siblingBalance = sibling->balance;
        p->balance = int8_t(-2 * shrunk);
        if (siblingBalance == shrunk)
            Rotate(-shrunk, sibling); // double rotation: first turn the sibling
        Rotate(shrunk, p);
        if (siblingBalance == 0)
            return; // the subtree keeps its height
        // The rotation put p below the new top of this subtree, so the climb resumes from that
        // top.
        child = p->parent;
        p = child->parent;
    }
}

void MapBase::Unlink(MapNodeBase* node)
{
    if (node->left && node->right) {
        MapNodeBase* heir = node->right;
        while (heir->left)
            heir = heir->left;
        // The heir has no left child, so this inner call takes the other branch. Its rebalancing
        // may change node's children and balance, so the heir takes them over only afterwards.
        Unlink(heir);
        heir->left = node->left;
        heir->right = node->right;
        heir->balance = node->balance;
        if (heir->left)
            heir->left->parent = heir;
        if (heir->right)
            heir->right->parent = heir;
        // Relinking the heir instead of copying its contents keeps pointers to it valid. Purge
        // depends on this, since the next node it saved is the heir.
        ReplaceChild(node->parent, node, heir);
    } else {
        RebalanceAfterRemove(node);
        ReplaceChild(node->parent, node, node->left ? node->left : node->right);
    }
    node->left = node->right = node->parent = nullptr;
}

// The node must not be marked already, or count_ would drop twice for one entry.
void MapBase::RemoveNode(MapNodeBase* node)
{
    --count_;
    if (openIterators_ == 0) {
        Unlink(node);
        delete node;
    } else {
        node->removed = 1;
        deferredRemoval_ = 1;
    }
}

void MapBase::Purge()
{
    MapNodeBase* node = Successor(nullptr);
    while (node) {
        MapNodeBase* next = Successor(node);
        if (node->removed) {
            Unlink(node);
            delete node;
        }
        node = next;
    }
}

// ---- iterators -------------------------------------------------------------

MapIteratorBase::MapIteratorBase(MapBase* map)
{
    Register(map);
}

MapIteratorBase::MapIteratorBase(const MapIteratorBase& other)
{
    Register(other.map_);
    node_ = other.node_;
}

MapIteratorBase& MapIteratorBase::operator=(const MapIteratorBase& other)
{
    if (this != &other) {
        if (map_ != other.map_) {
            Unregister();
            Register(other.map_);
        }
        node_ = other.node_;
    }
    return *this;
}

MapIteratorBase::~MapIteratorBase()
{
    Unregister();
}

void MapIteratorBase::Register(MapBase* map)
{
    map_ = map;
    node_ = nullptr;
    if (!map)
        return;
    ++map->openIterators_;
    next_ = map->iterators_;
    map->iterators_ = this;
}

void MapIteratorBase::Unregister()
{
    MapBase* map = map_;
    if (!map)
        return;
    MapIteratorBase** link = &map->iterators_;
    while (*link != this)
        link = &(*link)->next_;
    *link = next_;
    map_ = nullptr;
    node_ = nullptr;
    next_ = nullptr;
    // node_ is already null here, so this iterator keeps no pointer to a node that Purge deletes.
    if (--map->openIterators_ == 0 && map->deferredRemoval_) {
        map->Purge();
        map->deferredRemoval_ = 0;
    }
}

// A null node_ leads to the first unmarked entry, so advancing again after the end starts over.
void MapIteratorBase::Advance()
{
    if (!map_)
        return;
    MapNodeBase* node = map_->Successor(node_);
    while (node && node->removed)
        node = map_->Successor(node);
    node_ = node;
}

void MapIteratorBase::Retreat()
{
    if (!map_)
        return;
    MapNodeBase* node = map_->Predecessor(node_);
    while (node && node->removed)
        node = map_->Predecessor(node);
    node_ = node;
}

// This iterator is itself open, so the node can only be marked. node_ stays on the marked entry,
// from which Advance and Retreat can still go on.
void MapIteratorBase::Remove()
{
    if (!map_ || !node_ || node_->removed)
        return;
    node_->removed = 1;
    map_->deferredRemoval_ = 1;
    --map_->count_;
}
