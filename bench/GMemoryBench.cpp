// Tracked objects (A_NEW and the class operator delete) against plain
// new/delete of an object of the same size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include <memory>
#include <vector>

#include "AObject.h"

namespace {

constexpr int kObjects = 1000000;

class Tracked : public AObject {
public:
    double x = 0, y = 0, z = 0;
    int32_t number = 0;
};

// The same layout without the tracker: a virtual destructor and the fields.
class Plain {
public:
    virtual ~Plain() = default;
    double x = 0, y = 0, z = 0;
    int32_t number = 0;
};
static_assert(sizeof(Plain) == sizeof(Tracked));

// Resident bytes of the process: the tracker maps its own runs, which the heap's counts miss.
std::size_t ResidentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

template <class Make, class Destroy>
void MakeAndDelete(benchmark::State& state, Make make, Destroy destroy)
{
    using Object = decltype(make());
    std::vector<Object> objects(kObjects);
    for (auto _ : state) {
        for (Object& object : objects)
            object = make();
        benchmark::ClobberMemory();
        for (Object& object : objects)
            destroy(object);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Resident bytes per live object, measured on the first allocation of this
// size in the process, so no earlier run's free blocks are reused.
template <class Make, class Destroy>
void BytesPerObject(benchmark::State& state, Make make, Destroy destroy)
{
    using Object = decltype(make());
    std::vector<Object> objects(kObjects);
    for (auto _ : state) {
        std::size_t before = ResidentBytes();
        for (Object& object : objects)
            object = make();
        state.counters["bytes_per_object"] = double(ResidentBytes() - before) / kObjects;
        for (Object& object : objects)
            destroy(object);
    }
}

auto MakeTracked = [] { return A_NEW Tracked; };
auto DeleteTracked = [](Tracked* object) { delete object; };
auto MakePlain = [] { return new Plain; };
auto DeletePlain = [](Plain* object) { delete object; };

void BM_TrackedObjectsMemory(benchmark::State& state)
{
    BytesPerObject(state, MakeTracked, DeleteTracked);
}
BENCHMARK(BM_TrackedObjectsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainObjectsMemory(benchmark::State& state)
{
    BytesPerObject(state, MakePlain, DeletePlain);
}
BENCHMARK(BM_PlainObjectsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TrackedObjects(benchmark::State& state)
{
    MakeAndDelete(state, MakeTracked, DeleteTracked);
}
BENCHMARK(BM_TrackedObjects)->Unit(benchmark::kMillisecond);

void BM_PlainObjects(benchmark::State& state)
{
    MakeAndDelete(state, MakePlain, DeletePlain);
}
BENCHMARK(BM_PlainObjects)->Unit(benchmark::kMillisecond);

} // namespace
