/*
 * Records which objects depend on which and passes change notices to direct and indirect
 * dependents. Each object has one node, and each link is stored twice: in the announcer's
 * dependents and in the dependent's announcers. Both entries hold the other's slot as peer, so a
 * link found on one side can be cleared on the other without a search. Notify works from a list
 * taken beforehand, which lets Update calls add, remove or destroy objects.
 */
#include "ADependencyManager.h"

#include <new>

ADependencyManager* gDependencyManager = CreateDependencyManager();

ADependencyManager* CreateDependencyManager()
{
    return new (__FILE__, 7) ADependencyManager;
}

ADependencyManager::~ADependencyManager() = default;

DependencyNode* ADependencyManager::NodeFor(AObject* object)
{
    bool added = false;
    DependencyNode** slot = nodes.Insert(object, &added);
    if (!slot)
        throw std::bad_alloc();
    // An object already known keeps its node; only a fresh slot is filled.
    if (added) {
        *slot = pool.New();
        (*slot)->object = object;
    }
    return *slot;
}

// Searches the side that is cheaper to search, usually the dependent's few
// announcers.
int32_t ADependencyManager::FindLink(DependencyNode* announcer, DependencyNode* dependent)
{
    if (dependent->announcers.CheapToSearch() || !announcer->dependents.CheapToSearch()) {
        int32_t slot = dependent->announcers.Find(announcer);
        // The result is always a slot in the announcer's list, so a hit on the dependent's side is
        // translated through its peer.
        return slot < 0 ? -1 : dependent->announcers.At(slot).peer;
    }
    return announcer->dependents.Find(dependent);
}

int ADependencyManager::AddDependent(AObject* object, AObject* dependent)
{
    if (!object || !dependent)
        return -1;
    nodes.Prefetch(dependent);
    DependencyNode* announcer = NodeFor(object);
    // Marks a node that has been registered as an announcer, as opposed to one known only as a
    // dependent. It stays set after the last dependent is removed.
    announcer->hasEntry = true;
    DependencyNode* node = NodeFor(dependent);
    int32_t found = FindLink(announcer, node);
    // A pair is linked only once; a repeated call returns the existing position. -1 means a new
    // link or a null argument.
    if (found >= 0)
        return announcer->dependents.IndexOf(found);
    // Both positions are taken before either list grows, since each entry needs the other's. With
    // 3 and 1 slots in use, the new entries are slot 3 with peer 1 and slot 1 with peer 3.
    int32_t inAnnouncer = announcer->dependents.Slots();
    int32_t inDependent = node->announcers.Slots();
    announcer->dependents.Append(node, inDependent);
    node->announcers.Append(announcer, inAnnouncer);
    return -1;
}

void ADependencyManager::RemoveDependent(AObject* object, AObject* dependent)
{
    DependencyNode* const* announcer = nodes.Find(object);
    DependencyNode* const* node = announcer ? nodes.Find(dependent) : nullptr;
    if (!node)
        return;
    int32_t slot = FindLink(*announcer, *node);
    if (slot < 0)
        return;
    // Read before the clearing, which destroys the entry that holds it.
    int32_t inDependent = (*announcer)->dependents.At(slot).peer;
    ClearDependentSlot(*announcer, slot);
    ClearAnnouncerSlot(*node, inDependent);
}

void ADependencyManager::ClearDependentSlot(DependencyNode* announcer, int32_t slot)
{
    LinkList<DependencyNode>& list = announcer->dependents;
    list.Clear(slot);
    // Compacting moves entries to new slots, so the peer on the other side of each moved link is
    // rewritten.
    if (list.WantsCompacting())
        list.Compact([](const LinkList<DependencyNode>::Link& moved, int32_t to) {
            moved.node->announcers.At(moved.peer).peer = to;
        });
}

void ADependencyManager::ClearAnnouncerSlot(DependencyNode* dependent, int32_t slot)
{
    LinkList<DependencyNode>& list = dependent->announcers;
    list.Clear(slot);
    if (list.WantsCompacting())
        list.Compact([](const LinkList<DependencyNode>::Link& moved, int32_t to) {
            moved.node->dependents.At(moved.peer).peer = to;
        });
}

