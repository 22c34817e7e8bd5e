// Short strings and String-keyed maps against their standard counterparts.
#include <benchmark/benchmark.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "List.h"
#include "Map.h"
#include "String.h"

namespace {

// Multiplying by the prime 7919 and reducing modulo n visits each number below n once, unless n is
// a multiple of 7919. The names thus come scrambled but distinct: for n = 1000 they start with 0,
// 919, 838. The product is taken in 64 bits because it passes the range of int for a million
// names.
std::vector<std::string> Names(int n)
{
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i)
        names.push_back("Layer " + std::to_string(int64_t{i} * 7919 % n));
    return names;
}

void BM_StringBuildShort(benchmark::State& state)
{
    for (auto _ : state) {
        // 24 characters: past the standard library's inline buffer.
        String s("Domain Outline");
        // 14 characters, a space and 9 more make the 24, reached in the same three steps as in the
        // standard version below.
        s += ' ';
        s.Append("parameter");
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_StringBuildShort);

void BM_StdStringBuildShort(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s("Domain Outline");
        // With libstdc++ the first 15 characters still fit inside the object, so the append below
        // is what moves the text to the heap.
        s += ' ';
        s.append("parameter");
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringBuildShort);

void BM_StringCopyLong(benchmark::State& state)
{
    String source(std::string(200, 'x').c_str());
    for (auto _ : state) {
        // Nothing writes to the copy, so it can go on sharing the source's text. This times the
        // sharing and not the moving of 200 characters.
        String copy(source);
        benchmark::DoNotOptimize(copy.Data());
    }
}
BENCHMARK(BM_StringCopyLong);

void BM_StdStringCopyLong(benchmark::State& state)
{
    std::string source(200, 'x');
    for (auto _ : state) {
        // Allocates and copies all 200 characters on each pass.
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopyLong);

// A copy that is then changed: the copy-on-write string pays for its copy at
// the change.
void BM_StringCopyLongThenChange(benchmark::State& state)
{
    String source(std::string(200, 'x').c_str());
    for (auto _ : state) {
        String copy(source);
        // Asking for a writable character forces the copy to get text of its own. The source stays
        // unchanged, so every pass pays for this again.
        copy.CharRef(100) = 'y';
        benchmark::DoNotOptimize(copy.Data());
    }
}
BENCHMARK(BM_StringCopyLongThenChange);

void BM_StdStringCopyLongThenChange(benchmark::State& state)
{
    std::string source(200, 'x');
    for (auto _ : state) {
        std::string copy(source);
        copy[100] = 'y';
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopyLongThenChange);

void BM_MapInsertLookupRemove(benchmark::State& state)
{
    // Converted once before timing, so the loop does not pay for building the keys.
    std::vector<String> keys;
    for (const std::string& n : Names(int(state.range(0))))
        keys.emplace_back(n.c_str());
    for (auto _ : state) {
        Map<String, void*> map;
        for (const String& k : keys)
            map[k] = nullptr;
        // The lookup goes through operator[] too. Every key was inserted just before, so it finds
        // entries and adds none.
        for (const String& k : keys)
            benchmark::DoNotOptimize(map[k]);
        // Removes the keys in the order they went in, which leaves the map empty when it is
        // destroyed at the end of the pass.
        for (const String& k : keys)
            map.Remove(k);
    }
    // An item is one key, so the rate covers an insertion, a lookup and a removal together.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MapInsertLookupRemove)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StdMapInsertLookupRemove(benchmark::State& state)
{
    std::vector<std::string> keys = Names(int(state.range(0)));
    for (auto _ : state) {
        // The same three passes over the same scrambled names, so the two results can be compared
        // size by size.
        std::map<std::string, void*> map;
        for (const std::string& k : keys)
            map[k] = nullptr;
        for (const std::string& k : keys)
            benchmark::DoNotOptimize(map[k]);
        for (const std::string& k : keys)
            map.erase(k);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdMapInsertLookupRemove)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Appends 1e6 values and takes them all from the front, with the given number
// of iterators open on the list.
void BM_ListAppendTake(benchmark::State& state)
{
    constexpr intptr_t n = 1000000;
    List<void*> list;
    // Declared after the list, so the iterators are destroyed before the list they are open on.
    std::vector<std::unique_ptr<ListIterator<void*>>> open;
    for (int64_t i = 0; i < state.range(0); ++i)
        open.push_back(std::make_unique<ListIterator<void*>>(list));
    for (auto _ : state) {
        // The values are plain counters cast to pointers and are never followed. The first is
        // null, so the loop below has to stop on the length and not on a null value.
        for (intptr_t i = 0; i < n; ++i)
            list.Append(reinterpret_cast<void*>(i));
        while (list.Length())
            benchmark::DoNotOptimize(list.TakeFirst());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// Run without iterators and with four, to show what open iterators add to each append and removal.
BENCHMARK(BM_ListAppendTake)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_StdListAppendTake(benchmark::State& state)
{
    constexpr intptr_t n = 1000000;
    std::list<void*> list;
    for (auto _ : state) {
        for (intptr_t i = 0; i < n; ++i)
            list.push_back(reinterpret_cast<void*>(i));
        while (!list.empty()) {
            // pop_front returns nothing, so the value is read first to match what TakeFirst gives
            // back.
            benchmark::DoNotOptimize(list.front());
            list.pop_front();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdListAppendTake)->Unit(benchmark::kMillisecond);

} // namespace
