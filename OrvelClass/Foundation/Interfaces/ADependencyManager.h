#pragma once
// Keeps, for each announcing object, the list of its dependents in the order
// they were added, and notifies the whole closure of a sender once each.

#include <unordered_map>
#include <vector>

#include "AObject.h"
#include "YBlock.h"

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
    const YBlock<AObject*>* GetDependents(AObject* object) const;

private:
    // Lists are plain-heap arrays owned here.
    std::unordered_map<AObject*, YBlock<AObject*>*> lists;
    // For each dependent, the objects in whose lists it stands, so that
    // forgetting an object does not walk every list.
    std::unordered_map<AObject*, std::vector<AObject*>> memberOf;
    // Working lists of the notifications in progress, innermost last.
    std::vector<YBlock<AObject*>*> notifying;
};

// The one manager, made during static initialisation; null before that or
// when it could not be allocated.
extern ADependencyManager* gDependencyManager;
ADependencyManager* CreateDependencyManager();
