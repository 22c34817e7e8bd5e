// Destroying an object takes it out of every dependents list. Searching every
// list costs time in the number of announcing objects; the manager's index of
// memberships makes it independent of that number.

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "ADependencyManager.h"

namespace {

class Plain : public AObject {};

// Destroys one dependent among n announcers, each with a dependent of its own.
void BM_DestroyDependent(benchmark::State& state)
{
    auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> announcers;
    std::vector<std::unique_ptr<Plain>> dependents;
    for (int i = 0; i < n; ++i) {
        announcers.push_back(std::make_unique<Plain>());
        dependents.push_back(std::make_unique<Plain>());
        announcers.back()->AddDependent(dependents.back().get());
    }
    int i = 0;
    for (auto _ : state) {
        auto dependent = std::make_unique<Plain>();
        announcers[i++ % n]->AddDependent(dependent.get());
        dependent.reset();
    }
}
BENCHMARK(BM_DestroyDependent)->Range(8, 1 << 16);

// The same with every list searched, for comparison.
void BM_DestroyDependentSearchingEveryList(benchmark::State& state)
{
    auto n = static_cast<int>(state.range(0));
    std::unordered_map<AObject*, YBlock<AObject*>> lists;
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 2 * n; ++i)
        objects.push_back(std::make_unique<Plain>());
    for (int i = 0; i < n; ++i)
        lists[objects[i].get()].AddUnique(objects[n + i].get());
    Plain dependent;
    int i = 0;
    for (auto _ : state) {
        lists[objects[i++ % n].get()].AddUnique(&dependent);
        for (auto& [object, list] : lists) {
            int32_t at = list.Find(&dependent);
            if (at >= 0)
                list.RemoveAt(at);
        }
    }
}
BENCHMARK(BM_DestroyDependentSearchingEveryList)->Range(8, 1 << 16);

}  // namespace