// The sender's direct and indirect dependents, each once, in breadth-first
// order of discovery, without the sender. A node is marked with the number of
// the notification that reached it, which serves as the visited set; only
// nodes with dependents of their own are expanded, so each node is read once.
std::vector<DependencyManagerReached> ADependencyManager::Closure(DependencyNode* sender)
{
    uint64_t mark = ++notifications;
    // Marking the sender first keeps it out of its own result: if A and B depend on each other, a
    // notice from A reaches only B.
    sender->reached = mark;
    std::vector<DependencyManagerReached> work;
    work.reserve(static_cast<std::size_t>(sender->dependents.Count()));
    std::vector<DependencyNode*> expand;
    auto reach = [&](const LinkList<DependencyNode>::Link& link) {
        DependencyNode* node = link.node;
        if (node->reached != mark) {
            node->reached = mark;
            work.push_back({node, node->object});
            if (node->dependents.Count() > 0)
                expand.push_back(node);
        }
    };
    sender->dependents.ForEach(reach);
    // Walked by index because reach appends to expand during the loop, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < expand.size(); ++i)
        expand[i]->dependents.ForEach(reach);
    return work;
}

void ADependencyManager::Notify(AObject* sender, int32_t aspect, intptr_t value)
{
    DependencyNode* const* node = nodes.Find(sender);
    if (!node || !(*node)->hasEntry)
        return;
    // A dependent added during the calls is not called this time; one removed but still alive is.
    std::vector<DependencyManagerReached> work = Closure(*node);
    // Nodes of objects destroyed during the calls are kept, marked, until the
    // outermost notification ends, so none is called after its destruction.
    // Only a node retired after the closure was taken can be marked.
    struct Nesting {
        ADependencyManager& manager;
        // Counts nested notifications, as an Update may notify again. The destructor lowers the
        // count even when an Update throws.
        explicit Nesting(ADependencyManager& m) : manager(m) { ++manager.notifying; }
        ~Nesting() { manager.EndNotification(); }
    } nesting(*this);
    // While nothing has been retired, the loop need not look at the nodes at all.
    const std::size_t retiredBefore = retired.size();
    for (const DependencyManagerReached& dependent : work)
        if (retired.size() == retiredBefore || !dependent.node->destroyed)
            dependent.object->Update(aspect, sender, value);
}

void ADependencyManager::EndNotification()
{
    // An outer notification may still hold these nodes in its list, so only the outermost frees
    // them.
    if (--notifying > 0)
        return;
    for (DependencyNode* node : retired)
        pool.Free(node);
    retired.clear();
}

void ADependencyManager::Forget(AObject* object)
{
    DependencyNode* const* found = nodes.Find(object);
    if (!found)
        return;
    DependencyNode* node = *found;
    node->dependents.ForEach([&](const LinkList<DependencyNode>::Link& link) {
        // An object that depends on itself is skipped, since clearing that link would change a
        // list while it is being walked. Its node goes as a whole anyway.
        if (link.node != node)
            ClearAnnouncerSlot(link.node, link.peer);
    });
    node->announcers.ForEach([&](const LinkList<DependencyNode>::Link& link) {
        if (link.node != node)
            ClearDependentSlot(link.node, link.peer);
    });
    // Erased even if the node lives on, so a new object at the same address gets a node of its
    // own.
    nodes.Erase(object);
    Retire(node);
}

void ADependencyManager::Retire(DependencyNode* node)
{
    if (notifying == 0) {
        pool.Free(node);
        return;
    }
    node->destroyed = true;
    // The lists are emptied, so a kept node leads to no other.
    node->dependents = {};
    node->announcers = {};
    retired.push_back(node);
}

const LinkList<DependencyNode>* ADependencyManager::GetDependents(AObject* object) const
{
    DependencyNode* const* node = nodes.Find(object);
    return node && (*node)->hasEntry ? &(*node)->dependents : nullptr;
}
