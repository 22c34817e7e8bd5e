/*
 * Keeps a graph of which objects depend on which, and passes a change in one object on to its
 * direct and indirect dependents. Each object has one node with two lists, its dependents and its
 * announcers, and a table keyed by the pair records the link's slot in both. Adding, removing,
 * compacting and forgetting must therefore keep lists and table in step. Notify works from a list
 * gathered beforehand, and nodes forgotten meanwhile are retired, not deleted, until the outermost
 * notification ends.
 */
#include "ADependencyManager.h"

#include <new>

ADependencyManager* gDependencyManager = CreateDependencyManager();

ADependencyManager* CreateDependencyManager()
{
    return new (__FILE__, 7) ADependencyManager;
}

ADependencyManager::~ADependencyManager()
{
    nodes.ForEach([](AObject*, DependencyNode* node) { delete node; });
    for (DependencyNode* node : retired)
        delete node;
}

// Finds or creates the object's node. The table stores pointers, so a node stays at its address
// when later insertions rearrange the table.
DependencyNode* ADependencyManager::NodeFor(AObject* object)
{
    bool added = false;
    DependencyNode** slot = nodes.Insert(object, &added);
    if (!slot)
        throw std::bad_alloc();
    if (added) {
        *slot = new DependencyNode;
        (*slot)->object = object;
    }
    return *slot;
}

// Answers -1 for a new link or a null argument, and the existing position for a duplicate, which
// is not linked twice.
int ADependencyManager::AddDependent(AObject* object, AObject* dependent)
{
    if (!object || !dependent)
        return -1;
    DependencyNode* announcer = NodeFor(object);
    // Tells an object that has been given dependents from one known merely as a dependent; Notify
    // and GetDependents ignore the latter.
    announcer->hasEntry = true;
    DependencyNode* node = NodeFor(dependent);
    bool added = false;
    LinkSlots* slots = links.Insert({object, dependent}, &added);
    if (!slots)
        throw std::bad_alloc();
    if (!added)
        return announcer->dependents.IndexOf(slots->inAnnouncer);
    slots->inAnnouncer = announcer->dependents.Append(node);
    slots->inDependent = node->announcers.Append(announcer);
    return -1;
}

void ADependencyManager::RemoveDependent(AObject* object, AObject* dependent)
{
    const LinkSlots* slots = links.Find({object, dependent});
    if (!slots)
        return;
    Unlink(*nodes.Find(object), *nodes.Find(dependent), *slots);
}

// Takes one link out of both lists.
void ADependencyManager::Unlink(DependencyNode* announcer, DependencyNode* dependent, LinkSlots slots)
{
    links.Erase({announcer->object, dependent->object});
    ClearDependentSlot(announcer, slots.inAnnouncer);
    ClearAnnouncerSlot(dependent, slots.inDependent);
}

void ADependencyManager::ClearDependentSlot(DependencyNode* announcer, int32_t slot)
{
    announcer->dependents.Clear(slot);
    // Clearing leaves the other slots in place; compacting moves them, so each moved link must
    // have its recorded slot rewritten or a later removal would clear the wrong entry.
    if (announcer->dependents.WantsCompacting())
        announcer->dependents.Compact([&](DependencyNode* moved, int32_t to) {
            links.Find({announcer->object, moved->object})->inAnnouncer = to;
        });
}

void ADependencyManager::ClearAnnouncerSlot(DependencyNode* dependent, int32_t slot)
{
    dependent->announcers.Clear(slot);
    if (dependent->announcers.WantsCompacting())
        dependent->announcers.Compact([&](DependencyNode* moved, int32_t to) {
            links.Find({moved->object, dependent->object})->inDependent = to;
        });
}

// The sender's direct and indirect dependents, each once, in breadth-first
// order of discovery, without the sender.
std::vector<DependencyNode*> ADependencyManager::Closure(DependencyNode* sender)
{
    // A fresh mark per call makes older marks stale without resetting any node. Marking the sender
    // first keeps it out even in a cycle: with A to B and C, B to C, and C to A, the result is B,
    // C.
    uint64_t mark = ++notifications;
    sender->reached = mark;
    std::vector<DependencyNode*> work;
    work.reserve(static_cast<std::size_t>(sender->dependents.Count()));
    auto reach = [&](DependencyNode* node) {
        if (node->reached != mark) {
            node->reached = mark;
            work.push_back(node);
        }
    };
    sender->dependents.ForEach(reach);
    // Walks by index because reach appends to the same vector, which may reallocate.
    for (std::size_t i = 0; i < work.size(); ++i)
        work[i]->dependents.ForEach(reach);
    return work;
}

void ADependencyManager::Notify(AObject* sender, int32_t aspect, intptr_t value)
{
    DependencyNode* const* node = nodes.Find(sender);
    if (!node || !(*node)->hasEntry)
        return;
    // The list is complete before the first call, so a nested notification may reuse the marks,
    // and links added or removed during the updates do not change who is called.
    std::vector<DependencyNode*> work = Closure(*node);
    // Nodes of objects destroyed during the calls are kept, marked, until the
    // outermost notification ends, so none is called after its destruction.
    struct Nesting {
        ADependencyManager& manager;
        explicit Nesting(ADependencyManager& m) : manager(m) { ++manager.notifying; }
        // Runs on an exception from Update too, so the depth cannot stay raised.
        ~Nesting() { manager.EndNotification(); }
    } nesting(*this);
    for (DependencyNode* dependent : work)
        if (!dependent->destroyed)
            dependent->object->Update(aspect, sender, value);
}

void ADependencyManager::EndNotification()
{
    // Outer notifications may still hold retired nodes in their lists, so an inner one ending at
    // depth 1 frees nothing.
    if (--notifying > 0)
        return;
    for (DependencyNode* node : retired)
        delete node;
    retired.clear();
}

void ADependencyManager::Forget(AObject* object)
{
    DependencyNode* const* found = nodes.Find(object);
    if (!found)
        return;
    DependencyNode* node = *found;
    node->dependents.ForEach([&](DependencyNode* dependent) {
        // A link to itself is left for the second loop, which still needs its table record.
        if (dependent == node)
            return;
        LinkSlots slots = *links.Find({object, dependent->object});
        links.Erase({object, dependent->object});
        ClearAnnouncerSlot(dependent, slots.inDependent);
    });
    node->announcers.ForEach([&](DependencyNode* announcer) {
        LinkSlots slots = *links.Find({announcer->object, object});
        links.Erase({announcer->object, object});
        // For a self-link the list belongs to the node being dropped, so only the table record has
        // to go.
        if (announcer != node)
            ClearDependentSlot(announcer, slots.inAnnouncer);
    });
    // Out of the table before retiring, so a new object at the same address gets a node of its
    // own.
    nodes.Erase(object);
    Retire(node);
}

void ADependencyManager::Retire(DependencyNode* node)
{
    if (notifying == 0) {
        delete node;
        return;
    }
    node->destroyed = true;
    // The links are already gone from the table; the bare node stays only so that running
    // notifications can read its destroyed mark.
    node->dependents = {};
    node->announcers = {};
    retired.push_back(node);
}

const LinkList<DependencyNode>* ADependencyManager::GetDependents(AObject* object) const
{
    DependencyNode* const* node = nodes.Find(object);
    return node && (*node)->hasEntry ? &(*node)->dependents : nullptr;
}
