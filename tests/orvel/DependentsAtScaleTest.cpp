#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "ADependencyManager.h"

namespace {

class Probe : public AObject {
public:
    Probe(int id, std::vector<int>* log) : id(id), log(log) {}
    void Update(int32_t, AObject*, intptr_t) override { log->push_back(id); }
    int id;
    std::vector<int>* log;
};

// The dependents protocol as written: per announcer a list in order of
// adding, and the breadth-first closure without the sender.
class DependentsModel {
public:
    int Add(int object, int dependent)
    {
        std::vector<int>& list = lists[object];
        auto at = std::find(list.begin(), list.end(), dependent);
        if (at != list.end())
            return static_cast<int>(at - list.begin());
        list.push_back(dependent);
        return -1;
    }
    void Remove(int object, int dependent)
    {
        if (auto entry = lists.find(object); entry != lists.end())
            std::erase(entry->second, dependent);
    }
    void Forget(int object)
    {
        lists.erase(object);
        for (auto& [announcer, list] : lists)
            std::erase(list, object);
    }
    std::vector<int> Closure(int sender) const
    {
        auto entry = lists.find(sender);
        if (entry == lists.end())
            return {};
        std::vector<int> work = entry->second;
        for (std::size_t i = 0; i < work.size(); ++i)
            if (auto next = lists.find(work[i]); next != lists.end())
                for (int dependent : next->second)
                    if (std::find(work.begin(), work.end(), dependent) == work.end())
                        work.push_back(dependent);
        std::erase(work, sender);
        return work;
    }

private:
    std::map<int, std::vector<int>> lists;
};

} // namespace

// Long lists in both directions, removals that leave gaps, and destroyed
// objects whose addresses come back: the updates, their order and the answers
// of adding match the model.
TEST(DependentsAtScale, MatchRandomRunsOfTheModel)
{
    constexpr int kObjects = 60;
    std::vector<int> log;
    std::vector<std::unique_ptr<Probe>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(std::make_unique<Probe>(i, &log));
    DependentsModel model;
    std::mt19937 random(23);
    auto pick = [&] { return static_cast<int>(random() % kObjects); };
    for (int step = 0; step < 20000; ++step) {
        int a = pick();
        int b = pick();
        unsigned op = random() % 200;
        if (op == 0) {
            objects[a].reset();
            objects[a] = std::make_unique<Probe>(a, &log);
            model.Forget(a);
        } else if (op <= 50) {
            objects[a]->RemoveDependent(objects[b].get());
            model.Remove(a, b);
        } else if (op <= 70) {
            log.clear();
            objects[a]->Changed(1, 0);
            ASSERT_EQ(log, model.Closure(a)) << "step " << step;
        } else {
            ASSERT_EQ(gDependencyManager->AddDependent(objects[a].get(), objects[b].get()), model.Add(a, b))
                << "step " << step;
        }
    }
}

// Dependents destroyed in the order they were added, as a closed mesh drops
// its nodes: the rest keep their order, and adding one again answers its index.
TEST(DependentsAtScale, DestroyingInOrderKeepsTheRest)
{
    std::vector<int> log;
    Probe announcer(-1, &log);
    std::vector<std::unique_ptr<Probe>> dependents;
    for (int i = 0; i < 1000; ++i) {
        dependents.push_back(std::make_unique<Probe>(i, &log));
        announcer.AddDependent(dependents.back().get());
    }
    for (int i = 0; i < 990; ++i)
        dependents[i].reset();
    announcer.Changed(1, 0);
    EXPECT_EQ(log, (std::vector<int>{990, 991, 992, 993, 994, 995, 996, 997, 998, 999}));
    EXPECT_EQ(gDependencyManager->AddDependent(&announcer, dependents[995].get()), 5);
    EXPECT_EQ(gDependencyManager->GetDependents(&announcer)->Count(), 10);
}

// A list used as a queue: dependents added at the end and taken from the
// front, with a few taken from the middle, so the list drops its front slots
// and closes gaps again and again; the updates and the answers of adding
// match the model throughout.
TEST(DependentsAtScale, AQueueOfDependentsMatchesTheModel)
{
    constexpr int kObjects = 400;
    std::vector<int> log;
    Probe announcer(kObjects, &log);
    std::vector<std::unique_ptr<Probe>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(std::make_unique<Probe>(i, &log));
    DependentsModel model;
    std::mt19937 random(5);
    int front = 0, back = 0;
    for (int step = 0; step < 30000; ++step) {
        unsigned op = random() % 10;
        if (op < 5 && back - front < kObjects) {
            int id = back++ % kObjects;
            ASSERT_EQ(gDependencyManager->AddDependent(&announcer, objects[id].get()), model.Add(kObjects, id))
                << "step " << step;
        } else if (op < 9 && front < back) {
            int id = front++ % kObjects;
            announcer.RemoveDependent(objects[id].get());
            model.Remove(kObjects, id);
        } else if (front < back) {
            int id = (front + int(random() % unsigned(back - front))) % kObjects;
            announcer.RemoveDependent(objects[id].get());
            model.Remove(kObjects, id);
        }
        if (step % 97 == 0) {
            log.clear();
            announcer.Changed(1, 0);
            ASSERT_EQ(log, model.Closure(kObjects)) << "step " << step;
        }
    }
}
