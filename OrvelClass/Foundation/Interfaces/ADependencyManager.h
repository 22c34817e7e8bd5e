#pragma once
// Keeps, for each announcing object, the list of its dependents in the order
// they were added, and notifies the whole closure of a sender once each.

#include <cstdint>
#include <vector>

#include "AObject.h"
#include "DependencyNode.h"
#include "DependencyNodePool.h"
#include "FlatHashMap.h"

// A node reached by a notification, with its object read once.
struct DependencyManagerReached {
    DependencyNode* node;
    AObject* object;
};

class ADependencyManager : public AObject {
public:
    ADependencyManager() = default;
    ADependencyManager(const ADependencyManager&) : AObject() {}
    ADependencyManager& operator=(const ADependencyManager&) { return *this; }
    ~ADependencyManager() override;

    using AObject::AddDependent;
    using AObject::RemoveDependent;
    // The dependent's index when it was already there, -1 when appended.
    virtual int AddDependent(AObject* object, AObject* dependent);
    virtual void RemoveDependent(AObject* object, AObject* dependent);
    virtual void Notify(AObject* sender, int32_t aspect, intptr_t value);
    // Drops the object's own list and takes it out of every other list.
    virtual void Forget(AObject* object);

    // The object's list, or null when it has no entry.
    const LinkList<DependencyNode>* GetDependents(AObject* object) const;

private:
    using Nodes = FlatHashMap<AObject*, DependencyNode*>;

    DependencyNode* NodeFor(AObject* object);
    // The dependent's slot in the announcer's list, or -1.
    static int32_t FindLink(DependencyNode* announcer, DependencyNode* dependent);
    static void ClearDependentSlot(DependencyNode* announcer, int32_t slot);
    static void ClearAnnouncerSlot(DependencyNode* dependent, int32_t slot);
    std::vector<DependencyManagerReached> Closure(DependencyNode* sender);
    void Retire(DependencyNode* node);
    void EndNotification();

    Nodes nodes;
    DependencyNodePool pool;
    // Notifications in progress, and nodes of objects destroyed meanwhile:
    // those are deleted when the outermost notification ends.
    int32_t notifying = 0;
    std::vector<DependencyNode*> retired;
    uint64_t notifications = 0;
};

// The one manager, made during static initialisation; null before that or
// when it could not be allocated.
extern ADependencyManager* gDependencyManager;
ADependencyManager* CreateDependencyManager();
