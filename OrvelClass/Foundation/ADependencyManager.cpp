#include "ADependencyManager.h"

#include <algorithm>

ADependencyManager* gDependencyManager = CreateDependencyManager();

ADependencyManager* CreateDependencyManager()
{
    return new (__FILE__, 7) ADependencyManager;
}

namespace {

// Takes announcer out of the dependent's memberships.
void Unlink(std::unordered_map<AObject*, std::vector<AObject*>>& memberOf, AObject* dependent, AObject* announcer)
{
    auto member = memberOf.find(dependent);
    if (member == memberOf.end())
        return;
    auto at = std::find(member->second.begin(), member->second.end(), announcer);
    if (at != member->second.end())
        member->second.erase(at);
    if (member->second.empty())
        memberOf.erase(member);
}

}  // namespace

ADependencyManager::~ADependencyManager()
{
    for (auto& entry : lists)
        delete entry.second;
}

int ADependencyManager::AddDependent(AObject* object, AObject* dependent)
{
    YBlock<AObject*>*& list = lists[object];
    if (!list)
        list = new YBlock<AObject*>;
    int found = list->AddUnique(dependent);
    if (found == -1)
        memberOf[dependent].push_back(object);
    return found;
}

void ADependencyManager::RemoveDependent(AObject* object, AObject* dependent)
{
    auto entry = lists.find(object);
    if (entry == lists.end() || !entry->second)
        return;
    int32_t at = entry->second->Find(dependent);
    if (at < 0)
        return;
    entry->second->RemoveAt(at);
    Unlink(memberOf, dependent, object);
}

void ADependencyManager::Notify(AObject* sender, int32_t aspect, intptr_t value)
{
    auto entry = lists.find(sender);
    if (entry == lists.end() || !entry->second)
        return;
    YBlock<AObject*> work(*entry->second);
    for (int32_t i = 0; i < work.Count(); ++i) {
        auto next = lists.find(work.At(i));
        if (next == lists.end() || !next->second)
            continue;
        const YBlock<AObject*>& dependents = *next->second;
        for (int32_t k = 0; k < dependents.Count(); ++k)
            work.AddUnique(dependents.At(k));
    }
    int32_t self = work.Find(sender);
    if (self >= 0)
        work.RemoveAt(self);

    // Forget blanks objects destroyed during the calls, so none is called
    // after its destruction.
    struct Registration {
        std::vector<YBlock<AObject*>*>& stack;
        Registration(std::vector<YBlock<AObject*>*>& s, YBlock<AObject*>* list) : stack(s) { stack.push_back(list); }
        ~Registration() { stack.pop_back(); }
    } registration(notifying, &work);
    for (int32_t i = 0; i < work.Count(); ++i)
        if (AObject* dependent = work.At(i))
            dependent->Update(aspect, sender, value);
}

void ADependencyManager::Forget(AObject* object)
{
    auto entry = lists.find(object);
    if (entry != lists.end()) {
        if (YBlock<AObject*>* list = entry->second) {
            for (int32_t i = 0; i < list->Count(); ++i)
                Unlink(memberOf, list->At(i), object);
            delete list;
        }
        lists.erase(entry);
    }
    auto member = memberOf.find(object);
    if (member != memberOf.end()) {
        for (AObject* announcer : member->second) {
            auto owner = lists.find(announcer);
            if (owner == lists.end() || !owner->second)
                continue;
            int32_t at = owner->second->Find(object);
            if (at >= 0)
                owner->second->RemoveAt(at);
        }
        memberOf.erase(member);
    }
    for (YBlock<AObject*>* work : notifying)
        for (int32_t i = 0; i < work->Count(); ++i)
            if (work->At(i) == object)
                work->At(i) = nullptr;
}

const YBlock<AObject*>* ADependencyManager::GetDependents(AObject* object) const
{
    auto entry = lists.find(object);
    return entry == lists.end() ? nullptr : entry->second;
}
