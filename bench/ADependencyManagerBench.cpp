// Dependents at the scale of a mesh: one announcer with a million dependents
// against the same operations on std::unordered_set, and a million announcers
// with one dependent each. Destroying an object takes it out of every
// dependents list; searching every list would cost time in the number of
// announcing objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ADependencyManager.h"
#include "YBlock.h"

namespace {

class Plain : public AObject {};

constexpr int kMany = 1000000;

class Counting : public AObject {
public:
    void Update(int32_t, AObject*, intptr_t) override { ++updates; }
    int64_t updates = 0;
};

// The baseline's objects: the same update call, without the manager.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void Update(int32_t, Observer*, intptr_t) { ++updates; }
    int64_t updates = 0;
};

enum class Phase { Add, Announce, Destroy };

// A million objects side by side in one fresh block, so that neither run
// walks objects scattered by the heap reuse of the run before it; destroyed
// one by one, in the order they were made.
template <class T>
class Objects {
public:
    Objects() : storage_(static_cast<unsigned char*>(::operator new(sizeof(T) * kMany)))
    {
        for (int i = 0; i < kMany; ++i)
            new (At(i)) T;
    }
    ~Objects()
    {
        DestroyAll();
        ::operator delete(storage_);
    }
    T* At(int i) { return reinterpret_cast<T*>(storage_ + sizeof(T) * std::size_t(i)); }
    void Destroy(int i) { At(i)->~T(); }
    void DestroyAll()
    {
        for (; destroyed_ < kMany; ++destroyed_)
            Destroy(destroyed_);
    }
    void Destroyed(int count) { destroyed_ = count; }

private:
    unsigned char* storage_;
    int destroyed_ = 0;
};

// Times one phase of: make n dependents of one announcer, announce once,
// destroy them all in the order they were added.
void OneAnnouncer(benchmark::State& state, Phase phase)
{
    Counting announcer;
    for (auto _ : state) {
        state.PauseTiming();
        auto dependents = std::make_unique<Objects<Counting>>();
        if (phase == Phase::Add)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            announcer.AddDependent(dependents->At(i));
        if (phase == Phase::Add)
            state.PauseTiming();
        if (phase == Phase::Announce)
            state.ResumeTiming();
        announcer.Changed(1, 0);
        if (phase == Phase::Announce)
            state.PauseTiming();
        if (dependents->At(kMany - 1)->updates != 1)
            state.SkipWithError("the announcement did not reach every dependent");
        if (phase == Phase::Destroy)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            dependents->Destroy(i);
        if (phase == Phase::Destroy)
            state.PauseTiming();
        dependents->Destroyed(kMany);
        dependents.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMany);
}

void OneSet(benchmark::State& state, Phase phase)
{
    Observer announcer;
    for (auto _ : state) {
        state.PauseTiming();
        auto dependents = std::make_unique<Objects<Observer>>();
        std::unordered_set<Observer*> set;
        if (phase == Phase::Add)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            set.insert(dependents->At(i));
        if (phase == Phase::Add)
            state.PauseTiming();
        if (phase == Phase::Announce)
            state.ResumeTiming();
        for (Observer* dependent : set)
            dependent->Update(1, &announcer, 0);
        if (phase == Phase::Announce)
            state.PauseTiming();
        if (phase == Phase::Destroy)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i) {
            set.erase(dependents->At(i));
            dependents->Destroy(i);
        }
        if (phase == Phase::Destroy)
            state.PauseTiming();
        dependents->Destroyed(kMany);
        dependents.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMany);
}

BENCHMARK_CAPTURE(OneAnnouncer, Add, Phase::Add)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneSet, Add, Phase::Add)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneAnnouncer, Announce, Phase::Announce)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneSet, Announce, Phase::Announce)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneAnnouncer, Destroy, Phase::Destroy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneSet, Destroy, Phase::Destroy)->Unit(benchmark::kMillisecond);

// A million announcers with one dependent each: add the links, announce each
// once, destroy the dependents. Compared with the same program on the
// previous manager.
void ManyAnnouncers(benchmark::State& state, Phase phase)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto announcers = std::make_unique<Counting[]>(kMany);
        auto dependents = std::make_unique<std::unique_ptr<Counting>[]>(kMany);
        for (int i = 0; i < kMany; ++i)
            dependents[i] = std::make_unique<Counting>();
        if (phase == Phase::Add)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            announcers[i].AddDependent(dependents[i].get());
        if (phase == Phase::Add)
            state.PauseTiming();
        if (phase == Phase::Announce)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            announcers[i].Changed(1, 0);
        if (phase == Phase::Announce)
            state.PauseTiming();
        if (phase == Phase::Destroy)
            state.ResumeTiming();
        for (int i = 0; i < kMany; ++i)
            dependents[i].reset();
        if (phase == Phase::Destroy)
            state.PauseTiming();
        announcers.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMany);
}
BENCHMARK_CAPTURE(ManyAnnouncers, Add, Phase::Add)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyAnnouncers, Announce, Phase::Announce)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyAnnouncers, Destroy, Phase::Destroy)->Unit(benchmark::kMillisecond);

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

} // namespace
